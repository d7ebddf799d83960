/*
 * Paints the brand plate and the clip LED, and builds a fixed card-back image. The plate is a dark
 * rounded plate with a thin outline and a radial glow whose strength follows brandFlash. On it sit
 * the brand mark and name, whose colour is shifted by brandFlash and brandFlicker, and an LED that
 * fades from off to red with brandFlicker. The clip LED layers a red image over a lit one, with
 * the red fading with clipGlow. Each region paints only when it meets the clip region, and the
 * LEDs use images pre-scaled to their rectangles.
 */
#include "editor/TavrinEditor.h"

#include "editor/BrandMark.h"
#include "editor/SizedArtwork.h"

void TavrinEditor::paintBranding (juce::Graphics& g) const
{
    // at maps the design rectangle into window pixels for the current edition and picture
    // position.
    const auto plateArea = at (brandPlateRect);

    if (g.clipRegionIntersects (plateArea))
    {
        const auto plate = plateArea.toFloat();
        const auto ph = plate.getHeight();

        g.setColour (juce::Colour (0xff121315));
        // The corner radius is tied to the plate height, so the rounding keeps its shape at any
        // window size.
        g.fillRoundedRectangle (plate, 0.43f * ph);

        g.setColour (juce::Colour (0xffad895b));
        // The outline is pulled in by 0.6 so the 1-pixel stroke stays on the filled plate and is
        // not clipped at its edge.
        g.drawRoundedRectangle (plate.reduced (0.6f), 0.41f * ph, 1.0f);

        // The glow swells with the mid band from the middle of the plate to its right end.
        const auto glowArea = plate.reduced (0.06f * plate.getWidth(), 1.0f);
        // The gradient is radial because its last argument is true. Its alpha runs from 0.14 at
        // brandFlash 0 to 0.34 at brandFlash 1.
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xffe09840).withAlpha (0.14f + 0.2f * brandFlash),
                                                 glowArea.getCentre(),
                                                 juce::Colour (0x00ff971c),
                                                 { glowArea.getRight(), glowArea.getCentreY() },
                                                 true));
        g.fillRoundedRectangle (glowArea, 0.33f * ph);

        // The two blends are applied in order. With brandFlash 0.5 and brandFlicker 1, the colour
        // goes halfway to the second colour and then 32% of the way to the third.
        const auto text = juce::Colour (0xfff0ddab)
                              .interpolatedWith (juce::Colour (0xffffcc69), brandFlash)
                              .interpolatedWith (juce::Colour (0xffffa18a), 0.32f * brandFlicker);
        drawBrandMark (g, at (brandMarkRect).toFloat(), text);

        g.setColour (text);
        g.setFont (panelFont (0.62f * ph));
        g.drawText ("Ostrel", at (brandNameRect), juce::Justification::centred, true);

        const auto led = at (brandLedRect);
        // The off LED always shows at 0.72 opacity. The red layer is drawn over it only while
        // brandFlicker is positive, at that opacity.
        g.setOpacity (0.72f);
        sized_artwork::drawStretched (g, brandLedOffScaled, roundLedOff, led);
        if (brandFlicker > 0.0f)
        {
            g.setOpacity (brandFlicker);
            sized_artwork::drawStretched (g, brandLedRedScaled, roundLedRed, led);
        }
        // Opacity stays set on the context, so it is restored before anything else is drawn.
        g.setOpacity (1.0f);
    }

    const auto clipLed = at (clipLedRect);

    if (g.clipRegionIntersects (clipLed))
    {
        sized_artwork::drawStretched (g, clipLedOnScaled, roundLedOn, clipLed);
        // A glow at or below 0.001 would be invisible, so the red layer is skipped.
        if (clipGlow > 0.001f)
        {
            g.setOpacity (clipGlow);
            sized_artwork::drawStretched (g, clipLedRedScaled, roundLedRed, clipLed);
            g.setOpacity (1.0f);
        }
    }
}

// Fills the outline path that brandMarkOutline builds for the area, in one flat colour.
void TavrinEditor::drawBrandMark (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour colour)
{
    const auto mark = brandMarkOutline (area);

    g.setColour (colour);
    g.fillPath (mark);
}

juce::Image TavrinEditor::makeCardBack()
{
    // The final true clears the image to transparent, so the rounded corners outside the 5-unit
    // inset stay see-through.
    juce::Image back (juce::Image::ARGB, 256, 358, true);
    juce::Graphics g (back);

    g.setColour (juce::Colour (0xfff6e8ca));
    g.fillRoundedRectangle ({ 5.0f, 5.0f, 246.0f, 348.0f }, 21.0f);

    g.setColour (juce::Colour (0xff55191a));
    g.fillRoundedRectangle ({ 20.0f, 20.0f, 216.0f, 318.0f }, 14.0f);

    g.setColour (juce::Colour (0xffc79d62));
    g.drawRoundedRectangle ({ 25.0f, 25.0f, 206.0f, 308.0f }, 9.0f, 2.5f);

    constexpr float columns[] = { 30.0f, 66.0f, 102.0f, 138.0f, 174.0f, 210.0f };
    // This lays out a 6 by 8 grid of 18-unit marks. The last row starts at 32 + 7 × 41 = 319 and
    // ends at 337, inside the inner field, which ends at 338.
    for (int row = 0; row < 8; ++row)
        for (const auto x : columns)
            drawBrandMark (g, { x, 32.0f + 41.0f * static_cast<float> (row), 18.0f, 18.0f },
                           juce::Colour (0xffd6a577));

    const juce::Rectangle<float> medallion (76.0f, 127.0f, 104.0f, 104.0f);
    g.setColour (juce::Colour (0xff3a1011));
    g.fillEllipse (medallion);
    g.setColour (juce::Colour (0xffdbb980));
    g.drawEllipse (medallion, 2.5f);

    // The large mark spans 98 to 162 across, inside the medallion's 76 to 180.
    drawBrandMark (g, { 98.0f, 148.0f, 64.0f, 64.0f }, juce::Colour (0xfff4d9a5));
    return back;
}
