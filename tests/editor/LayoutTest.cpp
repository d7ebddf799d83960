/*
 * Checks where the editor places its parts by resizing an editor built on a processor and
 * comparing each rectangle with fixed figures. For the full edition, the seven dials with their
 * knob areas and value labels, the five scene areas, the limiter switch, both faders, the meter,
 * the limiter panel, the three scaled LED images and the scaled backdrop are compared at each
 * size. For a single edition only the dial at the edition's index plus two and the scene at the
 * edition's index may have bounds, and every other rectangle must stay empty. Further tests cover
 * zero-sized windows, the re-marking of recreated value labels and a dial with no value label.
 */
#include "EditorTestSupport.h"

#include <string>
#include <vector>

namespace
{
using Access = TavrinEditorTestAccess;
using Rect = juce::Rectangle<int>;

// A negative edition asks for the full edition. The single-edition checks treat any edition e as
// owning dial e + 2 and scene e, so edition 4 owns dial 6 and scene 4.
constexpr int fullEdition = -1;
constexpr int duzedozEdition = 4;

// The dial's bounds and its knob in the dial's own coordinates.
struct DialFigures
{
    Rect bounds;
    // Compared after conversion to float, since the dial keeps its knob area as a float rectangle.
    Rect knobArea;
};

// Expected figures for the full edition at one window size. Every rectangle is compared exactly,
// and ledWidth and ledHeight must hold for each of the three scaled LED images.
struct FullLayoutCase
{
    int width, height;
    DialFigures dials[7];
    Rect scenes[5];
    Rect limiterSwitch, thresholdFader, releaseFader, meter, limiterPanel;
    int ledWidth, ledHeight;
};

// The section dials' read-outs are embossed in the panel face at a height that follows the window;
// INPUT and OUTPUT keep the framework's look.
void expectValueLabel (TavrinEditor::Dial& dial, bool marked, float fontHeight)
{
    auto* label = dial.valueLabel.getComponent();
    ASSERT_NE (label, nullptr);
    EXPECT_EQ (label->getProperties().contains ("tavrin-percent"), marked);

    if (marked)
    {
        EXPECT_TRUE (static_cast<bool> (label->getProperties()["tavrin-percent"]));
        EXPECT_EQ (label->getFont(), TavrinEditor::panelFont (fontHeight));
    }
}

void expectFullLayout (TavrinEditor& e, const FullLayoutCase& c)
{
    for (size_t i = 0; i < 7; ++i)
    {
        SCOPED_TRACE ("dial " + std::to_string (i));
        auto& dial = Access::dials (e)[i];
        EXPECT_EQ (dial.getBounds(), c.dials[i].bounds);
        EXPECT_EQ (dial.knobArea, c.dials[i].knobArea.toFloat());
        // Dials 0 and 1 must be unmarked and every later dial marked. At 1200 x 400 the expected
        // font height is 0.037 × 400 = 14.8.
        expectValueLabel (dial, i >= 2, 0.037f * static_cast<float> (c.height));
    }

    for (size_t k = 0; k < 5; ++k)
    {
        SCOPED_TRACE ("scene " + std::to_string (k));
        EXPECT_EQ (Access::sceneBounds (e)[k], c.scenes[k]);
    }

    EXPECT_EQ (Access::limiterSwitch (e).getBounds(), c.limiterSwitch);
    EXPECT_EQ (Access::thresholdFader (e).getBounds(), c.thresholdFader);
    EXPECT_EQ (Access::releaseFader (e).getBounds(), c.releaseFader);
    EXPECT_EQ (Access::meterBounds (e), c.meter);
    EXPECT_EQ (Access::limiterPanelBounds (e), c.limiterPanel);

    // Holds references, so each LED image is read from the editor as it stands after the last
    // resize.
    const struct { const char* what; const juce::Image& image; } leds[] = {
        { "dark LED", Access::barLedOffScaled (e) },
        { "lit LED", Access::barLedOnScaled (e) },
        { "red LED", Access::barLedRedScaled (e) },
    };

    for (const auto& led : leds)
    {
        SCOPED_TRACE (led.what);
        EXPECT_EQ (led.image.getWidth(), c.ledWidth);
        EXPECT_EQ (led.image.getHeight(), c.ledHeight);
    }

    // Checked only for a window with both sides positive, so the zero-size cases say nothing about
    // the backdrop.
    if (c.width > 0 && c.height > 0)
    {
        EXPECT_EQ (Access::scaledBackdrop (e).getBounds(), Rect (c.width, c.height));
    }
}

// Expected figures for one single edition: its own dial, its own scene and the size of the dial's
// text box.
struct SingleLayoutCase
{
    int edition;
    int width, height;
    DialFigures dial;
    Rect scene;
    int textBoxWidth, textBoxHeight;
};

void expectSingleLayout (TavrinEditor& e, const SingleLayoutCase& c)
{
    // Dials 0 and 1 never belong to a single edition, so edition 0 owns dial 2 and edition 4 owns
    // dial 6.
    const auto own = static_cast<size_t> (c.edition) + 2;
    auto& dial = Access::dials (e)[own];

    EXPECT_EQ (dial.getBounds(), c.dial.bounds);
    EXPECT_EQ (dial.knobArea, c.dial.knobArea.toFloat());
    EXPECT_EQ (dial.getTextBoxPosition(), juce::Slider::TextBoxBelow);
    EXPECT_TRUE (dial.isTextBoxEditable());
    EXPECT_EQ (dial.getTextBoxWidth(), c.textBoxWidth);
    EXPECT_EQ (dial.getTextBoxHeight(), c.textBoxHeight);
    // A single edition uses a larger factor than the full one: at 440 high the font is 0.039 × 440
    // = 17.16.
    expectValueLabel (dial, true, 0.039f * static_cast<float> (c.height));

    for (size_t k = 0; k < 5; ++k)
    {
        SCOPED_TRACE ("scene " + std::to_string (k));
        // Every scene other than the edition's own must be an empty rectangle.
        EXPECT_EQ (Access::sceneBounds (e)[k], k == static_cast<size_t> (c.edition) ? c.scene : Rect());
    }

    // Nothing of the full edition is laid out.
    for (size_t i = 0; i < 7; ++i)
    {
        if (i != own)
        {
            EXPECT_EQ (Access::dials (e)[i].getBounds(), Rect()) << "dial " << i;
        }
    }

    EXPECT_EQ (Access::limiterSwitch (e).getBounds(), Rect());
    EXPECT_EQ (Access::thresholdFader (e).getBounds(), Rect());
    EXPECT_EQ (Access::releaseFader (e).getBounds(), Rect());
    EXPECT_EQ (Access::meterBounds (e), Rect());
    EXPECT_EQ (Access::limiterPanelBounds (e), Rect());
    // A single edition leaves the backdrop and the lit LED image unscaled.
    EXPECT_FALSE (Access::scaledBackdrop (e).isValid());
    EXPECT_FALSE (Access::barLedOnScaled (e).isValid());
}
} // namespace

