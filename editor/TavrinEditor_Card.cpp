#include "editor/TavrinEditor.h"

#include <algorithm>
#include <utility>

namespace
{
/** Smootherstep; the argument is clamped to 0..1 first. */
float ease (float x)
{
    x = std::clamp (x, 0.0f, 1.0f);
    return ((6.0f * x - 15.0f) * x + 10.0f) * x * x * x;
}

/** Draws card images into one graphics context around the card's resting rectangle. */
class CardPainter
{
public:
    CardPainter (juce::Graphics& context, juce::Rectangle<float> restingCard)
        : g (context), card (restingCard)
    {
    }

    /** One card: displaced by fractions of the card's size, curled, turned about its displaced
        centre, faded and pressed, over a shadow that is neither turned nor curled. */
    void drawCard (const juce::Image& image, float offsetX, float offsetY, float bend, float angle,
                   float opacity, float settle) const
    {
        const auto w = card.getWidth();
        const auto h = card.getHeight();
        const juce::Point<float> centre (card.getX() + w / 2.0f + offsetX * w,
                                         card.getY() + h / 2.0f + offsetY * h);
        const auto pressedWidth = w * (1.0f - 0.008f * settle);
        const auto pressedHeight = h * (1.0f - 0.01f * settle);
        const juce::Rectangle<float> placed (centre.x - pressedWidth / 2.0f, centre.y - pressedHeight / 2.0f,
                                             pressedWidth, pressedHeight);

        // A lifted card throws its shadow further and softer.
        const auto shadowBase = placed.translated (0.07f * w * bend, 0.065f * h * bend + 0.8f)
                                      .reduced (0.026f * w);
        const auto spread = 0.28f + 0.66f * bend;
        const std::pair<float, float> layers[] = {
            { 3.0f * spread, 0.055f }, { 2.0f * spread, 0.065f }, { spread, 0.075f }, { 0.0f, 0.085f }
        };
        for (const auto& [grow, alpha] : layers)
        {
            g.setColour (juce::Colour (0xff402611).withAlpha (alpha * opacity));
            g.fillRoundedRectangle (shadowBase.expanded (grow), grow + 4.0f);
        }

        g.saveState();
        g.setOpacity (opacity);
        g.addTransform (juce::AffineTransform::rotation (angle, centre.x, centre.y));

        if (bend < 0.001f)
        {
            g.drawImage (image, placed, juce::RectanglePlacement::stretchToFit);
        }
        else
        {
            constexpr int strips = 7;
            for (int k = 0; k < strips; ++k)
            {
                const auto top = static_cast<float> (k) / static_cast<float> (strips);
                const auto bottom = k + 1 == strips ? 1.0f : static_cast<float> (k + 1) / static_cast<float> (strips);
                drawStrip (image, placed, bend, top, bottom);
            }
        }

        g.restoreState();
    }

private:
    /** One horizontal band of a curled card: the image mapped onto the band's top edge and left
        side, clipped to the band's quadrilateral. */
    void drawStrip (const juce::Image& image, juce::Rectangle<float> placed, float bend,
                    float top, float bottom) const
    {
        const auto centreX = placed.getCentreX();
        const auto w = placed.getWidth();

        // Higher edges curl more: narrower, shifted left and lowered.
        const auto edge = [&] (float t)
        {
            const auto u = (1.0f - t) * bend;
            const auto halfWidth = 0.5f * w * (1.0f - 0.11f * u);
            const auto shift = 0.036f * w * u;
            const auto y = placed.getY() + placed.getHeight() * (t + 0.11f * (u * u));
            return std::pair<juce::Point<float>, juce::Point<float>> {
                { centreX - halfWidth - shift, y }, { centreX + halfWidth - shift, y }
            };
        };

        const auto [topLeft, topRight] = edge (top);
        const auto [bottomLeft, bottomRight] = edge (bottom);

        g.saveState();
        juce::Path band;
        band.addQuadrilateral (topLeft.x, topLeft.y, topRight.x, topRight.y,
                               bottomRight.x, bottomRight.y, bottomLeft.x, bottomLeft.y);
        g.reduceClipRegion (band);

        const auto iw = static_cast<float> (image.getWidth());
        const auto ih = static_cast<float> (image.getHeight());
        g.drawImageTransformed (image, juce::AffineTransform::fromTargetPoints (
                                           0.0f, top * ih, topLeft.x, topLeft.y,
                                           iw, top * ih, topRight.x, topRight.y,
                                           0.0f, bottom * ih, bottomLeft.x, bottomLeft.y));
        g.restoreState();
    }

    juce::Graphics& g;
    juce::Rectangle<float> card;
};
} // namespace

void TavrinEditor::paintCard (juce::Graphics& g) const
{
    // Face for 20 s, a 0.64 s flip to the back, the back for 3.5 s, a 0.64 s flip to the face.
    const auto f = cardClock - 20.0f;
    const auto toBack = f < 4.14f;
    const auto& departing = toBack ? cardFace : cardBack;
    const auto& arriving = toBack ? cardBack : cardFace;
    const auto p = toBack ? f / 0.64f : (f - 0.64f - 3.5f) / 0.64f;

    const CardPainter painter (g, at (cardRect).toFloat());

    g.saveState();
    g.reduceClipRegion (at (cardAreaRect));
    g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);

    if (p <= 0.0f)
    {
        painter.drawCard (departing, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f);
    }
    else if (p >= 1.0f)
    {
        painter.drawCard (arriving, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f);
    }
    else
    {
        // The departing card lifts, curls and turns away while it fades out...
        const auto a = ease (p / 0.45f);
        if (a < 1.0f)
            painter.drawCard (departing, -0.2f * a, -0.15f * a, 0.84f * a, -0.095f * a,
                              1.0f - ease ((p - 0.19f) / 0.26f), 0.0f);

        // ...and the arriving one fades in curled and displaced, slides home, uncurls and lands
        // with a brief press.
        if (p > 0.2f)
        {
            const auto away = 1.0f - ease ((p - 0.2f) / 0.52f);
            painter.drawCard (arriving, 0.19f * away, -0.11f * away,
                              1.0f - ease ((p - 0.3f) / 0.52f), 0.085f * away,
                              ease ((p - 0.2f) / 0.2f),
                              ease ((p - 0.74f) / 0.075f) * (1.0f - ease ((p - 0.82f) / 0.18f)));
        }
    }

    g.restoreState();
}
