/*
 * Checks MetalLook's drawing of dials and marked value labels, the Dial's tracking of its current
 * text box, and the embedded panel font. The drawing tests paint into a RecordingContext and
 * compare the recorded calls. The dial fixture uses a 100 x 90 knob area at (10, 20) swept from
 * 1.2π to 2.8π. Label tests choose between the embossed three-layer drawing and the framework's
 * own by the "tavrin-percent" property and by whether the label is being edited. The font tests
 * compare glyph outlines and advances with the embedded font file, and check that a font outlives
 * a framework shutdown.
 */
#include <gtest/gtest.h>

#include "DrawingChecks.h"
#include "RecordingContext.h"
#include "RepaintRecorder.h"
#include "editor/TavrinEditor.h"

#include <TavrinFonts.h>

#include <cmath>
#include <optional>
#include <vector>

namespace
{
using Kind = RecordingContext::Kind;
using Rect = juce::Rectangle<float>;
using Point = juce::Point<float>;

constexpr float pi = juce::MathConstants<float>::pi;
// Angles are radians measured clockwise from straight up, as pointAt reads them. 1.2π points lower
// left and 2.8π, 0.8π past a full turn, points lower right, giving a sweep of 1.6π.
constexpr float startAngle = 1.2f * pi;
constexpr float endAngle = 2.8f * pi;

// Screen y grows downward, so subtracting the cosine puts angle 0 straight up. For example, angle
// π/2 at distance 10 from (60, 65) gives (70, 65).
Point pointAt (Point centre, float angle, float distance)
{
    return { centre.x + distance * std::sin (angle), centre.y - distance * std::cos (angle) };
}

/** A straight line drawn with a thickness: its two ends and its thickness, read back from the
    quadrilateral the framework fills for it. */
struct DrawnLine
{
    Point start, end;
    float thickness;
};

// Takes the first two corners, moved by the call's transform, as one end and the last two as the
// other. A path without exactly four corners yields a zeroed DrawnLine, whose checks then fail
// instead of reading past the list.
DrawnLine drawnLine (const RecordingContext::Call& call)
{
    std::vector<Point> corners;
    for (juce::Path::Iterator it (call.path); it.next();)
        if (it.elementType != juce::Path::Iterator::closePath)
            corners.push_back (Point (it.x1, it.y1).transformedBy (call.transform));

    if (corners.size() != 4)
        return {};

    return { (corners[0] + corners[1]) / 2.0f, (corners[2] + corners[3]) / 2.0f, corners[0].getDistanceFrom (corners[1]) };
}

class MetalLookDial : public ::testing::Test
{
protected:
    MetalLookDial()
    {
        dial.knob = juce::Image (juce::Image::ARGB, 64, 64, true);
        // The knob area's centre is (60, 65), and its width of 100 is the w the tests scale by.
        dial.knobArea = { 10.0f, 20.0f, 100.0f, 90.0f };
    }

    RecordingContext draw (juce::Rectangle<int> region = { 0, 0, 300, 300 })
    {
        RecordingContext recorder (region);
        juce::Graphics g (recorder);
        // The 0.9 slider position is not what turns the pointer;
        // PointerAndKnurlTurnWithTheShownProportion shows that shownProportion does.
        look.drawRotarySlider (g, 0, 0, 300, 300, 0.9f, startAngle, endAngle, dial);
        return recorder;
    }

    juce::ScopedJuceInitialiser_GUI gui;
    TavrinEditor::MetalLook look;
    TavrinEditor::Dial dial;
};
} // namespace