// All three sizes keep a 3:1 ratio, so each figure scales with the window. For example, 1920 /
// 1200 = 1.6 takes dial 0 from x 55 to 88 and the LEDs from 25 to 40 wide.
TEST (Layout, FullEditionPlacesEveryPartAtItsSizes)
{
    const FullLayoutCase cases[] = {
        { 1200, 400,
          { { { 55, 261, 52, 61 }, { 6, 21, 40, 40 } },
            { { 135, 261, 52, 61 }, { 6, 21, 40, 40 } },
            { { 236, 235, 93, 88 }, { 18, 0, 55, 55 } },
            { { 391, 235, 93, 88 }, { 20, 10, 50, 50 } },
            { { 545, 235, 93, 88 }, { 19, 2, 54, 54 } },
            { { 690, 235, 93, 88 }, { 19, 1, 55, 55 } },
            { { 841, 235, 93, 88 }, { 19, 1, 55, 55 } } },
          { { 221, 136, 124, 100 }, { 360, 144, 154, 97 }, { 527, 136, 130, 98 }, { 670, 137, 134, 95 },
            { 820, 136, 135, 97 } },
          { 1108, 119, 35, 18 }, { 981, 167, 52, 148 }, { 1046, 167, 52, 148 }, { 1109, 148, 36, 165 },
          { 974, 115, 177, 212 }, 25, 19 },
        { 820, 273,
          { { { 38, 178, 35, 42 }, { 4, 14, 27, 27 } },
            { { 92, 178, 35, 42 }, { 4, 14, 27, 27 } },
            { { 161, 161, 63, 60 }, { 13, 0, 38, 38 } },
            { { 267, 161, 63, 60 }, { 14, 6, 34, 34 } },
            { { 372, 161, 63, 60 }, { 14, 1, 37, 37 } },
            { { 472, 161, 63, 60 }, { 12, 0, 38, 38 } },
            { { 575, 161, 63, 60 }, { 13, 0, 38, 38 } } },
          { { 151, 93, 84, 68 }, { 246, 98, 105, 66 }, { 360, 93, 89, 67 }, { 458, 94, 91, 65 },
            { 560, 93, 92, 66 } },
          { 757, 81, 24, 12 }, { 670, 114, 36, 101 }, { 715, 114, 35, 101 }, { 758, 101, 24, 112 },
          { 665, 78, 121, 145 }, 17, 13 },
        { 1920, 640,
          { { { 88, 418, 82, 98 }, { 10, 33, 64, 64 } },
            { { 216, 418, 82, 98 }, { 9, 33, 64, 64 } },
            { { 378, 377, 148, 141 }, { 29, 0, 88, 88 } },
            { { 625, 377, 148, 141 }, { 33, 16, 81, 81 } },
            { { 872, 377, 148, 141 }, { 31, 3, 86, 86 } },
            { { 1104, 377, 148, 141 }, { 30, 1, 88, 88 } },
            { { 1345, 377, 148, 141 }, { 31, 1, 88, 88 } } },
          { { 353, 218, 198, 159 }, { 576, 231, 247, 155 }, { 844, 218, 208, 156 }, { 1072, 219, 214, 153 },
            { 1312, 218, 217, 155 } },
          { 1773, 190, 56, 28 }, { 1569, 267, 83, 237 }, { 1673, 267, 82, 237 }, { 1775, 237, 57, 263 },
          { 1558, 184, 283, 339 }, 40, 31 },
    };

    // One editor is resized through all three cases, so each resize must replace every rectangle
    // the previous one set.
    EditorOnProcessor f (fullEdition);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (std::to_string (c.width) + " x " + std::to_string (c.height));
        f.editor->setSize (c.width, c.height);
        expectFullLayout (*f.editor, c);
    }
}

