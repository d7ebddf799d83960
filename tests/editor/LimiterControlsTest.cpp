/*
 * Checks how the limiter switch and the threshold fader draw, by painting each into a
 * RecordingContext and comparing the recorded paths, rectangles, images, gradients and glyphs with
 * expected figures. The switch fixture paints a 35 x 18 switch through paintButton, setting
 * pressFlash and onAmount directly to choose the state drawn. The fader fixture paints through
 * MetalLook::drawLinearSlider into a fixed area, and the cap follows the fader's shownValue. Two
 * further tests check that a notifying state change, including one sent by the host through an
 * editor, sets the switch's flash to 1.
 */
#include "EditorTestSupport.h"
#include "DrawingChecks.h"
#include "RecordingContext.h"

#include <vector>

namespace
{
using Kind = RecordingContext::Kind;
using Rect = juce::Rectangle<float>;
using Point = juce::Point<float>;

// Returns the expected colour a fraction amount of the way from `from` to `to`, by the framework's
// own interpolation: 0 gives `from` and 1 gives `to`.
juce::Colour between (juce::uint32 from, juce::uint32 to, float amount)
{
    return juce::Colour (from).interpolatedWith (juce::Colour (to), amount);
}

//==============================================================================
/** A 35 x 18 switch, the size the full edition gives it at 1200 x 400. */
class LimiterControlsSwitch : public ::testing::Test
{
protected:
    // The switch's figures follow its size, so every expectation below assumes 35 x 18.
    LimiterControlsSwitch() { limiterSwitch.setSize (35, 18); }

    // The 100 x 100 clip covers the whole switch.
    RecordingContext draw (bool highlighted, bool down)
    {
        RecordingContext recorder ({ 0, 0, 100, 100 });
        juce::Graphics g (recorder);
        limiterSwitch.paintButton (g, highlighted, down);
        return recorder;
    }

    // Body, face, rim, LED glow and LED dot, in that order.
    static std::vector<RecordingContext::Call> shapes (const RecordingContext& recorder)
    {
        // EXPECT rather than ASSERT lets the test go on. The resize then pads or trims the list to
        // five, so indexing 0 to 4 stays in range even when the count is wrong.
        auto paths = recorder.callsOf (Kind::fillPath);
        EXPECT_EQ (paths.size(), 5u);
        paths.resize (5);
        return paths;
    }

    // Declared before the switch, so the framework is set up before the switch is built and shut
    // down only after the switch is destroyed.
    juce::ScopedJuceInitialiser_GUI gui;
    TavrinEditor::LimiterSwitch limiterSwitch;
    // The body's expected bounds: the 35 x 18 switch inset by 0.7 on each side, so 35 − 1.4 = 33.6
    // and 18 − 1.4 = 16.6.
    const Rect outer { 0.7f, 0.7f, 33.6f, 16.6f };
};
} // namespace

TEST_F (LimiterControlsSwitch, TheFaceShrinksAndSinksWhileHeldOrJustClicked)
{
    // Up with no flash, the face sits 1.5 inside the body. Held, it sits 1.725 inside and 0.54
    // lower, and a 0.2 flash while held changes neither. A full flash gives 2.0 and 1.2 whether
    // the switch is held or not.
    const struct { float flash; bool down; float inset, drop; } cases[] = {
        { 0.0f, false, 1.5f, 0.0f },
        { 0.0f, true, 1.725f, 0.54f },
        { 0.2f, true, 1.725f, 0.54f },
        { 1.0f, false, 2.0f, 1.2f },
        { 1.0f, true, 2.0f, 1.2f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.flash) + (c.down ? " down" : " up"));
        limiterSwitch.pressFlash = c.flash;
        const auto paths = shapes (draw (false, c.down));
        // Up with no flash, this is (2.2, 2.2, 30.6, 13.6).
        const auto face = outer.reduced (c.inset).translated (0.0f, c.drop);

        expectRectNear (paths[0].bounds, outer);
        EXPECT_EQ (paths[0].fill.colour, juce::Colour (0xff20140c));
        expectRectNear (paths[1].bounds, face);
        ASSERT_TRUE (paths[1].fill.isGradient());
        // The face's gradient runs from its top edge to its bottom edge, so it moves as the face
        // sinks.
        EXPECT_NEAR (paths[1].fill.gradient->point1.y, face.getY(), 1.0e-4f);
        EXPECT_NEAR (paths[1].fill.gradient->point2.y, face.getBottom(), 1.0e-4f);
        EXPECT_EQ (paths[1].fill.gradient->getColour (1), juce::Colour (0xff25211e));

        // The LED sits at 17 % of the face's width, on its middle line.
        const Point led (face.getX() + 0.17f * face.getWidth(), face.getCentreY());
        // For the resting face the LED centre is (2.2 + 0.17 × 30.6, 2.2 + 6.8) = (7.402, 9.0).
        // The glow is 9.6 across and the dot 3.2.
        expectRectNear (paths[3].bounds, Rect (9.6f, 9.6f).withCentre (led));
        expectRectNear (paths[4].bounds, Rect (3.2f, 3.2f).withCentre (led));
        // The glow's gradient reaches from the LED centre to a point 4.8 to its right, half the
        // glow's width.
        expectPointNear (paths[3].fill.gradient->point1, led);
        expectPointNear (paths[3].fill.gradient->point2, led + Point (4.8f, 0.0f));
    }
}

