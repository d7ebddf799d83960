#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <utility>
#include <vector>

/** A graphics context that draws nothing and logs every drawing call with the state it was made
    in, so tests can check the figures a painting routine uses (colours, opacities, rectangles,
    fonts, texts, clips and images) without depending on how the rasteriser turns them into pixels.

    Geometry is logged in the coordinates of the context's root (the component being painted when
    paint() is called directly): the transform and origin set by the caller are applied. Text
    arrives as glyph numbers; glyphsOf() gives the numbers a font uses for a string.
*/
class RecordingContext : public juce::LowLevelGraphicsContext
{
public:
    enum class Kind
    {
        fillRect,     ///< a rectangle filled with the current fill
        fillPath,     ///< a path filled with the current fill (ellipses, rounded rectangles, strokes)
        drawImage,    ///< an image drawn through a transform
        drawLine,     ///< a line of the current fill
        glyph,        ///< one glyph of a text
        clipRect,     ///< the clip reduced to a rectangle
        clipPath,     ///< the clip reduced to a path
        clipImage,    ///< the clip reduced to an image's alpha (an image drawn filled with the current fill)
        setOpacity,   ///< the opacity was set
        saveState,
        restoreState
    };

    /** One logged call. */
    struct Call
    {
        Kind kind;
        juce::Rectangle<float> bounds;     ///< root-space bounds of what was filled, drawn or clipped
        juce::FillType fill;               ///< the fill at the time (colour or gradient)
        float opacity = 1.0f;              ///< the opacity at the time, the fill colour's alpha (or the value set)
        juce::Graphics::ResamplingQuality quality = juce::Graphics::mediumResamplingQuality;
        juce::Font font;                   ///< the font at the time
        juce::Image image;                 ///< drawImage, clipImage: the image
        juce::AffineTransform transform;   ///< drawImage, fillPath, glyph, clipPath: the full transform to root space
        juce::Path path;                   ///< fillPath, clipPath: the path in its own coordinates
        juce::Line<float> line;            ///< drawLine: the line in root space
        int glyph = 0;                     ///< glyph: the glyph number
        juce::Rectangle<int> clip;         ///< root-space bounds of the clip region at the time
        int depth = 0;                     ///< number of saved states at the time
    };

    /** A context whose clip starts as the given root-space region. */
    explicit RecordingContext (juce::Rectangle<int> area)
    {
        stack.push_back ({});
        stack.back().clip = juce::RectangleList<int> (area);
    }

    /** Tests hand a record back by value. Written out because the implicit one would copy JUCE's
        base class, whose implicit copy its declared destructor deprecates. */
    RecordingContext (RecordingContext&& other) noexcept
        : juce::LowLevelGraphicsContext(), calls (std::move (other.calls)), stack (std::move (other.stack))
    {
    }

    std::vector<Call> calls;

    /** The calls of one kind, in order. */
    std::vector<Call> callsOf (Kind kind) const
    {
        std::vector<Call> result;
        for (const auto& c : calls)
            if (c.kind == kind)
                result.push_back (c);
        return result;
    }

    /** Index of the first run of glyph calls spelling the text in the given font's glyphs, or -1. */
    int findText (const juce::String& text, const juce::Font& font, int from = 0) const
    {
        const auto wanted = glyphsOf (font, text);
        if (wanted.empty())
            return -1;

        for (int i = from; i + (int) wanted.size() <= (int) calls.size(); ++i)
        {
            bool match = true;
            for (size_t j = 0; j < wanted.size() && match; ++j)
                match = calls[(size_t) i + j].kind == Kind::glyph && calls[(size_t) i + j].glyph == wanted[j];
            if (match)
                return i;
        }
        return -1;
    }

    /** The glyph numbers a font draws for a string, blanks left out (they draw nothing). */
    static std::vector<int> glyphsOf (const juce::Font& font, const juce::String& text)
    {
        juce::Array<int> numbers;
        juce::Array<float> offsets;
        font.getGlyphPositions (text, numbers, offsets);
        std::vector<int> glyphs;
        for (int i = 0; i < numbers.size() && i < text.length(); ++i)
            if (! juce::CharacterFunctions::isWhitespace (text[i]))
                glyphs.push_back (numbers[i]);
        return glyphs;
    }

    //==============================================================================
    bool isVectorDevice() const override { return false; }

    void setOrigin (juce::Point<int> o) override
    {
        state().transform = juce::AffineTransform::translation ((float) o.x, (float) o.y)
                                .followedBy (state().transform);
    }

    void addTransform (const juce::AffineTransform& t) override
    {
        state().transform = t.followedBy (state().transform);
    }

    float getPhysicalPixelScaleFactor() override { return 1.0f; }

    bool clipToRectangle (const juce::Rectangle<int>& r) override
    {
        const auto root = r.toFloat().transformedBy (state().transform).getSmallestIntegerContainer();
        state().clip.clipTo (root);
        log (Kind::clipRect, r.toFloat().transformedBy (state().transform));
        return ! state().clip.isEmpty();
    }

