#include "editor/TavrinEditor.h"

#include <algorithm>
#include <cmath>

namespace
{
/** The three meter LED images, already at their display size. */
struct MeterLeds
{
    const juce::Image& off;
    const juce::Image& on;
    const juce::Image& red;
};

constexpr int meterLedCount = 14;

// What lies around the picture: the single editions' own background, and the full edition's when a
// host forces a size off its shape.
const juce::Colour surroundColour (0xff22190f);

/** Draws an image unscaled at a position, but only the part of it that the clip can show: the
    framework otherwise lays an edge table over the whole image to draw the few rows repainted. */
void drawPartAt (juce::Graphics& g, const juce::Image& image, juce::Point<int> position)
{
    const auto part = (g.getClipBounds() - position).getIntersection (image.getBounds());
    if (! part.isEmpty())
        g.drawImageAt (image.getClippedImage (part), position.x + part.getX(), position.y + part.getY());
}

/** Whether a region meets any of the four corner squares of a rounded rectangle (its antialiased
    rim included). */
bool reachesCorners (juce::Rectangle<int> region, juce::Rectangle<int> rounded, float cornerSize)
{
    const auto c = static_cast<int> (std::ceil (cornerSize)) + 1;
    const juce::Rectangle<int> corners[] = {
        { rounded.getX(), rounded.getY(), c, c },
        { rounded.getRight() - c, rounded.getY(), c, c },
        { rounded.getX(), rounded.getBottom() - c, c, c },
        { rounded.getRight() - c, rounded.getBottom() - c, c, c },
    };

    return std::any_of (std::begin (corners), std::end (corners),
                        [region] (juce::Rectangle<int> corner) { return corner.intersects (region); });
}

/** A single edition's text row across the picture, at shares of its height (rounded half to even). */
juce::Rectangle<int> textRow (juce::Rectangle<int> picture, float top, float rowHeight)
{
    const auto height = static_cast<float> (picture.getHeight());
    return { picture.getX(), picture.getY() + static_cast<int> (std::lrint (top * height)),
             picture.getWidth(), static_cast<int> (std::lrint (rowHeight * height)) };
}

/** The limiter panel's dimming (only where it is being repainted and while it shows) and its two
    titles. */
void paintLimiterPanel (juce::Graphics& g, juce::Rectangle<int> panel,
                        juce::Rectangle<int> thresholdTitle, juce::Rectangle<int> releaseTitle,
                        float onAmount, float height)
{
    // With the limiter on, the dimming is fully transparent; the meter inside the panel repaints
    // every frame, and filling the whole rounded panel for nothing cost as much as the meter.
    const auto dimming = juce::Colour (0xff272622).withAlpha (0.39f * (1.0f - onAmount));
    if (! dimming.isTransparent() && g.clipRegionIntersects (panel))
    {
        const auto area = panel.toFloat();
        g.setColour (dimming);
        g.fillRoundedRectangle (area, 0.059f * area.getWidth());
    }

    // The legends are the framework's default face, not the panel face of the section titles.
    // JUCE 7.0.5 has no FontOptions: the same font is built from a height and style flags.
    g.setColour (juce::Colour (0xff34302b).interpolatedWith (juce::Colour (0xff302011), onAmount));
    g.setFont (juce::Font (0.025f * height, juce::Font::bold));
    g.drawFittedText ("THRESHOLD", thresholdTitle, juce::Justification::centred, 1);
    g.drawFittedText ("RELEASE", releaseTitle, juce::Justification::centred, 1);
}

/** The gain-reduction meter: a dark column of fourteen LEDs filling from the bottom. */
void paintMeter (juce::Graphics& g, juce::Rectangle<int> bounds, float level, float onAmount,
                 const MeterLeds& leds)
{
    // Everything lies within the meter. A fill builds its edge table over the clip's bounds and cuts
    // every other repainted region out of it line by line, so the clip goes to the meter first.
    g.saveState();
    g.reduceClipRegion (bounds);

    const auto area = bounds.toFloat();
    g.setColour (juce::Colour (0xff382519));
    g.fillRoundedRectangle (area, 7.0f);

    const auto lit = std::clamp (2.1f * level, 0.0f, 1.0f) * static_cast<float> (meterLedCount) * onAmount;

    const auto inner = area.reduced (0.21f * area.getWidth(), 0.07f * area.getHeight());
    const auto centreX = inner.getCentreX();
    const auto bottom = inner.getBottom();
    const auto row = inner.getHeight() / static_cast<float> (meterLedCount);
    const auto halfWidth = static_cast<float> (leds.off.getWidth()) / 2.0f;
    const auto halfHeight = static_cast<float> (leds.off.getHeight()) / 2.0f;

    for (int i = 0; i < meterLedCount; ++i)
    {
        const auto centreY = bottom - (static_cast<float> (i) + 0.5f) * row;
        const auto x = static_cast<int> (std::lrint (centreX - halfWidth));
        const auto y = static_cast<int> (std::lrint (centreY - halfHeight));

        // The unlit layer stays visible even with the limiter off.
        g.setOpacity (0.45f + 0.55f * onAmount);
        g.drawImageAt (leds.off, x, y);

        const auto v = std::clamp (lit - static_cast<float> (i), 0.0f, 1.0f);
        if (v > 0.0f)
        {
            g.setOpacity (v);
            g.drawImageAt (i == meterLedCount - 1 ? leds.red : leds.on, x, y);
        }
    }

    g.restoreState();
}
} // namespace