TEST_F (LimiterControlsSwitch, TheRimThickensWhileTheMouseIsOver)
{
    const auto face = outer.reduced (1.5f);

    for (const bool highlighted : { false, true })
    {
        SCOPED_TRACE (highlighted);
        // A stroke spreads half its thickness on each side of its line. The rim's bounds are
        // therefore the face reduced by 0.35, then grown by 0.275 when not highlighted or by 0.45
        // when highlighted.
        const auto thickness = highlighted ? 0.9f : 0.55f;
        const auto rim = shapes (draw (highlighted, false))[2];
        expectRectNear (rim.bounds, face.reduced (0.35f).expanded (thickness / 2.0f));
    }
}

TEST_F (LimiterControlsSwitch, ColoursFollowOnAmount)
{
    for (const float on : { 0.0f, 0.5f, 1.0f })
    {
        SCOPED_TRACE (on);
        limiterSwitch.onAmount = on;
        const auto recorder = draw (false, false);
        const auto paths = shapes (recorder);

        // The face's top colour, the rim and the LED dot each fade between their off and lit
        // colours as onAmount goes from 0 to 1, and are checked at both ends and the middle.
        EXPECT_EQ (paths[1].fill.gradient->getColour (0), between (0xff544a3f, 0xff98704a, on));
        EXPECT_EQ (paths[2].fill.colour, between (0xff817266, 0xffffc270, on));
        ASSERT_TRUE (paths[3].fill.isGradient());
        EXPECT_TRUE (paths[3].fill.gradient->isRadial);
        // The glow's centre colour is checked with 0.55 × onAmount as the figure, so it reaches
        // 0.55 when fully on. Its edge colour is fully transparent whatever the amount.
        expectColourNear (paths[3].fill.gradient->getColour (0), juce::Colour (0xffffbb55), 0.55f * on);
        EXPECT_EQ (paths[3].fill.gradient->getColour (1), juce::Colour (0x00ff9f35));
        EXPECT_EQ (paths[4].fill.colour, between (0xff645342, 0xffffd484, on));

        const auto glyphs = recorder.callsOf (Kind::glyph);
        ASSERT_FALSE (glyphs.empty());
        // Only the first glyph's colour is checked, against the same kind of fade.
        EXPECT_EQ (glyphs.front().fill.colour, between (0xffc8beb1, 0xffffe0a4, on));
    }

    // The ends of the fades, as named colours.
    limiterSwitch.onAmount = 1.0f;
    const auto lit = shapes (draw (false, false));
    EXPECT_EQ (lit[1].fill.gradient->getColour (0), juce::Colour (0xff98704a));
    EXPECT_EQ (lit[2].fill.colour, juce::Colour (0xffffc270));
    EXPECT_EQ (lit[4].fill.colour, juce::Colour (0xffffd484));
}

