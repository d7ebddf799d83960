/*
 * Paints the editor into a RecordingContext and checks the recorded calls: fills picked out by
 * colour, image draws picked out by image, glyph runs, clips and state restores. Each fixture puts
 * solid images of its own colours and fixed layout rectangles into the editor through
 * TavrinEditorTestAccess, so each draw can be traced to its source. The first fixture uses the
 * full edition at 1200 x 400; the second uses the edition built with index 4 at 330 x 440. Text
 * placement is checked against a reference made by the framework's drawText centred in the
 * expected rectangle. The last test renders two editors to real images and compares their pixels.
 */
#include <gtest/gtest.h>

#include "EditorTestSupport.h"
#include "PaintingTestSupport.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace
{
using namespace painting_test;
using A = TavrinEditorTestAccess;
using Rect = juce::Rectangle<int>;

/** The glyph calls of the first run spelling a text in a font; empty when it is not drawn. */
std::vector<Call> textRun (const RecordingContext& record, const juce::String& text,
                                             const juce::Font& font)
{
    // findText gives the index of the run's first glyph call, or a negative number when the run is
    // not in the record.
    const auto start = record.findText (text, font);
    if (start < 0)
        return {};

    // The run is taken as the next calls, one for each glyph the font makes of the text, so this
    // relies on those glyph calls being consecutive in the record.
    const auto first = record.calls.begin() + start;
    return { first, first + static_cast<std::ptrdiff_t> (RecordingContext::glyphsOf (font, text).size()) };
}

/** Where the framework's drawText puts the glyphs of a text centred in a rectangle. */
std::vector<Call> centredText (const juce::String& text, const juce::Font& font, Rect area)
{
    // The 4000 x 4000 context is far larger than any area tested here, so the reference loses no
    // glyph to clipping.
    RecordingContext reference ({ 0, 0, 4000, 4000 });
    juce::Graphics g (reference);
    g.setFont (font);
    // The justification and the ellipsis flag must match the editor's own call, or else the glyph
    // positions differ.
    g.drawText (text, area, juce::Justification::centred, true);
    return reference.callsOf (Kind::glyph);
}

// Compares each glyph's index and its translation within a thousandth of a pixel; fill colours are
// left to the callers.
void expectSamePlacement (const std::vector<Call>& drawn,
                          const std::vector<Call>& expected)
{
    // An ASSERT here returns only from this helper, so a missing run is reported but the calling
    // test goes on.
    ASSERT_FALSE (drawn.empty());
    ASSERT_EQ (drawn.size(), expected.size());
    for (size_t i = 0; i < drawn.size(); ++i)
    {
        EXPECT_EQ (drawn[i].glyph, expected[i].glyph);
        EXPECT_NEAR (drawn[i].transform.getTranslationX(), expected[i].transform.getTranslationX(), 1.0e-3);
        EXPECT_NEAR (drawn[i].transform.getTranslationY(), expected[i].transform.getTranslationY(), 1.0e-3);
    }
}

// The full edition at 1200 x 400 with the layout figures of that size and images of its own, so that
// every drawn image can be told apart.
class PaintingFullEdition : public ::testing::Test
{
protected:
    // Every image is a solid image with its own size or colour, so drawsOf and image equality can
    // tell each draw apart. The meter, limiter panel and scene rectangles are set to the figures
    // for this window size.
    PaintingFullEdition()
    {
        editor.setSize (1200, 400);
        A::scaledBackdrop (editor) = backdrop;
        A::barLedOffScaled (editor) = ledOff;
        A::barLedOnScaled (editor) = ledOn;
        A::barLedRedScaled (editor) = ledRed;
        A::cardFace (editor) = cardFace;
        A::cardBack (editor) = solidImage (256, 358, juce::Colours::darkred);
        A::roundLedOn (editor) = solidImage (192, 192, juce::Colours::orange);
        A::roundLedOff (editor) = solidImage (192, 192, juce::Colours::black);
        A::roundLedRed (editor) = solidImage (192, 192, juce::Colours::red);
        A::meterBounds (editor) = meter;
        A::limiterPanelBounds (editor) = limiterPanel;
        // Scene bounds are the design rectangles mapped by editor.at; the region test later finds
        // each scene by a clipRect equal to these bounds.
        for (size_t k = 0; k < 5; ++k)
            A::sceneBounds (editor)[k] = editor.at (TavrinEditor::sceneRects[k]);
        // With the limiter fully on, tests that do not set it see neither limiter dimming nor a
        // half-lit meter column.
        A::limiterSwitch (editor).onAmount = 1.0f;
    }

    // Records what the editor draws when only region is repainted, so the region tests can check
    // what falls outside it.
    std::unique_ptr<RecordingContext> paintRegion (Rect region)
    {
        return record (region, [this] (juce::Graphics& g) { editor.paint (g); });
    }

    // Section k's switch is dial k + 2, and its title is labels[k + 2]; the single edition below
    // uses dial 6 for section 4.
    void setEnabled (size_t k, float e) { A::dials (editor)[k + 2].enabledAmount = e; }

    // The argument -1 builds the full edition with all five sections, as opposed to the single
    // edition built with 4 below.
    EditorOnProcessor fixture { -1 };
    TavrinEditor& editor = *fixture.editor;
    // Layout figures at 1200 x 400; the LED rows asserted in the meter test are worked out from
    // this meter rectangle.
    const Rect meter { 1109, 148, 36, 165 };
    const Rect limiterPanel { 974, 115, 177, 212 };
    const Rect everything { 0, 0, 1200, 400 };
    // The backdrop has the window's size, so it can be drawn with no scaling. The 25 x 19 LED
    // images fix the size of each LED rectangle.
    const juce::Image backdrop = solidImage (1200, 400, juce::Colours::grey);
    const juce::Image ledOff = solidImage (25, 19, juce::Colours::darkgrey);
    const juce::Image ledOn = solidImage (25, 19, juce::Colours::yellow);
    const juce::Image ledRed = solidImage (25, 19, juce::Colours::red);
    const juce::Image cardFace = solidImage (500, 700, juce::Colours::ivory);
};

// One row of the meter table: the reduction figure and switch state, plus the expected opacity of
// each lit LED counted from the bottom.
struct MeterCase
{
    const char* name;
    float meterLevel;
    float onAmount;
    std::vector<float> lit;    // opacity of the lit layer of LED 0 upward; LEDs beyond are dark
};

TEST_F (PaintingFullEdition, MeterLightsItsLedsFromTheBottomByReductionAndLimiterState)
{
    // LED i of the meter at (1109, 148, 36, 165) with 25 x 19 images: centred on x 1127 (1114.5
    // rounds to even), rows of 141.9 / 14 upward from y 301.45.
    const int ledTops[14] = { 287, 277, 267, 256, 246, 236, 226, 216, 206, 196, 186, 175, 165, 155 };
    // Every one of the fourteen LEDs is lit at full opacity.
    const std::vector<float> allLit (14, 1.0f);

    // Both the level and the switch cut the lit count: at full level, a half-on switch lights
    // seven LEDs, and a switch at 0 lights none.
    const MeterCase cases[] = {
        { "a quarter lights seven and a third of the eighth", 0.25f, 1.0f, { 1, 1, 1, 1, 1, 1, 1, 0.35f } },
        { "a half lights all fourteen", 0.5f, 1.0f, allLit },
        { "more than a half is clamped", 3.0f, 1.0f, allLit },
        { "a negative figure lights none", -0.2f, 1.0f, {} },
        { "a half-on limiter halves the column", 1.0f, 0.5f, { 1, 1, 1, 1, 1, 1, 1 } },
        { "a switched-off limiter lights none", 1.0f, 0.0f, {} },
    };

    // The meter is painted afresh for each case on the same editor, so each case sets both figures
    // itself.
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Written straight into the editor, so the meter is tested without the smoothing or timing
        // that normally feeds it.
        A::meterLevel (editor) = c.meterLevel;
        A::limiterSwitch (editor).onAmount = c.onAmount;

        // Only the meter region is painted, which keeps other parts' calls out of the lists below.
        const auto record = paintRegion (meter);

        // The meter body is one opaque fill covering exactly the meter rectangle, whatever the
        // level.
        const auto body = fillsOf (*record, 0x382519);
        ASSERT_EQ (body.size(), 1u);
        EXPECT_EQ (body[0].fill.colour.getAlpha(), 0xff);
        EXPECT_EQ (body[0].bounds, meter.toFloat());

        // All fourteen dark LEDs are drawn in every case. Their opacity is 0.45 + 0.55 × on, so
        // they run from 0.45 with the switch off to 1.0 with it on.
        const auto dark = drawsOf (*record, ledOff);
        std::vector<Call> lit;
        // Lit LEDs are gathered in drawing order, so the i-th lit draw must be LED i from the
        // bottom; the column therefore lights bottom-up.
        for (const auto& call : record->callsOf (Kind::drawImage))
            if (call.image == ledOn || call.image == ledRed)
                lit.push_back (call);

        ASSERT_EQ (dark.size(), 14u);
        for (size_t i = 0; i < 14; ++i)
        {
            EXPECT_EQ (dark[i].bounds, juce::Rectangle<float> (1114.0f, (float) ledTops[i], 25.0f, 19.0f)) << "LED " << i;
            EXPECT_FLOAT_EQ (dark[i].opacity, 0.45f + 0.55f * c.onAmount) << "LED " << i;
            // Each LED is clipped to the meter, so the LED rows never spill outside its rectangle.
            EXPECT_EQ (dark[i].clip, meter) << "LED " << i;
        }

        ASSERT_EQ (lit.size(), c.lit.size());
        for (size_t i = 0; i < lit.size(); ++i)
        {
            EXPECT_EQ (lit[i].bounds.getY(), (float) ledTops[i]) << "LED " << i;
            EXPECT_NEAR (lit[i].opacity, c.lit[i], 1.0e-5) << "LED " << i;
            // Only the top LED, index 13, uses the red image, so red appears only when all
            // fourteen are lit.
            EXPECT_EQ (lit[i].image == ledRed, i == 13) << "LED " << i;
        }

        // The opacity and the clip go back to what they were.
        EXPECT_EQ (record->calls.back().kind, Kind::restoreState);
        // Depth 0 after the final restore means every saveState in the meter paint was matched.
        EXPECT_EQ (record->calls.back().depth, 0);
    }
}