void TavrinEditor::paint (juce::Graphics& g)
{
    if (editionIndex >= 0)
    {
        paintSingle (g, static_cast<size_t> (editionIndex));
        return;
    }

    const auto height = static_cast<float> (picture.getHeight());

    if (picture == getLocalBounds())
    {
        g.fillAll (juce::Colours::white);
    }
    else
    {
        g.fillAll (surroundColour);
        g.setColour (juce::Colours::white);
        g.fillRect (picture);
    }

    if (scaledBackdrop.isValid())
        drawPartAt (g, scaledBackdrop, picture.getPosition());

    paintBranding (g);

    if (g.clipRegionIntersects (at (cardAreaRect)))
        paintCard (g);

    paintLimiterPanel (g, limiterPanelBounds, at (limiterTitles[0]), at (limiterTitles[1]),
                       limiterSwitch.onAmount, height);

    for (size_t k = 0; k < sceneBounds.size(); ++k)
    {
        const auto e = dials[k + 2].enabledAmount;
        const auto panel = at (panelRect (static_cast<int> (k)));

        if (e < 1.0f && g.clipRegionIntersects (panel))
        {
            g.setColour (juce::Colour (0xff454545).withAlpha (0.65f * (1.0f - e)));
            g.fillRoundedRectangle (panel.toFloat(), 5.0f);
        }

        if (g.clipRegionIntersects (sceneBounds[k]))
            paintScene (g, k);

        // Titles are cheap and are drawn whatever the repainted region.
        g.setColour (juce::Colour (0xffa7a29a).interpolatedWith (juce::Colour (0xfff9e6c6), e));
        g.setFont (panelFont (0.045f * height));
        g.drawText (labels[k + 2], at (titleRect (static_cast<int> (k))), juce::Justification::centred, true);
    }

    if (g.clipRegionIntersects (meterBounds))
        paintMeter (g, meterBounds, meterLevel, limiterSwitch.onAmount,
                    { barLedOffScaled, barLedOnScaled, barLedRedScaled });
}