TEST (Layout, SingleEditionPlacesItsDialAndSceneInItsPanel)
{
    // The first three cases keep a 3:4 window for edition 4. The last two place other editions at
    // 330 x 440, where each dial's text box stays 112 x 21.
    const SingleLayoutCase cases[] = {
        { duzedozEdition, 330, 440, { { 102, 231, 132, 128 }, { 26, 4, 78, 78 } }, { 71, 93, 193, 138 }, 112, 21 },
        { duzedozEdition, 240, 320, { { 74, 168, 96, 93 }, { 19, 3, 57, 57 } }, { 51, 68, 140, 100 }, 82, 15 },
        { duzedozEdition, 660, 880, { { 203, 462, 264, 255 }, { 54, 8, 157, 157 } }, { 142, 187, 385, 275 }, 224, 41 },
        // Body's panel is 229 units wide: centred on its truncated half width.
        { 0, 330, 440, { { 101, 230, 132, 128 }, { 26, 4, 78, 78 } }, { 80, 93, 176, 142 }, 112, 21 },
        // Tape's knob sits lower, so its dial is shorter.
        { 1, 330, 440, { { 101, 244, 132, 114 }, { 30, 4, 72, 72 } }, { 57, 104, 219, 138 }, 112, 21 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE ("edition " + std::to_string (c.edition) + " at " + std::to_string (c.width) + " x "
                      + std::to_string (c.height));
        // A fresh editor is built for each case, because the edition is fixed when the fixture is
        // built.
        EditorOnProcessor f (c.edition);
        f.editor->setSize (c.width, c.height);
        expectSingleLayout (*f.editor, c);
    }
}

TEST (Layout, ZeroSizeCollapsesEveryRectangleAndKeepsTheLedsAPixel)
{
    // With no width, every x and width drops to 0 while each y and height equals its 1200 x 400
    // figure. With no height the reverse happens, so each axis is scaled by its own side of the
    // window. The LEDs keep 1 pixel on the collapsed side, giving 1 x 19 and 25 x 1.
    const FullLayoutCase fullCases[] = {
        { 0, 400,
          { { { 0, 261, 0, 61 }, { 0, 21, 0, 40 } },
            { { 0, 261, 0, 61 }, { 0, 21, 0, 40 } },
            { { 0, 235, 0, 88 }, { 0, 0, 0, 55 } },
            { { 0, 235, 0, 88 }, { 0, 10, 0, 50 } },
            { { 0, 235, 0, 88 }, { 0, 2, 0, 54 } },
            { { 0, 235, 0, 88 }, { 0, 1, 0, 55 } },
            { { 0, 235, 0, 88 }, { 0, 1, 0, 55 } } },
          { { 0, 136, 0, 100 }, { 0, 144, 0, 97 }, { 0, 136, 0, 98 }, { 0, 137, 0, 95 }, { 0, 136, 0, 97 } },
          { 0, 119, 0, 18 }, { 0, 167, 0, 148 }, { 0, 167, 0, 148 }, { 0, 148, 0, 165 }, { 0, 115, 0, 212 },
          1, 19 },
        { 1200, 0,
          { { { 55, 0, 52, 0 }, { 6, 0, 40, 0 } },
            { { 135, 0, 52, 0 }, { 6, 0, 40, 0 } },
            { { 236, 0, 93, 0 }, { 18, 0, 55, 0 } },
            { { 391, 0, 93, 0 }, { 20, 0, 50, 0 } },
            { { 545, 0, 93, 0 }, { 19, 0, 54, 0 } },
            { { 690, 0, 93, 0 }, { 19, 0, 55, 0 } },
            { { 841, 0, 93, 0 }, { 19, 0, 55, 0 } } },
          { { 221, 0, 124, 0 }, { 360, 0, 154, 0 }, { 527, 0, 130, 0 }, { 670, 0, 134, 0 }, { 820, 0, 135, 0 } },
          { 1108, 0, 35, 0 }, { 981, 0, 52, 0 }, { 1046, 0, 52, 0 }, { 1109, 0, 36, 0 }, { 974, 0, 177, 0 },
          25, 1 },
    };

    {
        // Closed in its own block, so this editor is gone before the single-edition one is built.
        EditorOnProcessor f (fullEdition);

        for (const auto& c : fullCases)
        {
            SCOPED_TRACE ("full edition at " + std::to_string (c.width) + " x " + std::to_string (c.height));
            f.editor->setSize (c.width, c.height);
            expectFullLayout (*f.editor, c);
        }
    }

    // A single edition's scale is 0 then: everything shrinks to a point at the panel's anchor.
    const SingleLayoutCase singleCases[] = {
        { duzedozEdition, 0, 440, { { 0, 62, 0, 0 }, { 0, 0, 0, 0 } }, { 0, 62, 0, 0 }, 0, 21 },
        { duzedozEdition, 330, 0, { { 165, 0, 0, 0 }, { 0, 0, 0, 0 } }, { 165, 0, 0, 0 }, 112, 0 },
    };

    // At 0 x 440 the dial and the scene collapse to the point (0, 62) and the text box to 0 x 21.
    // At 330 x 0 they collapse to (165, 0), half of 330, and the text box to 112 x 0. The text
    // box's width thus follows the window's width, and its height the window's height.
    EditorOnProcessor f (duzedozEdition);

    for (const auto& c : singleCases)
    {
        SCOPED_TRACE ("Duzedoz edition at " + std::to_string (c.width) + " x " + std::to_string (c.height));
        f.editor->setSize (c.width, c.height);
        expectSingleLayout (*f.editor, c);
    }
}

TEST (Layout, MarksEveryNewValueLabelOnTheNextPass)
{
    // A change of text-box colour recreates a dial's text box without the mark; the next layout
    // pass marks the new one.
    EditorOnProcessor f (fullEdition);
    auto& e = *f.editor;
    // Dial 2 is the first marked dial of the full edition.
    auto& body = Access::dials (e)[2];

    body.setColour (juce::Slider::textBoxTextColourId, juce::Colours::white);
    // The label is unmarked right after the colour change; the 0 font height is not read.
    expectValueLabel (body, false, 0.0f);

    // Any resize runs a layout pass. At 500 high the expected font height is 0.037 × 500 = 18.5.
    e.setSize (1500, 500);
    expectValueLabel (body, true, 0.037f * 500.0f);

    // A single edition's layout recreates its text box itself whenever its size changes, and marks
    // the new one in the same pass.
    EditorOnProcessor single (duzedozEdition);
    single.editor->setSize (480, 640);
    // Dial 6 is edition 4's own dial, and 0.039 × 640 = 24.96.
    expectValueLabel (Access::dials (*single.editor)[6], true, 0.039f * 640.0f);
}

TEST (Layout, SkipsAMissingValueLabelAndLaysOutTheRest)
{
    for (const auto edition : { fullEdition, duzedozEdition })
    {
        SCOPED_TRACE ("edition " + std::to_string (edition));
        EditorOnProcessor f (edition);
        auto& e = *f.editor;
        auto& dial = Access::dials (e)[6];
        // Clears the dial's pointer to its label, so the layout finds no value label for this
        // dial.
        dial.valueLabel = nullptr;

        // 329 x 439 keeps the single edition's text box at 112 x 21, so the label is not recreated.
        const auto size = edition < 0 ? Rect (1500, 500) : Rect (329, 439);
        e.setSize (size.getWidth(), size.getHeight());

        // The expected bounds come from the editor's own mapping of design rectangles,
        // fullDialRect or singleDialRect, rather than from fixed figures.
        EXPECT_EQ (dial.getBounds(), e.at (edition < 0 ? TavrinEditor::fullDialRect (6) : TavrinEditor::singleDialRect (6)));
        // Scene 4 is the last scene in the full edition and edition 4's own scene in the single
        // one, so the same index serves both.
        EXPECT_EQ (Access::sceneBounds (e)[4], e.at (TavrinEditor::sceneRects[4]));
    }
}