TEST_F (MetalLookDial, TheKnobShrinksAndSinksAndItsShadowLightensAndRisesWhenPressed)
{
    // The shadow's strength falls from 0.66 to 0.44 across a full flash, 0.55 at half. The knob's
    // offsets scale the same way: 1.65 per side and 3.36 down at 0.5.
    const struct { float flash; Rect knob; float shadowAlpha; } cases[] = {
        { 0.0f, { 10.0f, 20.0f, 100.0f, 90.0f }, 0.66f },
        // 0.033 * 100 per side, 0.038 * 90 further down
        { 1.0f, { 13.3f, 26.72f, 93.4f, 83.4f }, 0.44f },
        { 0.5f, { 11.65f, 23.36f, 96.7f, 86.7f }, 0.55f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.flash);
        dial.pressFlash = c.flash;
        const auto recorder = draw();
        const auto k = c.knob;
        const auto w = k.getWidth();

        const auto images = recorder.callsOf (Kind::drawImage);
        ASSERT_EQ (images.size(), 1u);
        // The artwork reaches 0.049 × width beyond the knob on each side. At rest that is 4.9,
        // giving (5.1, 15.1, 109.8, 99.8).
        expectRectNear (images[0].bounds, k.expanded (0.049f * w));
        EXPECT_EQ (images[0].quality, juce::Graphics::highResamplingQuality);
        EXPECT_TRUE (recorder.callsOf (Kind::clipImage).empty());  // no grey overlay while enabled

        // The shadow: 0.075 w' wider on each side, 0.035 w' f above the knob, 0.15 w' below it.
        const auto shadow = recorder.callsOf (Kind::fillPath).front();
        const Rect expected (k.getX() - 0.075f * w, k.getY() - 0.035f * c.flash * w, 1.15f * w, k.getHeight() + 0.15f * w);
        expectRectNear (shadow.bounds, expected);
        ASSERT_TRUE (shadow.fill.isGradient());
        const auto& gradient = *shadow.fill.gradient;
        EXPECT_TRUE (gradient.isRadial);
        expectColourNear (gradient.getColour (0), juce::Colours::black, c.shadowAlpha);
        EXPECT_EQ (gradient.getColour (1), juce::Colours::transparentBlack);
        // The radial gradient runs from the shadow's centre to the middle of its bottom edge.
        expectPointNear (gradient.point1, expected.getCentre());
        expectPointNear (gradient.point2, { expected.getCentreX(), expected.getBottom() });
    }
}

// The artwork reaches 4.9 above the knob (to 15.1); the shadow 7.5 to either side (2.5 to 117.5)
// and 15 below it (to 125).
TEST_F (MetalLookDial, ARepaintThatMissesTheArtworkAndItsShadowDrawsNothing)
{
    // Each region edge sits just inside or just outside those extents. A strip ending at 15 misses
    // the artwork's top at 15.1, while one ending at 16 reaches it. A region from 124 still meets
    // the shadow's bottom at 125, but one from 125 does not. From x 117 it meets the shadow's
    // right edge at 117.5; from 118 it does not. The image and the paths are drawn or skipped
    // together.
    const struct { juce::Rectangle<int> region; bool drawn; } cases[] = {
        { { 0, 0, 300, 15 }, false },
        { { 0, 0, 300, 16 }, true },
        { { 0, 124, 300, 20 }, true },
        { { 0, 125, 300, 20 }, false },
        { { 117, 0, 50, 300 }, true },
        { { 118, 0, 50, 300 }, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.region.toString());
        const auto recorder = draw (c.region);
        EXPECT_EQ (recorder.callsOf (Kind::drawImage).size(), c.drawn ? 1u : 0u);
        EXPECT_EQ (recorder.callsOf (Kind::fillPath).empty(), ! c.drawn);
    }
}