TEST_F (PaintingFullEdition, LimiterPanelDimsAndItsTitlesWarmWithTheSwitch)
{
    // Default face in bold; 10 is 0.025 of the 400-pixel height.
    const juce::Font titleFont (10.0f, juce::Font::bold);   // default face, 0.025 x 400

    // The dimming fades all the way as the limiter turns on (0.8 and 0.99 leave alphas of 0.078 and
    // 0.0039, one step of eight bits); once its alpha rounds to nothing, the panel is not filled.
    const struct { float on; bool dimmed; } cases[] = { { 0.0f, true }, { 0.5f, true }, { 0.8f, true },
                                                        { 0.99f, true }, { 0.999f, false }, { 1.0f, false } };

    // Each switch state is painted on the same editor; only the limiter panel region is recorded.
    for (const auto [on, dimmed] : cases)
    {
        SCOPED_TRACE (on);
        A::limiterSwitch (editor).onAmount = on;
        const auto record = paintRegion (limiterPanel);

        // The dimming is found by its colour, 0x272622; its alpha is expected to be 0.39 × (1 −
        // on).
        const auto dimming = fillsOf (*record, 0x272622);

        if (dimmed)
        {
            ASSERT_EQ (dimming.size(), 1u);
            // The tolerance is half of one eight-bit alpha step. For example, on = 0.5 expects
            // 0.195, which is stored as the nearest 255th.
            EXPECT_NEAR (dimming[0].fill.colour.getFloatAlpha(), 0.39f * (1.0f - on), 0.5f / 255.0f);
            juce::Path rounded;
            // The corner radius is 0.059 of the panel width: 0.059 × 177 ≈ 10.44.
            rounded.addRoundedRectangle (limiterPanel.toFloat(), 0.059f * 177.0f);
            EXPECT_TRUE (dimming[0].path == rounded);
        }
        else
        {
            EXPECT_TRUE (dimming.empty());
        }

        // The title colour moves between the two colours in step with the switch; the checks after
        // the loop confirm the end points come out exact.
        const auto titleColour = juce::Colour (0xff34302b).interpolatedWith (juce::Colour (0xff302011), on);
        for (const auto* title : { "THRESHOLD", "RELEASE" })
        {
            // Both limiter titles must be drawn in every case, and each run's first glyph carries
            // the expected colour.
            const auto run = textRun (*record, title, titleFont);
            ASSERT_FALSE (run.empty()) << title;
            EXPECT_EQ (run.front().fill.colour, titleColour) << title;
        }
    }

    // These checks show that interpolatedWith gives back the exact end colours at 0 and 1, so the
    // cases at 0 and 1 compare against exact colours.
    EXPECT_EQ (juce::Colour (0xff34302b).interpolatedWith (juce::Colour (0xff302011), 0.0f), juce::Colour (0xff34302b));
    EXPECT_EQ (juce::Colour (0xff34302b).interpolatedWith (juce::Colour (0xff302011), 1.0f), juce::Colour (0xff302011));
}