void TavrinEditor::paintSingle (juce::Graphics& g, size_t k)
{
    const auto width = static_cast<float> (picture.getWidth());
    const auto section = static_cast<int> (k);
    const auto centred = juce::Justification::centred;
    const auto panel = at (panelRect (section));
    const auto panelArea = panel.toFloat();
    const auto panelCorner = 0.04f * width;

    // Everything beneath the panel's contents changes only with the size: it is drawn once per
    // size and then copied onto every repaint. It is drawn at the context's physical pixel scale,
    // so that a scaled display shows exactly what drawing it directly would.
    const auto scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    const auto plateWidth = static_cast<int> (std::ceil (scale * static_cast<float> (getWidth())));
    const auto plateHeight = static_cast<int> (std::ceil (scale * static_cast<float> (getHeight())));

    if (singlePlate.getWidth() != plateWidth || singlePlate.getHeight() != plateHeight || singlePlateScale != scale)
    {
        singlePlate = juce::Image (juce::Image::RGB, plateWidth, plateHeight, false);
        singlePlateScale = scale;
        juce::Graphics plateGraphics (singlePlate);
        plateGraphics.addTransform (juce::AffineTransform::scale (scale));
        paintSinglePlate (plateGraphics, k);
    }

    if (scale == 1.0f)
        drawPartAt (g, singlePlate, {});
    else
        g.drawImageTransformed (singlePlate, juce::AffineTransform::scale (1.0f / scale));

    // Dimming, scene and title stay inside the panel's rounded corners. Where the repainted region
    // keeps clear of the corners (as every repaint of the scene alone does), the panel's whole-pixel
    // rectangle clips exactly the same pixels, and a rectangle keeps every fill beneath it cheap.
    g.saveState();
    if (scale == 1.0f && ! reachesCorners (g.getClipBounds(), panel, panelCorner))
    {
        g.reduceClipRegion (panel);
    }
    else
    {
        juce::Path rounded;
        rounded.addRoundedRectangle (panelArea, panelCorner);
        g.reduceClipRegion (rounded);
    }
    g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);

    const auto e = dials[k + 2].enabledAmount;
    if (e < 1.0f)
    {
        g.setColour (juce::Colour (0xff454545).withAlpha (0.8f * (1.0f - e)));
        g.fillRect (panel);
    }

    if (g.clipRegionIntersects (sceneBounds[k]))
        paintScene (g, k);

    g.setColour (juce::Colour (0xffa7a29a).interpolatedWith (juce::Colour (0xfff9e6c6), e));
    g.setFont (panelFont (0.072f * width));
    g.drawText (labels[k + 2], at (titleRect (section)).translated (0, roundHalfEven (0.025f * width)),
                centred, true);
    g.restoreState();

    g.setColour (juce::Colour (0xff553818));
    g.setFont (panelFont (0.044f * width));
    g.drawText ("Ostrel", textRow (picture, 0.877f, 0.032f), centred, true);

    // The hint is the framework's default face (JUCE 7.0.5 has no FontOptions; a plain Font of
    // that height is the same font).
    g.setFont (juce::Font (0.032f * width));
    g.drawText ("Drag to adjust  /  Click to bypass", textRow (picture, 0.917f, 0.03f), centred, true);
}

void TavrinEditor::paintSinglePlate (juce::Graphics& g, size_t k) const
{
    const auto width = static_cast<float> (picture.getWidth());
    const auto height = static_cast<float> (picture.getHeight());
    const auto origin = picture.getPosition().toFloat();

    g.fillAll (surroundColour);

    juce::ColourGradient warmth (juce::Colour (0xfffff1db), origin,
                                 juce::Colour (0xffb78c62), origin + juce::Point<float> (width, height), false);
    warmth.addColour (0.42, juce::Colour (0xfff1d6ae));
    warmth.addColour (0.87, juce::Colour (0xfff7e3c4));
    const auto plate = picture.toFloat().reduced (0.024f * width);
    g.setGradientFill (warmth);
    g.fillRoundedRectangle (plate, 0.055f * width);

    g.setColour (juce::Colour (0xff966a40));
    g.drawRoundedRectangle (plate.reduced (0.013f * width), 0.055f * width, 0.003f * width);

    g.setColour (juce::Colour (0xff392515));
    g.setFont (panelFont (0.045f * width));
    g.drawText ("BRENNICK HALVEY", textRow (picture, 0.063f, 0.045f), juce::Justification::centred, true);

    const auto panelArea = at (panelRect (static_cast<int> (k))).toFloat();
    const auto panelCorner = 0.04f * width;
    g.setColour (juce::Colour (0xff8e623b));
    g.fillRoundedRectangle (panelArea.expanded (0.014f * width), 0.047f * width);
    g.setColour (juce::Colour (0xff39291d));
    g.fillRoundedRectangle (panelArea, panelCorner);

    g.saveState();
    juce::Path rounded;
    rounded.addRoundedRectangle (panelArea, panelCorner);
    g.reduceClipRegion (rounded);
    g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
    g.drawImage (panelCrop, panelArea, juce::RectanglePlacement::stretchToFit, false);
    g.restoreState();
}