TEST_F (MetalLookDial, ASwitchedOffSectionIsTintedGreyAndItsPointerStartsGrey)
{
    // The grey overlay is drawn for any enabledAmount below 1, even 0.999, with 0.62 × (1 −
    // enabledAmount) as its figure. The pointer's inner colour fades toward 0xff857e76 by the same
    // 1 − enabledAmount.
    const struct { float enabled; bool overlay; juce::uint32 pointerInner; } cases[] = {
        { 0.0f, true, 0xff857e76 },
        { 0.5f, true, juce::Colour (0xffbfa78e).interpolatedWith (juce::Colour (0xff857e76), 0.5f).getARGB() },
        { 0.999f, true, juce::Colour (0xffbfa78e).interpolatedWith (juce::Colour (0xff857e76), 0.001f).getARGB() },
        { 1.0f, false, 0xffbfa78e },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.enabled);
        dial.enabledAmount = c.enabled;
        const auto recorder = draw();

        const auto overlays = recorder.callsOf (Kind::clipImage);
        ASSERT_EQ (overlays.size(), c.overlay ? 1u : 0u);
        if (c.overlay)
        {
            // The overlay clips the knob image itself over the same bounds as the artwork.
            EXPECT_EQ (overlays[0].image, dial.knob);
            expectRectNear (overlays[0].bounds, dial.knobArea.expanded (0.049f * 100.0f));
            ASSERT_TRUE (overlays[0].fill.isColour());
            expectColourNear (overlays[0].fill.colour, juce::Colour (0xff777777), 0.62f * (1.0f - c.enabled));
        }

        // The pointer's face is the last path drawn.
        const auto pointer = recorder.callsOf (Kind::fillPath).back();
        ASSERT_TRUE (pointer.fill.isGradient());
        EXPECT_EQ (pointer.fill.gradient->getColour (0), juce::Colour (c.pointerInner));
        EXPECT_EQ (pointer.fill.gradient->getColour (1), juce::Colour (0xffffecd1));
    }
}

TEST_F (MetalLookDial, PointerAndKnurlTurnWithTheShownProportion)
{
    // The angle is 1.2π + proportion × 1.6π, so 0.5 gives 2π.
    const struct { float proportion, angle; } cases[] = {
        { 0.0f, 1.2f * pi },  // lower left
        { 0.5f, 2.0f * pi },  // straight up
        { 1.0f, 2.8f * pi },  // lower right
    };

    // The value the slider holds does not matter, only the dial's smoothed proportion.
    dial.setValue (dial.getMaximum());

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.proportion);
        dial.shownProportion = c.proportion;
        const auto recorder = draw();
        const auto paths = recorder.callsOf (Kind::fillPath);
        ASSERT_EQ (paths.size(), 1u + 28u + 2u);  // shadow, knurl, pointer outline and face

        const Point centre (60.0f, 65.0f);
        const float w = 100.0f;

        for (size_t i = 0; i < 28; ++i)
        {
            SCOPED_TRACE (i);
            // The 28 ticks are spaced 2π / 28 apart, the first on the pointer's angle. Each runs
            // from 43.9 to 48 out from the centre.
            const auto tickAngle = c.angle + (float) i * 2.0f * pi / 28.0f;
            const auto tick = drawnLine (paths[1 + i]);
            expectPointNear (tick.start, pointAt (centre, tickAngle, 0.439f * w));
            expectPointNear (tick.end, pointAt (centre, tickAngle, 0.48f * w));
            ASSERT_TRUE (paths[1 + i].fill.isColour());
            // Tick shading follows each tick's angle through a cosine, so ticks on opposite sides
            // differ. Its figure ranges from 0.53 × 0.21 to 0.53 × 0.83.
            expectColourNear (paths[1 + i].fill.colour, juce::Colour (0xff24170e),
                              0.53f * (0.52f + 0.31f * std::cos (tickAngle - 5.64f)));
        }

        const auto& outline = paths[29];
        ASSERT_TRUE (outline.fill.isColour());
        EXPECT_EQ (outline.fill.colour, juce::Colour (0xff160e08));

        const auto& face = paths[30];
        ASSERT_TRUE (face.fill.isGradient());
        // The face's gradient runs along the pointer, from 18 out to 34.5 out at w = 100.
        expectPointNear (face.fill.gradient->point1, pointAt (centre, c.angle, 0.18f * w));
        expectPointNear (face.fill.gradient->point2, pointAt (centre, c.angle, 0.345f * w));

        // The outline's 6.2 and the face's 3.2 are their stroke thicknesses. Both span the pointer
        // from 18 to 34.5 above the centre, 16.5 long, plus one cap radius at each end.
        if (c.proportion == 0.5f)
        {
            // Pointing straight up, the strokes' widths show across, their round caps along.
            expectRectNear (outline.bounds, { 60.0f - 3.1f, 65.0f - 34.5f - 3.1f, 6.2f, 16.5f + 6.2f }, 0.02f);
            expectRectNear (face.bounds, { 60.0f - 1.6f, 65.0f - 34.5f - 1.6f, 3.2f, 16.5f + 3.2f }, 0.02f);
        }
    }
}