// One row of the section table: the section index, its switch amount, and the expected ARGB of its
// title.
struct SectionCase
{
    // Section index 0 to 4; its dial is k + 2.
    size_t k;
    float e;
    juce::uint32 title;
};

TEST_F (PaintingFullEdition, SectionPanelsDimAndTitlesFadeWithTheirSwitch)
{
    // The switch runs off, half-on and on across three different sections; the half-way title
    // colour is computed with the same interpolation.
    const SectionCase cases[] = {
        { 0, 0.0f, 0xffa7a29a },
        { 3, 0.5f, juce::Colour (0xffa7a29a).interpolatedWith (juce::Colour (0xfff9e6c6), 0.5f).getARGB() },
        { 4, 1.0f, 0xfff9e6c6 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.k);
        // Every other section is fully on, so at most one section dimming fill can appear.
        for (size_t k = 0; k < 5; ++k)
            setEnabled (k, k == c.k ? c.e : 1.0f);

        // The whole window is painted, since a section's panel and its title lie in different
        // places.
        const auto record = paintRegion (everything);

        // Section dimming is found by its colour, 0x454545, and its alpha is 0.65 × (1 − e); for
        // example, e = 0.5 gives 0.325.
        const auto dimming = fillsOf (*record, 0x454545);

        if (c.e < 1.0f)
        {
            ASSERT_EQ (dimming.size(), 1u);
            // The dimming covers the section's panel rectangle mapped by editor.at.
            EXPECT_EQ (dimming[0].bounds, editor.at (TavrinEditor::panelRect ((int) c.k)).toFloat());
            EXPECT_NEAR (dimming[0].fill.colour.getFloatAlpha(), 0.65f * (1.0f - c.e), 0.5f / 255.0f);
        }
        else
        {
            EXPECT_TRUE (dimming.empty());
        }

        // The title run is drawn in the panel font at size 18.
        const auto run = textRun (*record, TavrinEditor::labels[c.k + 2], TavrinEditor::panelFont (18.0f));
        ASSERT_FALSE (run.empty());
        EXPECT_EQ (run.front().fill.colour.getARGB(), c.title);
        // The title must sit exactly where centred drawText would put it in the mapped title
        // rectangle.
        expectSamePlacement (run, centredText (TavrinEditor::labels[c.k + 2], TavrinEditor::panelFont (18.0f),
                                               editor.at (TavrinEditor::titleRect ((int) c.k))));
    }
}

