#include "editor/TavrinEditor.h"

#include "editor/SizedArtwork.h"

#include <algorithm>

namespace
{
constexpr size_t bodyScene = 0;
constexpr size_t tapeScene = 1;
constexpr size_t sheenScene = 2;
constexpr size_t attackScene = 3;
constexpr size_t densityScene = 4;

// The torso swells with the amount and pulses with the low band over an orange glow that only
// appears once the section does something. Images here are stretched over their areas,
// drawImage's default placement.
void paintBody (juce::Graphics& g, juce::Rectangle<float> r, const juce::Image& sprite,
                float v, float e, float p)
{
    const auto w = r.getWidth();
    const auto h = r.getHeight();
    const auto cx = r.getX() + w / 2.0f;
    const auto cy = r.getY() + h / 2.0f;

    const auto sw = w * (0.64f + 0.36f * v + 0.065f * p * v);
    const auto sh = h * (0.84f + 0.16f * v + 0.045f * p * v);
    const juce::Rectangle<float> box (cx - sw / 2.0f, cy - sh / 2.0f, sw, sh);

    if (v > 0.0f)
    {
        const auto gx = 0.13f * w * v;
        const auto glowArea = box.expanded (gx);
        const juce::Colour glowColour (0xffff991c);
        g.setGradientFill (juce::ColourGradient (glowColour.withAlpha ((0.095f + 0.11f * p * v) * v * v * e), cx, cy,
                                                 juce::Colour (0x00ff991c), glowArea.getRight(), cy, true));
        g.fillEllipse (glowArea);
    }

    g.setOpacity ((0.22f + 0.78f * v) * e);
    g.drawImage (sprite, box);
}
} // namespace

void TavrinEditor::paintScene (juce::Graphics& g, size_t k)
{
    const auto& panelArtwork = editionIndex < 0 ? scaledBackdrop : panelCrop;
    const auto bounds = sceneBounds[k];

    if (! panelArtwork.isValid() || bounds.getWidth() <= 0 || bounds.getHeight() <= 0)
        return;

    const auto e = dials[k + 2].enabledAmount;
    const auto v = dials[k + 2].shownValue;

    g.saveState();
    g.reduceClipRegion (bounds);
    g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);

    if (e > 0.001f)
    {
        const auto r = bounds.toFloat();
        g.setOpacity (e);

        switch (k)
        {
            case bodyScene:    paintBody (g, r, sceneSprites[0], v, e, bodyPulse); break;
            case tapeScene:    paintTape (g, v, e); break;
            case sheenScene:   if (v > 0.0f) paintSun (g, r, v, e); break;
            case attackScene:  paintAttack (g, r, v, e); break;
            case densityScene: if (v > 0.0f) paintDensity (g, r, v, e); break;
            default:           jassertfalse; break;
        }
    }

    // While the switch fades, the picture crossfades into a grey "OFF" and back.
    if (e < 0.999f)
    {
        g.setOpacity (1.0f);
        g.setColour (juce::Colour (0xffa9a9a9).withAlpha (1.0f - e));
        // JUCE 7.0.5 has no juce::FontOptions: the same default-typeface bold font from juce::Font.
        g.setFont (juce::Font (0.038f * static_cast<float> (picture.getHeight()), juce::Font::bold));
        g.drawText ("OFF", bounds, juce::Justification::centred, true);
    }

    g.restoreState();
}

void TavrinEditor::paintTape (juce::Graphics& g, float v, float e) const
{
    // Both reels turn by the same angle about their own centres. A reel lies within the disc
    // inscribed in its crop, to within a pixel of the sheet, and turning leaves that disc where it
    // is. Clipped to it, with room for that pixel, the resampling's reach and the clip's own
    // antialiased rim, the reel's empty corners are not resampled and no pixel changes.
    const auto drawReel = [&] (const juce::Image& reel, juce::Rectangle<int> design)
    {
        const auto area = at (design).toFloat();
        const auto sheetPixel = std::max (area.getWidth() / static_cast<float> (reel.getWidth()),
                                          area.getHeight() / static_cast<float> (reel.getHeight()));
        const auto radius = 0.5f * std::max (area.getWidth(), area.getHeight()) + 2.0f * sheetPixel + 1.0f;
        juce::Path disc;
        disc.addEllipse (juce::Rectangle<float> (2.0f * radius, 2.0f * radius).withCentre (area.getCentre()));
        g.saveState();
        g.reduceClipRegion (disc);
        g.addTransform (juce::AffineTransform::rotation (reelAngle, area.getX() + area.getWidth() / 2.0f,
                                                         area.getY() + area.getHeight() / 2.0f));
        g.drawImage (reel, area);
        g.restoreState();
    };

    drawReel (reelA, reelADrawRect);
    drawReel (reelB, reelBDrawRect);

    const auto level = juce::jlimit (0.0f, 1.0f, 1.8f * v * (0.58f * glow + 0.42f * beatGlow)) * e;

    for (const auto& design : { tapeLedARect, tapeLedBRect })
    {
        const auto led = at (design);
        const auto area = led.toFloat();
        g.setColour (juce::Colour (0xff362719).withAlpha (e));
        g.fillEllipse (area.reduced (0.19f * area.getWidth()));
        g.setOpacity (e);
        sized_artwork::drawStretched (g, tapeLedOffScaled, roundLedOff, led);
        g.setOpacity (level);
        sized_artwork::drawStretched (g, tapeLedOnScaled, roundLedOn, led);
    }
}