TEST_F (MetalLookDial, KnurlTicksKeepAThicknessFloorOnSmallKnobs)
{
    // 0.012 × width gives 1.2 at 100 and 0.48 at 40. At 20 it would give 0.24, but the thickness
    // stays at 0.48.
    const struct { float width, thickness; } cases[] = { { 100.0f, 1.2f }, { 40.0f, 0.48f }, { 20.0f, 0.48f } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.width);
        dial.knobArea = { 0.0f, 0.0f, c.width, c.width };
        const auto paths = draw().callsOf (Kind::fillPath);
        // 31 paths: the shadow, the 28 ticks, and the pointer's outline and face.
        ASSERT_EQ (paths.size(), 31u);
        for (size_t i = 1; i <= 28; ++i)
            EXPECT_NEAR (drawnLine (paths[i]).thickness, c.thickness, 1.0e-4f) << i;
    }
}

//==============================================================================
namespace
{
class MetalLookLabel : public ::testing::Test
{
protected:
    MetalLookLabel()
    {
        label.setSize (62, 19);
        label.setText ("42 %", juce::dontSendNotification);
        label.setFont (TavrinEditor::panelFont (14.0f));
        // Distinct text and background colours let the tests tell the framework's drawing from the
        // embossed one.
        label.setColour (juce::Label::textColourId, juce::Colour (0xff123456));
        label.setColour (juce::Label::backgroundColourId, juce::Colour (0xff654321));
    }

    RecordingContext draw()
    {
        RecordingContext recorder ({ 0, 0, 100, 100 });
        juce::Graphics g (recorder);
        look.drawLabel (g, label);
        return recorder;
    }

    juce::ScopedJuceInitialiser_GUI gui;
    TavrinEditor::MetalLook look;
    juce::Label label;
};
} // namespace

TEST_F (MetalLookLabel, AMarkedLabelIsEmbossedInThreeLayersWhateverTheMarksValue)
{
    for (const bool mark : { true, false })
    {
        SCOPED_TRACE (mark);
        // Only the property's presence counts, so a value of false still embosses.
        label.getProperties().set ("tavrin-percent", mark);
        const auto recorder = draw();
        const auto& calls = recorder.calls;

        // The text must be drawn exactly three times, shadow then highlight then face, each found
        // after the one before, and never a fourth time.
        const auto shadow = recorder.findText ("42 %", label.getFont());
        const auto highlight = recorder.findText ("42 %", label.getFont(), shadow + 1);
        const auto face = recorder.findText ("42 %", label.getFont(), highlight + 1);
        ASSERT_GE (shadow, 0);
        ASSERT_GT (highlight, shadow);
        ASSERT_GT (face, highlight);
        EXPECT_EQ (recorder.findText ("42 %", label.getFont(), face + 1), -1);

        // Nothing but the text: no background, no outline, not the label's colours.
        EXPECT_TRUE (recorder.callsOf (Kind::fillRect).empty());
        EXPECT_TRUE (recorder.callsOf (Kind::fillPath).empty());

        // Shadow and highlight are single colours, checked with 0.85 and 0.3 as their figures. The
        // face has a vertical gradient from y 2 to 17, two pixels inside the 19-pixel height.
        expectColourNear (calls[(size_t) shadow].fill.colour, juce::Colour (0xff180f09), 0.85f);
        expectColourNear (calls[(size_t) highlight].fill.colour, juce::Colour (0xffbc9565), 0.3f);
        ASSERT_TRUE (calls[(size_t) face].fill.isGradient());
        const auto& gradient = *calls[(size_t) face].fill.gradient;
        EXPECT_FALSE (gradient.isRadial);
        EXPECT_EQ (gradient.getColour (0), juce::Colour (0xffffe7bb));
        EXPECT_EQ (gradient.getColour (1), juce::Colour (0xffc49e6d));
        expectPointNear (gradient.point1, { 0.0f, 2.0f });
        expectPointNear (gradient.point2, { 0.0f, 17.0f });

        // Centred in the label less a pixel on each side; shadow a pixel down, highlight a pixel up.
        const auto faceGlyph = calls[(size_t) face].bounds.getPosition();
        // 1 + (60 − text width) / 2 centres the text in the 60 pixels left after the margins.
        EXPECT_NEAR (faceGlyph.x, 1.0f + (60.0f - label.getFont().getStringWidthFloat ("42 %")) / 2.0f, 0.01f);
        expectPointNear (calls[(size_t) shadow].bounds.getPosition(), faceGlyph + Point (0.0f, 1.0f));
        expectPointNear (calls[(size_t) highlight].bounds.getPosition(), faceGlyph + Point (0.0f, -1.0f));
    }
}