// Repaints each region in turn and checks that nothing drawn lies outside it.
TEST_F (PaintingFullEdition, RepaintOfOneRegionDrawsOnlyWhatMeetsIt)
{
    // Half-way states, so that every dimming and light would be drawn if its region test were missing.
    for (size_t k = 0; k < 5; ++k)
        setEnabled (k, 0.5f);
    // The limiter is half-on and the meter, clip glow and brand flicker are part-way, so each of
    // their draws would happen if its region test were absent.
    A::limiterSwitch (editor).onAmount = 0.5f;
    A::meterLevel (editor) = 0.3f;
    A::clipGlow (editor) = 0.5f;
    A::brandFlicker (editor) = 0.5f;

    struct Region
    {
        const char* name;
        Rect area;
    };
    // Held by reference, so the region table uses the scene bounds the fixture set.
    const auto& scenes = A::sceneBounds (editor);
    const Region regions[] = {
        { "Body scene", scenes[0] },   { "Tape scene", scenes[1] }, { "Sheen scene", scenes[2] },
        { "Attack scene", scenes[3] }, { "Duzedoz scene", scenes[4] },
        { "Sheen panel", editor.at (TavrinEditor::panelRect (2)) },
        { "meter", meter },
        { "limiter panel", limiterPanel },
        { "card area", editor.at (TavrinEditor::cardAreaRect) },
        { "brand plate", editor.at (TavrinEditor::brandPlateRect) },
        { "clip LED", editor.at (TavrinEditor::clipLedRect) },
    };

    // Each region is recorded separately, so every record holds only that one partial repaint.
    for (const auto& region : regions)
    {
        SCOPED_TRACE (region.name);
        const auto record = paintRegion (region.area);

        for (const auto& call : record->calls)
        {
            // Only fills and image draws are checked for position; clips, state changes and glyphs
            // are exempt from this check.
            const auto draws = call.kind == Kind::fillRect || call.kind == Kind::fillPath || call.kind == Kind::drawImage;
            // On failure, the message gives the call's bounds and its index, worked out by pointer
            // difference from the start of calls.
            EXPECT_TRUE (! draws || call.bounds.intersects (region.area.toFloat()))
                << "drawn at " << call.bounds.toString() << " by call " << (&call - record->calls.data());
        }

        // Each scene is painted, inside its own rectangle, exactly when the region meets it.
        for (size_t k = 0; k < 5; ++k)
        {
            // A scene counts as painted when a clipRect equal to its bounds is recorded.
            const auto painted = std::any_of (record->calls.begin(), record->calls.end(), [&] (const auto& call)
                                              { return call.kind == Kind::clipRect && call.bounds == scenes[k].toFloat(); });
            EXPECT_EQ (painted, scenes[k].intersects (region.area)) << "scene " << k;
        }

        const auto cardDrawn = std::any_of (record->calls.begin(), record->calls.end(), [&] (const auto& call)
                                            { return call.kind == Kind::drawImage && call.image == cardFace; });
        // The card face image is drawn exactly when the card area meets the region.
        EXPECT_EQ (cardDrawn, editor.at (TavrinEditor::cardAreaRect).intersects (region.area));

        // Titles are not region-tested by the editor; the framework drops only those outside the clip.
        for (size_t k = 0; k < 5; ++k)
        {
            // A title is found when the framework kept any glyph run for it, which happens when
            // its rectangle meets the clip.
            const auto drawn = record->findText (TavrinEditor::labels[k + 2], TavrinEditor::panelFont (18.0f)) >= 0;
            EXPECT_EQ (drawn, editor.at (TavrinEditor::titleRect ((int) k)).intersects (region.area)) << "title " << k;
        }
        for (size_t i = 0; i < 2; ++i)
        {
            // The limiter titles are looked up in the same 10-point bold font that the limiter
            // test uses.
            const auto drawn = record->findText (i == 0 ? "THRESHOLD" : "RELEASE", juce::Font (10.0f, juce::Font::bold)) >= 0;
            EXPECT_EQ (drawn, editor.at (TavrinEditor::limiterTitles[i]).intersects (region.area)) << "limiter title " << i;
        }
    }
}

