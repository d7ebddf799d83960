/*
 * Tests how the editor paints its branding: the name plate's radial glow, text and mark colours,
 * the brand LED and clip LED as image overlays, and the standalone mark and generated card back.
 * The BrandingPlate fixture sizes a test editor to 1200 x 400, swaps in solid-colour LED images
 * through the test-access class and runs the layout so scaled copies exist. paintRegion then
 * records the calls paintBranding makes under a clip. Assertions read colours, opacities and
 * bounds from those recordings and compare them with values derived from the flash, flicker and
 * clip-glow state.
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

// The full edition at 1200 x 400: the plate (1447, 580, 136, 30) maps to (848, 340, 80, 18).
class BrandingPlate : public ::testing::Test
{
protected:
    BrandingPlate()
    {
        editor.setSize (1200, 400);
        // The LED images are set before resized() so the scaled copies the tests fetch are made
        // from these solid colours.
        A::roundLedOn (editor) = ledOn;
        A::roundLedOff (editor) = ledOff;
        A::roundLedRed (editor) = ledRed;
        // The layout scales the LEDs to their sizes.
        editor.resized();
    }

    // Records only what paintBranding draws for the given region, so a test can see what a partial
    // repaint touches.
    std::unique_ptr<RecordingContext> paintRegion (Rect region)
    {
        return record (region, [this] (juce::Graphics& g) { A::paintBranding (editor, g); });
    }

    EditorOnProcessor fixture { -1 };
    TavrinEditor& editor = *fixture.editor;
    // 192-pixel squares of one colour each, so the centre pixel of any scaled copy shows which
    // image it came from.
    const juce::Image ledOn = solidImage (192, 192, juce::Colours::orange);
    const juce::Image ledOff = solidImage (192, 192, juce::Colours::black);
    const juce::Image ledRed = solidImage (192, 192, juce::Colours::red);
    // The plate, clip LED and brand LED in editor pixels at 1200 x 400; the brand LED sits inside
    // the plate's right end.
    const Rect plate { 848, 340, 80, 18 };
    const Rect clipLed { 110, 318, 23, 22 };
    const juce::Rectangle<float> brandLed { 915.0f, 344.0f, 9.0f, 9.0f };
};

// One state of the plate: flash and flicker going in, the expected glow alpha and text colour
// coming out.
struct PlateCase
{
    float flash;
    float flicker;
    float glowAlpha;
    juce::Colour text;
};

TEST_F (BrandingPlate, GlowTextAndLedFollowFlashAndFlicker)
{
    const auto gold = juce::Colour (0xfff0ddab);
    // The text starts at gold, moves toward 0xffffcc69 by flash and toward 0xffffa18a by 0.32 x
    // flicker, so flicker 0.5 gives 0.16. The glow alpha is 0.14 + 0.2 x flash and ignores
    // flicker, e.g. 0.24 at flash 0.5.
    const PlateCase cases[] = {
        { 0.0f, 0.0f, 0.14f, gold },
        { 1.0f, 0.0f, 0.34f, juce::Colour (0xffffcc69) },
        { 0.0f, 1.0f, 0.14f, gold.interpolatedWith (juce::Colour (0xffffa18a), 0.32f) },
        { 0.5f, 0.5f, 0.24f, gold.interpolatedWith (juce::Colour (0xffffcc69), 0.5f)
                                 .interpolatedWith (juce::Colour (0xffffa18a), 0.16f) },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE ("flash " + juce::String (c.flash) + ", flicker " + juce::String (c.flicker));
        A::brandFlash (editor) = c.flash;
        A::brandFlicker (editor) = c.flicker;
        const auto record = paintRegion (plate);

        const auto fills = record->callsOf (Kind::fillPath);
        const auto gradient = std::find_if (fills.begin(), fills.end(), [] (const auto& call) { return call.fill.isGradient(); });
        ASSERT_NE (gradient, fills.end());
        // Exactly one gradient fill, the glow; everything else on the plate is filled with a solid
        // colour.
        EXPECT_EQ (std::count_if (fills.begin(), fills.end(), [] (const auto& call) { return call.fill.isGradient(); }), 1);
        const auto& glow = *gradient->fill.gradient;
        EXPECT_TRUE (glow.isRadial);
        ASSERT_EQ (glow.getNumColours(), 2);
        // The tolerance is half an 8-bit step, since the colour stores its alpha as a byte.
        EXPECT_NEAR (glow.getColour (0).getFloatAlpha(), c.glowAlpha, 0.5f / 255.0f);
        EXPECT_EQ (glow.getColour (0).withAlpha ((juce::uint8) 255), juce::Colour (0xffe09840));
        EXPECT_EQ (glow.getColour (1), juce::Colour (0x00ff971c));
        // From the middle of the glow area (848 + 4.8, 341, 80 - 9.6, 16) to its right end.
        EXPECT_NEAR (glow.point1.x, 888.0f, 1.0e-3f);
        EXPECT_NEAR (glow.point1.y, 349.0f, 1.0e-3f);
        EXPECT_NEAR (glow.point2.x, 923.2f, 1.0e-3f);
        EXPECT_NEAR (glow.point2.y, 349.0f, 1.0e-3f);

        // The name is found by its text and a font 0.62 of the 18-pixel plate height.
        const auto name = record->findText ("Ostrel", TavrinEditor::panelFont (0.62f * 18.0f));
        ASSERT_GE (name, 0);
        EXPECT_EQ (record->calls[(size_t) name].fill.colour, c.text);

        // The mark is the fill path lying inside brandMarkRect as mapped onto this editor, and it
        // must share the text's colour.
        const auto markArea = editor.at (TavrinEditor::brandMarkRect).toFloat();
        const auto mark = std::find_if (record->calls.begin(), record->calls.end(), [&] (const auto& call)
                                        { return call.kind == Kind::fillPath && markArea.contains (call.bounds); });
        ASSERT_NE (mark, record->calls.end());
        EXPECT_EQ (mark->fill.colour, c.text);

        // The dark LED copy is drawn once in every case at 0.72 opacity; the red copy is layered
        // on only while flicker is above zero, with the flicker as its opacity.
        const auto dark = drawsOf (*record, A::brandLedOffScaled (editor));
        ASSERT_EQ (dark.size(), 1u);
        expectNear (dark[0].bounds, brandLed);
        EXPECT_FLOAT_EQ (dark[0].opacity, 0.72f);

        const auto red = drawsOf (*record, A::brandLedRedScaled (editor));
        if (c.flicker > 0.0f)
        {
            ASSERT_EQ (red.size(), 1u);
            expectNear (red[0].bounds, brandLed);
            EXPECT_FLOAT_EQ (red[0].opacity, c.flicker);
        }
        else
        {
            EXPECT_TRUE (red.empty());
        }

        // The last opacity set must be 1, so the LED fades do not carry over into later painting.
        const auto opacities = record->callsOf (Kind::setOpacity);
        ASSERT_FALSE (opacities.empty());
        EXPECT_EQ (opacities.back().opacity, 1.0f);
    }
}

TEST_F (BrandingPlate, ClipLedTurnsRedOnlyAboveOneThousandth)
{
    // 0.001 itself must draw no red while 0.0011 does, so the threshold is strictly greater than.
    for (const auto glow : { 0.0f, 0.001f, 0.0011f, 0.4f, 1.0f })
    {
        SCOPED_TRACE (glow);
        A::clipGlow (editor) = glow;
        const auto record = paintRegion (clipLed);

        // The lit image is drawn at full opacity for every glow value, with red only as an overlay
        // on it.
        const auto lit = drawsOf (*record, A::clipLedOnScaled (editor));
        ASSERT_EQ (lit.size(), 1u);
        expectNear (lit[0].bounds, clipLed.toFloat());
        EXPECT_EQ (lit[0].opacity, 1.0f);

        const auto red = drawsOf (*record, A::clipLedRedScaled (editor));
        if (glow > 0.001f)
        {
            ASSERT_EQ (red.size(), 1u);
            expectNear (red[0].bounds, clipLed.toFloat());
            EXPECT_FLOAT_EQ (red[0].opacity, glow);
            EXPECT_EQ (record->callsOf (Kind::setOpacity).back().opacity, 1.0f);
        }
        else
        {
            EXPECT_TRUE (red.empty());
        }
    }
}

TEST_F (BrandingPlate, RepaintOfOneLightDrawsNothingOfTheOther)
{
    // With both lights fully on, a repaint clipped to the clip LED may draw only shapes, text and
    // images that match that LED, and a repaint of the plate draws the brand LED but no clip LED.
    A::brandFlicker (editor) = 1.0f;
    A::clipGlow (editor) = 1.0f;

    const auto ledOnly = paintRegion (clipLed);
    for (const auto& call : ledOnly->calls)
        if (call.kind == Kind::fillPath || call.kind == Kind::fillRect || call.kind == Kind::glyph
            || call.kind == Kind::drawImage)
        {
            // Labels a failure with the call's index in the recording.
            SCOPED_TRACE ("call " + juce::String (&call - ledOnly->calls.data()));
            expectNear (call.bounds, clipLed.toFloat());
        }

    const auto plateOnly = paintRegion (plate);
    EXPECT_TRUE (drawsOf (*plateOnly, A::clipLedOnScaled (editor)).empty());
    EXPECT_FALSE (drawsOf (*plateOnly, A::brandLedOffScaled (editor)).empty());
}

TEST_F (BrandingPlate, LedsAreDrawnFromTheirArtworkScaledToTheirSize)
{
    // Each scaled copy must be exactly its LED's size, 9 x 9 for the brand LED and 23 x 22 for the
    // clip LED, and keep its source's colour at the centre.
    const struct { const char* what; const juce::Image& copy; juce::Colour colour; Rect led; } leds[] = {
        { "brand, dark", A::brandLedOffScaled (editor), juce::Colours::black, brandLed.toNearestInt() },
        { "brand, red", A::brandLedRedScaled (editor), juce::Colours::red, brandLed.toNearestInt() },
        { "clip, lit", A::clipLedOnScaled (editor), juce::Colours::orange, clipLed },
        { "clip, red", A::clipLedRedScaled (editor), juce::Colours::red, clipLed },
    };

    for (const auto& led : leds)
    {
        SCOPED_TRACE (led.what);
        EXPECT_EQ (led.copy.getBounds(), led.led.withZeroOrigin());
        EXPECT_EQ (led.copy.getPixelAt (led.led.getWidth() / 2, led.led.getHeight() / 2), led.colour);
    }
}

TEST (BrandingMark, IgnoresTheWidthOfItsArea)
{
    const juce::ScopedJuceInitialiser_GUI gui;  // a graphics context takes a font from the typeface cache
    // Returns the single fill path drawBrandMark records; an empty Call keeps the comparisons
    // running when the count is wrong.
    const auto markIn = [] (juce::Rectangle<float> area)
    {
        const auto drawn = record ({ 0, 0, 100, 100 }, [area] (juce::Graphics& g)
                                   { TavrinEditor::drawBrandMark (g, area, juce::Colours::gold); });
        const auto fills = drawn->callsOf (Kind::fillPath);
        EXPECT_EQ (fills.size(), 1u);
        return fills.empty() ? Call {} : fills.front();
    };

    const auto square = markIn ({ 0.0f, 0.0f, 18.0f, 18.0f });
    const auto wide = markIn ({ 0.0f, 0.0f, 40.0f, 18.0f });

    // An 18-high area yields the same path whether it is 18 or 40 wide, so the mark's size follows
    // the height alone and it starts at the area's left edge.
    EXPECT_TRUE (square.path == wide.path);
    EXPECT_EQ (square.fill.colour, juce::Colours::gold);
    // Half ring from x 0 to the centre line at 9, bar out to 9 + (0.33 + 0.51) x 9.
    EXPECT_NEAR (square.bounds.getX(), 0.0f, 1.0e-4f);
    EXPECT_NEAR (square.bounds.getY(), 0.0f, 1.0e-4f);
    EXPECT_NEAR (square.bounds.getRight(), 16.56f, 1.0e-4f);
    EXPECT_NEAR (square.bounds.getBottom(), 18.0f, 1.0e-4f);
}

TEST (BrandingCardBack, IsOpaqueArtworkWithTransparentCornersOutsideItsBorder)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    const auto back = TavrinEditor::makeCardBack();

    ASSERT_EQ (back.getWidth(), 256);
    ASSERT_EQ (back.getHeight(), 358);
    EXPECT_EQ (back.getFormat(), juce::Image::ARGB);

    // Outside the border (5, 5, 246, 348) with its corners of 21, less one pixel of anti-aliasing.
    juce::Path border;
    // Grown by one pixel, with corner radius 22, to allow for the anti-aliased edge; every pixel
    // centre outside it must be fully transparent.
    border.addRoundedRectangle (juce::Rectangle<float> (5.0f, 5.0f, 246.0f, 348.0f).expanded (1.0f), 22.0f);

    const juce::Image::BitmapData pixels (back, juce::Image::BitmapData::readOnly);
    int visibleOutside = 0;
    for (int y = 0; y < 358; ++y)
        for (int x = 0; x < 256; ++x)
            if (! border.contains ((float) x + 0.5f, (float) y + 0.5f) && pixels.getPixelColour (x, y).getAlpha() != 0)
                ++visibleOutside;
    EXPECT_EQ (visibleOutside, 0);

    struct Probe
    {
        int x, y;
        juce::uint32 colour;
        const char* what;
    };
    // Exact ARGB values at six points, so any change to the card back's colours or layout shows up
    // here.
    const Probe probes[] = {
        { 10, 179, 0xfff6e8ca, "cream border" },
        { 22, 179, 0xff55191a, "red field" },
        { 25, 100, 0xffc79d62, "gold frame" },
        { 120, 140, 0xff3a1011, "medallion" },
        { 32, 41, 0xffd6a577, "small mark's half ring" },
        { 104, 180, 0xfff4d9a5, "large mark's half ring" },
    };
    for (const auto& probe : probes)
        EXPECT_EQ (pixels.getPixelColour (probe.x, probe.y).getARGB(), probe.colour) << probe.what;
}
} // namespace