TEST_F (MetalLookLabel, UnmarkedOrEditedLabelsAreDrawnByTheFramework)
{
    {
        SCOPED_TRACE ("unmarked");
        const auto recorder = draw();
        // An unmarked label is drawn by the framework: the text in the label's own text colour,
        // with the background filled.
        const auto text = recorder.findText ("42 %", label.getFont());
        ASSERT_GE (text, 0);
        EXPECT_EQ (recorder.calls[(size_t) text].fill.colour, juce::Colour (0xff123456));
        ASSERT_FALSE (recorder.callsOf (Kind::fillRect).empty());
        EXPECT_EQ (recorder.callsOf (Kind::fillRect).front().fill.colour, juce::Colour (0xff654321));
    }
    {
        SCOPED_TRACE ("marked, being edited");
        label.getProperties().set ("tavrin-percent", true);
        const RepaintRecorder window (label);  // the text editor takes the keyboard focus, so on screen
        label.showEditor();
        // Being edited overrides the mark.
        ASSERT_TRUE (label.isBeingEdited());
        const auto recorder = draw();
        EXPECT_TRUE (recorder.callsOf (Kind::glyph).empty());  // the editor shows the text
        // The background is still filled while the label is edited.
        ASSERT_FALSE (recorder.callsOf (Kind::fillRect).empty());
        EXPECT_EQ (recorder.callsOf (Kind::fillRect).front().fill.colour, juce::Colour (0xff654321));
    }
}

TEST_F (MetalLookLabel, AMarkedLabelTwoPixelsWideOrLessDrawsNothing)
{
    label.getProperties().set ("tavrin-percent", true);

    // A width of 2 leaves nothing after the one-pixel margin on each side, and narrower widths
    // leave less, so no call at all is recorded.
    for (const int width : { 2, 1, 0 })
    {
        SCOPED_TRACE (width);
        label.setSize (width, 19);
        EXPECT_TRUE (draw().calls.empty());
    }
}

TEST (MetalLookTextBox, ADialRemembersTheTextBoxItShowsNowAndUnmarked)
{
    juce::ScopedJuceInitialiser_GUI gui;
    TavrinEditor::MetalLook look;
    TavrinEditor::Dial dial;
    dial.setLookAndFeel (&look);
    dial.setTextBoxStyle (juce::Slider::TextBoxBelow, false, 62, 19);

    // Finds the dial's text box as its first Label child.
    const auto shownLabel = [&dial]() -> juce::Label*
    {
        for (auto* child : dial.getChildren())
            if (auto* l = dynamic_cast<juce::Label*> (child))
                return l;
        return nullptr;
    };

    ASSERT_NE (shownLabel(), nullptr);
    EXPECT_EQ (dial.valueLabel.getComponent(), shownLabel());

    // A change of colour or text-box style makes the framework build a new text box.
    const std::function<void()> changes[] = {
        [&dial] { dial.setColour (juce::Slider::textBoxTextColourId, juce::Colours::red); },
        [&dial] { dial.setTextBoxStyle (juce::Slider::TextBoxAbove, false, 50, 20); },
    };

    for (const auto& change : changes)
    {
        // Marks the current label so the test can show that the replacement lacks the mark.
        dial.valueLabel->getProperties().set ("tavrin-percent", true);
        const juce::Component::SafePointer<juce::Label> previous = dial.valueLabel;
        change();

        // The SafePointer to the old label reads null, so the change destroyed it.
        EXPECT_EQ (previous.getComponent(), nullptr);
        ASSERT_NE (dial.valueLabel.getComponent(), nullptr);
        EXPECT_EQ (dial.valueLabel.getComponent(), shownLabel());
        EXPECT_FALSE (dial.valueLabel->getProperties().contains ("tavrin-percent"));
    }

    dial.setLookAndFeel (nullptr);
}