// Paints the whole window to check what is drawn first.
TEST_F (PaintingFullEdition, BackdropLiesUnscaledAtTheOriginOverWhite)
{
    const auto record = paintRegion (everything);

    const auto fills = record->callsOf (Kind::fillRect);
    ASSERT_FALSE (fills.empty());
    // The first fill is white over the whole window, and the backdrop is the first image drawn
    // over it.
    EXPECT_EQ (fills[0].fill.colour, juce::Colours::white);
    EXPECT_EQ (fills[0].bounds, everything.toFloat());

    const auto images = record->callsOf (Kind::drawImage);
    ASSERT_FALSE (images.empty());
    EXPECT_TRUE (images[0].image == backdrop);
    // An identity transform means the backdrop lands at the origin at its own size.
    EXPECT_TRUE (images[0].transform.isIdentity());
}

// Checks that a partial repaint draws only the region's part of the backdrop.
TEST_F (PaintingFullEdition, RepaintOfARegionCopiesOnlyTheBackdropWithinIt)
{
    // The regions include single pixels at opposite corners of the window, so both edges are
    // covered.
    for (const auto region : { meter, A::sceneBounds (editor)[2], Rect (0, 0, 1, 1), Rect (1199, 399, 1, 1) })
    {
        SCOPED_TRACE (region.toString());
        const auto images = paintRegion (region)->callsOf (Kind::drawImage);
        ASSERT_FALSE (images.empty());

        // The part of the backdrop itself, unscaled and in its place.
        const auto& part = images[0];
        // The first image drawn is exactly the region's size and position.
        EXPECT_EQ (part.bounds, region.toFloat());
        // The drawn image has the region's size, starting at its own origin.
        EXPECT_EQ (part.image.getBounds(), region.withZeroOrigin());
        const juce::Image::BitmapData drawn (part.image, juce::Image::BitmapData::readOnly);
        // BitmapData needs a non-const image; copying a juce::Image shares its pixels, so the
        // pointers below refer to the backdrop's memory.
        auto shared = backdrop;
        const juce::Image::BitmapData source (shared, region.getX(), region.getY(), region.getWidth(),
                                              region.getHeight(), juce::Image::BitmapData::readOnly);
        // Equal data pointers mean the drawn part is a view onto the backdrop's own pixels at the
        // region's corner, not a copy of them.
        EXPECT_EQ (drawn.data, source.data);
    }
}