TEST_F (LimiterControlsSwitch, TheWordFollowsTheStateAtOnceInThePanelFont)
{
    const auto face = outer.reduced (1.5f);
    // At rest the face is 13.6 high, so the font is 0.66 × 13.6 = 8.976 high, and the text space
    // starts at 2.2 + 0.18 × 30.6 = 7.708.
    const auto font = TavrinEditor::panelFont (0.66f * face.getHeight());
    const auto textLeft = face.getX() + 0.18f * face.getWidth();

    for (const bool state : { true, false })
    {
        const juce::String word = state ? "ON" : "OFF";
        SCOPED_TRACE (word);
        limiterSwitch.setToggleState (state, juce::dontSendNotification);
        limiterSwitch.onAmount = state ? 0.02f : 0.98f;  // the colours have barely begun to fade

        const auto recorder = draw (false, false);
        const auto at = recorder.findText (word, font);
        ASSERT_GE (at, 0);
        // One glyph per letter means the switch draws only the current word: 2 glyphs for ON and 3
        // for OFF.
        EXPECT_EQ (recorder.callsOf (Kind::glyph).size(), (size_t) word.length());

        const auto& first = recorder.calls[(size_t) at];
        EXPECT_FLOAT_EQ (first.font.getHeight(), font.getHeight());
        EXPECT_EQ (first.font.getTypefacePtr().get(), font.getTypefacePtr().get());
        // The word is centred in the space from textLeft to the face's right edge at 32.8.
        EXPECT_NEAR (first.bounds.getX(),
                     textLeft + (face.getRight() - textLeft - font.getStringWidthFloat (word)) / 2.0f, 0.01f);
    }
}

TEST_F (LimiterControlsSwitch, AStateChangeWithANotificationFlashesTheSwitch)
{
    // Only a change that sends a notification flashes; this silent change to on leaves pressFlash
    // at 0.
    limiterSwitch.setToggleState (true, juce::dontSendNotification);
    EXPECT_FLOAT_EQ (limiterSwitch.pressFlash, 0.0f);

    limiterSwitch.setToggleState (false, juce::sendNotificationSync);
    EXPECT_FLOAT_EQ (limiterSwitch.pressFlash, 1.0f);
}

TEST (LimiterControlsSwitchInEditor, FlashesWhenOpenedSwitchedOnAndOnAChangeFromTheHost)
{
    // -1 builds the full edition.
    EditorOnProcessor host { -1 };
    auto& limiterSwitch = TavrinEditorTestAccess::limiterSwitch (*host.editor);
    EXPECT_FLOAT_EQ (limiterSwitch.pressFlash, 0.0f);  // opened with the limiter off

    // A parameter change from the host reaches the switch, which both follows it and flashes.
    host.set ("limiter_enabled", 1.0f);
    EXPECT_TRUE (limiterSwitch.getToggleState());
    EXPECT_FLOAT_EQ (limiterSwitch.pressFlash, 1.0f);

    // The old editor is destroyed first, and the new one is built on the same processor with the
    // limiter still enabled.
    host.editor.reset();
    host.editor = std::make_unique<TavrinEditor> (host.processor, host.processor.parameters,
                                                  host.processor.limiterReduction, host.processor.motion, -1);
    // A switch opened in the on state starts with a full flash.
    EXPECT_FLOAT_EQ (TavrinEditorTestAccess::limiterSwitch (*host.editor).pressFlash, 1.0f);
}

//==============================================================================
namespace
{
/** A threshold fader with a plain 45 x 44 cap, drawn into the area (5, 10, 52, 128). */
class LimiterControlsFader : public ::testing::Test
{
protected:
    LimiterControlsFader()
    {
        // The cap is a blank 45 x 44 image, enough for its image calls to be recorded. The fader
        // spans -30 to 0 in 52 x 148 bounds.
        look.faderCap = juce::Image (juce::Image::ARGB, 45, 44, true);
        fader.setSliderStyle (juce::Slider::LinearVertical);
        fader.setTextBoxStyle (juce::Slider::TextBoxBelow, false, 48, 17);
        fader.setRange (-30.0, 0.0, 0.01);
        fader.setBounds (0, 0, 52, 148);
        fader.setValue (0.0);
        // shownValue is set apart from the slider's value of 0, so the checks can tell which of
        // the two the drawing follows.
        fader.shownValue = -12.0f;
    }