//==============================================================================
TEST (MetalLookPanelFont, IsTheEmbeddedBoldFaceWithTheBoldArialsMetricsNotAFallback)
{
    juce::ScopedJuceInitialiser_GUI gui;
    const auto font = TavrinEditor::panelFont (17.5f);
    const auto face = font.getTypefacePtr();

    EXPECT_FLOAT_EQ (font.getHeight(), 17.5f);
    EXPECT_TRUE (font.isBold());
    EXPECT_EQ (face->getName(), "Liberation Sans");
    EXPECT_EQ (face->getStyle(), "Bold");
    // Another height gives the same typeface object, so the typeface is made once and shared.
    EXPECT_EQ (TavrinEditor::panelFont (9.0f).getTypefacePtr().get(), face.get());  // made once

    // The very glyphs of the embedded file.
    const auto embedded = juce::Typeface::createSystemTypefaceFor (TavrinFonts::LiberationSansBold_ttf,
                                                                   (size_t) TavrinFonts::LiberationSansBold_ttfSize);
    const juce::String sample ("THRESHOLD RELEASE 0123456789 % ON OFF");
    juce::Array<int> glyphs;
    juce::Array<float> offsets;
    // Gets the sample's glyph indices in the embedded face. The panel font's outline for each
    // glyph must match the embedded one exactly.
    embedded->getGlyphPositions (sample, glyphs, offsets);
    for (const auto glyph : glyphs)
    {
        juce::Path ours, theirs;
        face->getOutlineForGlyph (glyph, ours);
        embedded->getOutlineForGlyph (glyph, theirs);
        EXPECT_TRUE (ours == theirs) << glyph;
    }

    // The bold Arial's widths, which a regular fallback face does not have: "A" advances 1479 of
    // 2048 units per em, and the face is scaled to its ascent plus descent, 1854 + 434 units.
    EXPECT_NEAR (font.getStringWidthFloat ("A"), 17.5f * 1479.0f / 2288.0f, 1.0e-3f);
    // For "A" that is 17.5 × 1479 / 2288 ≈ 11.31, and for "0" it is 17.5 × 1139 / 2288 ≈ 8.71.
    EXPECT_NEAR (font.getStringWidthFloat ("0"), 17.5f * 1139.0f / 2288.0f, 1.0e-3f);
}

TEST (MetalLookPanelFont, OutlivesAFrameworkShutdownAndComesBackAfterARestart)
{
    // Declared outside the initialiser's block, so the font survives the shutdown at the block's
    // end.
    std::optional<juce::Font> kept;
    {
        juce::ScopedJuceInitialiser_GUI gui;
        kept = TavrinEditor::panelFont (12.0f);
    }

    EXPECT_EQ (kept->getTypefacePtr()->getName(), "Liberation Sans");
    // The kept font still measures with the same metrics: 12 × 1479 / 2288 ≈ 7.76.
    EXPECT_NEAR (kept->getStringWidthFloat ("A"), 12.0f * 1479.0f / 2288.0f, 1.0e-3f);

    // A restarted framework must still give the bold face.
    juce::ScopedJuceInitialiser_GUI gui;
    EXPECT_EQ (TavrinEditor::panelFont (12.0f).getTypefacePtr()->getStyle(), "Bold");
}