//==============================================================================
// The Duzedoz edition at its default size: its panel (1390, 195, 245, 364) maps to (63, 62, 204, 304).
class PaintingSingleEdition : public ::testing::Test
{
protected:
    // Sets the default window size and gives the panel artwork the panel's size, so the crop draws
    // at scale 1.
    PaintingSingleEdition()
    {
        editor.setSize (330, 440);
        A::panelCrop (editor) = solidImage (204, 304, juce::Colours::green);
        // Scene 4's bounds are fixed here so they do not depend on layout code.
        A::sceneBounds (editor)[4] = { 71, 93, 193, 138 };
    }

    // Records a paint of the whole window.
    std::unique_ptr<RecordingContext> paintWhole()
    {
        return record (editor.getLocalBounds(), [this] (juce::Graphics& g) { editor.paint (g); });
    }

    // Renders into a real ARGB image cleared to transparent, for comparing pixels.
    static juce::Image render (TavrinEditor& window)
    {
        juce::Image image (juce::Image::ARGB, window.getWidth(), window.getHeight(), true);
        juce::Graphics g (image);
        window.paint (g);
        return image;
    }

    // This edition's only switch is dial 6, which is section 4 plus 2.
    void setEnabled (float e) { A::dials (editor)[6].enabledAmount = e; }

    // The argument 4 selects the single edition, the last section.
    EditorOnProcessor fixture { 4 };
    TavrinEditor& editor = *fixture.editor;
    // The panel rectangle at 330 x 440.
    const Rect panel { 63, 62, 204, 304 };
};

// Comparing kind and bounds call by call shows that paint does nothing for this edition beyond
// paintSingle with index 4.
TEST_F (PaintingSingleEdition, PaintHandsTheWholeWindowToPaintSingle)
{
    const auto viaPaint = paintWhole();
    const auto direct = record (editor.getLocalBounds(), [this] (juce::Graphics& g) { A::paintSingle (editor, g, 4); });

    // Stops before the loop if the call counts differ, so no index goes out of range.
    ASSERT_EQ (viaPaint->calls.size(), direct->calls.size());
    for (size_t i = 0; i < direct->calls.size(); ++i)
    {
        EXPECT_EQ (viaPaint->calls[i].kind, direct->calls[i].kind) << i;
        EXPECT_EQ (viaPaint->calls[i].bounds, direct->calls[i].bounds) << i;
    }
}

TEST_F (PaintingSingleEdition, PlateBeneathThePanelIsDrawnOncePerSizeAndCopiedUnscaled)
{
    // Returns the first image drawn, or an empty Call when there is none, so the checks that
    // follow fail instead of reading past the end.
    const auto platesDrawn = [this]
    {
        const auto images = paintWhole()->callsOf (Kind::drawImage);
        EXPECT_FALSE (images.empty());
        return images.empty() ? Call {} : images.front();
    };

    const auto first = platesDrawn();
    const auto second = platesDrawn();
    // juce::Image equality compares the shared pixel object, so this shows the plate is reused
    // between paints, not drawn again.
    EXPECT_TRUE (first.image == second.image);
    EXPECT_EQ (first.image.getBounds(), editor.getLocalBounds());
    // The plate has the window's size and an identity transform, so it is copied pixel for pixel.
    EXPECT_TRUE (first.transform.isIdentity());

    // A new size must produce a new plate of the new size.
    editor.setSize (360, 480);
    const auto resized = platesDrawn();
    EXPECT_FALSE (resized.image == first.image);
    EXPECT_EQ (resized.image.getBounds(), editor.getLocalBounds());
}