    // The slider-position arguments are passed as 0, so any position seen in the drawing comes
    // from the fader itself.
    RecordingContext draw (int height = 128)
    {
        RecordingContext recorder ({ 0, 0, 200, 200 });
        juce::Graphics g (recorder);
        look.drawLinearSlider (g, 5, 10, 52, height, 0.0f, 0.0f, 0.0f, juce::Slider::LinearVertical, fader);
        return recorder;
    }

    // The pixel y of shownValue by the slider's own mapping, which uses the fader's 52 x 148
    // bounds and its text box rather than the area draw() is given.
    float pos() const { return fader.getPositionOfValue (fader.shownValue); }

    juce::ScopedJuceInitialiser_GUI gui;
    TavrinEditor::MetalLook look;
    TavrinEditor::Fader fader;

    // 5 + 0.46 × 52 = 28.92: the area's left edge plus 0.46 of its width.
    static constexpr float centreX = 5.0f + 0.46f * 52.0f;
    // The track's bottom is the area's top 10 plus its default height 128, less 3. With a 40-high
    // area the same rule gives 47.
    static constexpr float trackBottom = 13.0f + 122.0f;
};

// Picks the track out from the other recorded paths by its gradient's first colour.
bool isTrack (const RecordingContext::Call& c)
{
    return c.fill.isGradient() && c.fill.gradient->getColour (0) == juce::Colour (0xff100b08);
}
} // namespace

TEST_F (LimiterControlsFader, TrackAndScaleSitLeftOfAndBesideTheCentreLine)
{
    const auto recorder = draw();
    const auto track = recorder.callsOf (Kind::fillPath).front();
    ASSERT_TRUE (isTrack (track));
    // The track's 10.4-wide gradient band plus half a pixel on every side. This gives x from 28.92
    // − 5.7 = 23.22, 11.4 wide, and y from 12.5 over 123, which is the 13 to 135 span widened by
    // 0.5 at each end.
    expectRectNear (track.bounds, { centreX - 5.2f - 0.5f, 12.5f, 11.4f, 123.0f });
    EXPECT_FALSE (track.fill.gradient->isRadial);
    EXPECT_EQ (track.fill.gradient->getColour (1), juce::Colour (0xff39271a));
    expectPointNear (track.fill.gradient->point1, { centreX - 5.2f, 0.0f });
    expectPointNear (track.fill.gradient->point2, { centreX + 5.2f, 0.0f });

    const auto rects = recorder.callsOf (Kind::fillRect);
    ASSERT_GE (rects.size(), 11u);
    // rects[0] is the glow, so the ten scale lines start at index 1. They spread from 13 to 135,
    // about 122 / 9 ≈ 13.56 apart, rounded to whole pixels. Each is 1 high and 0.12 × 52 = 6.24
    // wide, and starts 0.19 × 52 = 9.88 right of the centre line.
    const int rows[10] = { 13, 27, 40, 54, 67, 81, 94, 108, 121, 135 };
    for (size_t i = 0; i < 10; ++i)
    {
        SCOPED_TRACE (i);
        const auto& line = rects[1 + i];
        expectRectNear (line.bounds, { centreX + 0.19f * 52.0f, (float) rows[i], 0.12f * 52.0f, 1.0f });
        EXPECT_EQ (line.fill.colour, juce::Colour (0xff89684b));
    }
}

TEST_F (LimiterControlsFader, AnAreaFivePixelsHighHasAnEmptyTrackButAllTenScaleLines)
{
    // With a 5-high area the track would end at 10 + 5 − 3 = 12, above its top at 13. Its path
    // therefore has no height, and the scale lines run back from 13 to 12.
    const auto recorder = draw (5);

    for (const auto& path : recorder.callsOf (Kind::fillPath))
        if (isTrack (path))
        {
            EXPECT_FLOAT_EQ (path.bounds.getHeight(), 0.0f);
        }

    const auto rects = recorder.callsOf (Kind::fillRect);
    ASSERT_GE (rects.size(), 11u);
    const int rows[10] = { 13, 13, 13, 13, 13, 12, 12, 12, 12, 12 };
    for (size_t i = 0; i < 10; ++i)
        EXPECT_FLOAT_EQ (rects[1 + i].bounds.getY(), (float) rows[i]) << i;
}