    bool clipToRectangleList (const juce::RectangleList<int>& list) override
    {
        juce::RectangleList<int> root;
        for (const auto& r : list)
            root.add (r.toFloat().transformedBy (state().transform).getSmallestIntegerContainer());
        state().clip.clipTo (root);
        log (Kind::clipRect, root.getBounds().toFloat());
        return ! state().clip.isEmpty();
    }

    void excludeClipRectangle (const juce::Rectangle<int>& r) override
    {
        state().clip.subtract (r.toFloat().transformedBy (state().transform).getSmallestIntegerContainer());
    }

    void clipToPath (const juce::Path& p, const juce::AffineTransform& t) override
    {
        const auto full = t.followedBy (state().transform);
        const auto bounds = p.getBoundsTransformed (full);
        state().clip.clipTo (bounds.getSmallestIntegerContainer());
        auto& c = log (Kind::clipPath, bounds);
        c.path = p;
        c.transform = full;
    }

    void clipToImageAlpha (const juce::Image& image, const juce::AffineTransform& t) override
    {
        const auto full = t.followedBy (state().transform);
        const auto bounds = image.getBounds().toFloat().transformedBy (full);
        state().clip.clipTo (bounds.getSmallestIntegerContainer());
        auto& c = log (Kind::clipImage, bounds);
        c.image = image;
        c.transform = full;
    }

    bool clipRegionIntersects (const juce::Rectangle<int>& r) override
    {
        return state().clip.intersectsRectangle (r.toFloat().transformedBy (state().transform)
                                                     .getSmallestIntegerContainer());
    }

    juce::Rectangle<int> getClipBounds() const override
    {
        return state().clip.getBounds().toFloat()
                   .transformedBy (state().transform.inverted())
                   .getSmallestIntegerContainer();
    }

    bool isClipEmpty() const override { return state().clip.isEmpty(); }

    void saveState() override
    {
        stack.push_back (stack.back());
        log (Kind::saveState, {});
    }

    void restoreState() override
    {
        if (stack.size() > 1)
            stack.pop_back();
        log (Kind::restoreState, {});
    }

    void beginTransparencyLayer (float) override { saveState(); }
    void endTransparencyLayer() override { restoreState(); }

    // As in JUCE's renderers, the opacity is the alpha of the fill's colour: a new fill brings its
    // own (a colour's alpha, 1 for a gradient) and setOpacity replaces it.
    void setFill (const juce::FillType& f) override
    {
        state().fill = f;
        state().opacity = f.getOpacity();
    }

    void setOpacity (float o) override
    {
        state().fill.setOpacity (o);
        state().opacity = o;
        log (Kind::setOpacity, {});
    }

    void setInterpolationQuality (juce::Graphics::ResamplingQuality q) override { state().quality = q; }

    void fillRect (const juce::Rectangle<int>& r, bool) override { fillRect (r.toFloat()); }

    void fillRect (const juce::Rectangle<float>& r) override
    {
        log (Kind::fillRect, r.transformedBy (state().transform));
    }

    void fillRectList (const juce::RectangleList<float>& list) override
    {
        for (const auto& r : list)
            fillRect (r);
    }

    void fillPath (const juce::Path& p, const juce::AffineTransform& t) override
    {
        const auto full = t.followedBy (state().transform);
        auto& c = log (Kind::fillPath, p.getBoundsTransformed (full));
        c.path = p;
        c.transform = full;
    }

    void drawImage (const juce::Image& image, const juce::AffineTransform& t) override
    {
        const auto full = t.followedBy (state().transform);
        auto& c = log (Kind::drawImage, image.getBounds().toFloat().transformedBy (full));
        c.image = image;
        c.transform = full;
    }

    void drawLine (const juce::Line<float>& l) override
    {
        const auto& t = state().transform;
        const auto start = l.getStart().transformedBy (t);
        const auto end = l.getEnd().transformedBy (t);
        auto& c = log (Kind::drawLine, juce::Rectangle<float> (start, end));
        c.line = { start, end };
    }

    void setFont (const juce::Font& f) override { state().font = f; }
    const juce::Font& getFont() override { return state().font; }

    void drawGlyph (int glyphNumber, const juce::AffineTransform& t) override
    {
        const auto full = t.followedBy (state().transform);
        auto& c = log (Kind::glyph, juce::Rectangle<float> (full.getTranslationX(), full.getTranslationY(), 0.0f, 0.0f));
        c.glyph = glyphNumber;
        c.transform = full;
    }

private:
    struct State
    {
        juce::AffineTransform transform;
        juce::RectangleList<int> clip;
        juce::FillType fill { juce::Colours::black };
        float opacity = 1.0f;
        juce::Graphics::ResamplingQuality quality = juce::Graphics::mediumResamplingQuality;
        juce::Font font;
    };

    State& state() { return stack.back(); }
    const State& state() const { return stack.back(); }

    Call& log (Kind kind, juce::Rectangle<float> bounds)
    {
        Call c;
        c.kind = kind;
        c.bounds = bounds;
        c.fill = state().fill;
        c.opacity = state().opacity;
        c.quality = state().quality;
        c.font = state().font;
        c.clip = state().clip.getBounds();
        c.depth = (int) stack.size() - 1;
        calls.push_back (c);
        return calls.back();
    }

    std::vector<State> stack;
};