// Records the plate itself, without the cached copy.
TEST_F (PaintingSingleEdition, PlateHoldsBackgroundFrameAndPanelArtworkInItsRoundedCorners)
{
    const auto plate = record (editor.getLocalBounds(), [this] (juce::Graphics& g) { A::paintSinglePlate (editor, g, 4); });

    const auto fills = plate->callsOf (Kind::fillRect);
    ASSERT_FALSE (fills.empty());
    // The background fills the whole window first.
    EXPECT_EQ (fills[0].fill.colour, juce::Colour (0xff22190f));
    EXPECT_EQ (fills[0].bounds, editor.getLocalBounds().toFloat());

    // Plate inset 7.92 with corners of 18.15, its gradient from (0, 0) to the far corner.
    const auto paths = plate->callsOf (Kind::fillPath);
    ASSERT_FALSE (paths.empty());
    ASSERT_TRUE (paths[0].fill.isGradient());
    // For example, 7.92 is 0.024 × 330 and 15.84 is twice that; the gradient ends at the window's
    // far corner.
    expectNear (paths[0].bounds, { 7.92f, 7.92f, 330.0f - 15.84f, 440.0f - 15.84f });
    EXPECT_EQ (paths[0].fill.gradient->point2, juce::Point<float> (330.0f, 440.0f));
    EXPECT_EQ (paths[0].fill.gradient->getNumColours(), 4);

    // Panel frame 4.62 wider than the panel, then the panel itself.
    EXPECT_EQ (fillsOf (*plate, 0x8e623b).size(), 1u);
    // The frame's expansion, 4.62, is 0.014 × 330.
    expectNear (fillsOf (*plate, 0x8e623b).front().bounds, panel.toFloat().expanded (4.62f));
    ASSERT_EQ (fillsOf (*plate, 0x39291d).size(), 1u);
    EXPECT_EQ (fillsOf (*plate, 0x39291d).front().bounds, panel.toFloat());

    const auto clips = plate->callsOf (Kind::clipPath);
    ASSERT_EQ (clips.size(), 1u);
    juce::Path rounded;
    // The panel corner radius is 0.04 × 330 = 13.2.
    rounded.addRoundedRectangle (panel.toFloat(), 0.04f * 330.0f);
    EXPECT_TRUE (clips[0].path == rounded);

    // The crop is drawn once, at the panel's rectangle, clipped to it, with high resampling
    // quality.
    const auto crop = drawsOf (*plate, A::panelCrop (editor));
    ASSERT_EQ (crop.size(), 1u);
    expectNear (crop[0].bounds, panel.toFloat());
    EXPECT_EQ (crop[0].clip, panel);
    EXPECT_EQ (crop[0].quality, juce::Graphics::highResamplingQuality);
    // The last call restores the state, which removes the rounded clip again.
    EXPECT_EQ (plate->calls.back().kind, Kind::restoreState);
}

// Checks the panel dimming and the title colour of the single edition at three switch amounts.
TEST_F (PaintingSingleEdition, PanelDimsInsideItsRoundedCornersAndTitleFadesWithTheSwitch)
{
    const SectionCase cases[] = {
        { 4, 0.0f, 0xffa7a29a },
        { 4, 0.25f, juce::Colour (0xffa7a29a).interpolatedWith (juce::Colour (0xfff9e6c6), 0.25f).getARGB() },
        { 4, 1.0f, 0xfff9e6c6 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.e);
        // Only this edition's one switch changes between cases.
        setEnabled (c.e);
        const auto record = paintWhole();

        const auto dimming = fillsOf (*record, 0x454545);

        // The dimming alpha is 0.8 × (1 − e), so e = 0.25 gives 0.6; at e = 1 no dimming is drawn.
        if (c.e < 1.0f)
        {
            ASSERT_EQ (dimming.size(), 1u);
            EXPECT_EQ (dimming[0].kind, Kind::fillRect);
            EXPECT_EQ (dimming[0].bounds, panel.toFloat());
            EXPECT_NEAR (dimming[0].fill.colour.getFloatAlpha(), 0.8f * (1.0f - c.e), 0.5f / 255.0f);
            // The dimming fill is square; its rounded corners come from the single clipPath that
            // holds it.
            EXPECT_EQ (dimming[0].clip, panel);
        }
        else
        {
            EXPECT_TRUE (dimming.empty());
        }

        // The title font size is 0.072 × 330 = 23.76.
        const auto run = textRun (*record, "DENSITY", TavrinEditor::panelFont (0.072f * 330.0f));
        ASSERT_FALSE (run.empty());
        EXPECT_EQ (run.front().fill.colour.getARGB(), c.title);
    }

    // The rounded clip that holds crop, dimming, scene and title: P with corners of 0.04 W.
    const auto record = paintWhole();
    // Exactly one clipPath in the whole paint holds the crop, the dimming, the scene and the
    // title.
    const auto clips = record->callsOf (Kind::clipPath);
    ASSERT_EQ (clips.size(), 1u);
    juce::Path rounded;
    rounded.addRoundedRectangle (panel.toFloat(), 0.04f * 330.0f);
    EXPECT_TRUE (clips[0].path == rounded);
    EXPECT_TRUE (clips[0].transform.isIdentity());
}