TEST_F (LimiterControlsFader, TheLimiterLightsTheGlowAndClearsTheCapsTint)
{
    for (const float active : { 0.0f, 0.5f, 1.0f })
    {
        SCOPED_TRACE (active);
        look.activeAmount = active;
        const auto recorder = draw();

        const auto glow = recorder.callsOf (Kind::fillRect).front();
        // The glow runs 1.6 wide on the centre line, from the thumb down to the track's bottom at
        // 135.
        expectRectNear (glow.bounds, { centreX - 0.8f, pos(), 1.6f, trackBottom - pos() });
        ASSERT_TRUE (glow.fill.isGradient());
        expectColourNear (glow.fill.gradient->getColour (0), juce::Colour (0xffffce72), active);
        EXPECT_EQ (glow.fill.gradient->getColour (1), juce::Colour (0x00ff8c23));
        expectPointNear (glow.fill.gradient->point1, { centreX, pos() });
        expectPointNear (glow.fill.gradient->point2, { centreX, trackBottom });

        const auto tints = recorder.callsOf (Kind::clipImage);
        // The cap's tint is checked with 0.54 × (1 − activeAmount) as the figure, so it is 0.27 at
        // 0.5 and is left out entirely at 1.
        ASSERT_EQ (tints.size(), active < 1.0f ? 1u : 0u);
        if (! tints.empty())
        {
            EXPECT_EQ (tints[0].image, look.faderCap);
            expectColourNear (tints[0].fill.colour, juce::Colour (0xff302c29), 0.54f * (1.0f - active));
        }
    }
}

TEST_F (LimiterControlsFader, TheGlowHasNoHeightWhenTheThumbIsAtOrBelowTheTracksBottom)
{
    // -30 is the fader's minimum, the lowest thumb position.
    fader.shownValue = -30.0f;
    look.activeAmount = 1.0f;
    const auto recorder = draw (40);  // track bottom at 47, far above the thumb
    ASSERT_GT (pos(), 47.0f);
    // With the thumb below the track's bottom, the glow's height comes out as 0 rather than
    // negative.
    EXPECT_FLOAT_EQ (recorder.callsOf (Kind::fillRect).front().bounds.getHeight(), 0.0f);
}

TEST_F (LimiterControlsFader, TheCapAndItsShadowAreDrawnAtTheShownValueNotTheSlidersValue)
{
    const auto recorder = draw();
    const float w = 52.0f;

    const auto images = recorder.callsOf (Kind::drawImage);
    ASSERT_EQ (images.size(), 1u);
    // One image call draws the cap at high resampling quality: 0.5 × 52 = 26 wide and 0.39 × 52 =
    // 20.28 high, centred on (28.92, pos()).
    EXPECT_EQ (images[0].image, look.faderCap);
    EXPECT_EQ (images[0].quality, juce::Graphics::highResamplingQuality);
    expectRectNear (images[0].bounds, { centreX - 0.25f * w, pos() - 0.195f * w, 0.5f * w, 0.39f * w });

    const auto shadow = recorder.callsOf (Kind::fillPath).back();
    // The shadow is the last path drawn. It is 0.58 × 52 = 30.16 wide and 0.47 × 52 = 24.44 high
    // and starts 0.175 × 52 = 9.1 above pos(), so it reaches further below the cap than above it.
    const Rect expected (centreX - 0.29f * w, pos() - 0.175f * w, 0.58f * w, 0.47f * w);
    expectRectNear (shadow.bounds, expected);
    ASSERT_TRUE (shadow.fill.isGradient());
    EXPECT_TRUE (shadow.fill.gradient->isRadial);
    EXPECT_EQ (shadow.fill.gradient->getColour (0), juce::Colour (0x98000000));
    EXPECT_EQ (shadow.fill.gradient->getColour (1), juce::Colours::transparentBlack);
    expectPointNear (shadow.fill.gradient->point1, expected.getCentre());
    expectPointNear (shadow.fill.gradient->point2, { expected.getCentreX(), expected.getBottom() });
}