// Checks where each text row is drawn at several window sizes.
TEST_F (PaintingSingleEdition, TextRowsSitWhereTheirSizeRulesPutThem)
{
    struct Row
    {
        int width, height;
        const char* text;
        juce::Font font;
        Rect area;
    };

    // The title row lies round(0.025 W) below the mapped title: 8.25 -> 8, 8.5 -> 8 (even), 16.5 -> 16.
    const Row rows[] = {
        { 330, 440, "DENSITY", TavrinEditor::panelFont (0.072f * 330.0f), { 80, 72, 171, 33 } },
        { 330, 440, "Ostrel", TavrinEditor::panelFont (0.044f * 330.0f), { 0, 386, 330, 14 } },
        { 330, 440, "Drag to adjust  /  Click to bypass", juce::Font (0.032f * 330.0f), { 0, 403, 330, 13 } },
        { 340, 453, "DENSITY", TavrinEditor::panelFont (0.072f * 340.0f), { 82, 74, 176, 33 } },
        { 660, 880, "DENSITY", TavrinEditor::panelFont (0.072f * 660.0f), { 160, 144, 342, 65 } },
    };

    // Each row resizes the same editor before painting, so sizes are tried in table order.
    for (const auto& row : rows)
    {
        SCOPED_TRACE (juce::String (row.text) + " at " + juce::String (row.width));
        editor.setSize (row.width, row.height);
        const auto drawn = paintWhole();
        // An empty run fails inside expectSamePlacement, not here.
        expectSamePlacement (textRun (*drawn, row.text, row.font), centredText (row.text, row.font, row.area));
    }

    // The name line lies on the plate beneath the panel.
    editor.setSize (330, 440);
    // The name line's font is 0.045 × 330 = 14.85.
    const auto font = TavrinEditor::panelFont (0.045f * 330.0f);
    // The name line is part of the plate, so it is recorded from paintSinglePlate, not from paint.
    const auto plate = record (editor.getLocalBounds(), [this] (juce::Graphics& g) { A::paintSinglePlate (editor, g, 4); });
    const auto name = textRun (*plate, "BRENNICK HALVEY", font);
    // The name line is centred in a 20-pixel row at y 28, above the panel, which starts at y 62.
    expectSamePlacement (name, centredText ("BRENNICK HALVEY", font, { 0, 28, 330, 20 }));
    ASSERT_FALSE (name.empty());
    EXPECT_EQ (name.front().fill.colour, juce::Colour (0xff392515));
}

// Compares the pixels of two windows that differ only inside the rounded panel.
TEST_F (PaintingSingleEdition, NothingOutsideTheRoundedPanelChangesWithCropDimmingSceneOrTitle)
{
    // This window has its section off, so its panel is fully dimmed over the green artwork.
    setEnabled (0.0f);
    const auto dimmed = render (editor);

    // Another window of the edition, its section on and its panel artwork blue instead of green.
    EditorOnProcessor other { 4 };
    // The second window is set up the same way as the fixture, except for its crop colour and its
    // switch.
    auto& otherEditor = *other.editor;
    otherEditor.setSize (330, 440);
    A::panelCrop (otherEditor) = solidImage (204, 304, juce::Colours::blue);
    // The same scene bounds give both windows the same scene placement.
    A::sceneBounds (otherEditor)[4] = A::sceneBounds (editor)[4];
    A::dials (otherEditor)[6].enabledAmount = 1.0f;
    const auto lit = render (otherEditor);

    // A pixel is outside when its whole square misses the rounded panel; edge pixels are
    // anti-aliased and may differ.
    juce::Path outsideEdge;
    // The rounded rectangle is grown by one pixel on every side and at the corners, so any pixel
    // whose centre falls outside it lies wholly outside the panel.
    outsideEdge.addRoundedRectangle (panel.toFloat().expanded (1.0f), 0.04f * 330.0f + 1.0f);

    const juce::Image::BitmapData a (dimmed, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData b (lit, juce::Image::BitmapData::readOnly);
    int outsideDifferences = 0;
    // Every pixel of the 330 x 440 window is checked.
    for (int y = 0; y < 440; ++y)
        for (int x = 0; x < 330; ++x)
            if (! outsideEdge.contains ((float) x + 0.5f, (float) y + 0.5f)
                && a.getPixelColour (x, y) != b.getPixelColour (x, y))
                ++outsideDifferences;

    // No pixel outside the grown panel may differ between the dimmed green window and the lit blue
    // one.
    EXPECT_EQ (outsideDifferences, 0);

    // Corners: just inside the panel's rectangle but outside its rounding, the frame shows in both.
    EXPECT_EQ (a.getPixelColour (63, 62), b.getPixelColour (63, 62));
    EXPECT_EQ (a.getPixelColour (266, 365), b.getPixelColour (266, 365));
    // Inside, the pictures differ (green dimmed against blue).
    EXPECT_NE (a.getPixelColour (75, 340), b.getPixelColour (75, 340));
}
} // namespace
