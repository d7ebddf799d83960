/*
 * Tests TavrinEditor::mapDesignRect, which turns rectangles on a 2048 x 683 design canvas into
 * pixel rectangles, along with the design-space geometry constants and cropArtwork. The full
 * edition stretches each axis on its own. A single edition scales its section panel uniformly and
 * places it 14% down and centred across. Coordinates are rounded to nearest with ties to even, and
 * position and size are rounded separately. The later tests check containment between layout
 * rectangles, and that crops come out as views into the sheet at its own resolution.
 */
#include <gtest/gtest.h>

#include "editor/TavrinEditor.h"
#include "plugin/TavrinSections.h"

#include <cmath>
#include <vector>

namespace
{
using Rect = juce::Rectangle<int>;

constexpr int fullEdition = -1;
constexpr int duzedozEdition = 4;

struct MappingCase
{
    const char* what;
    int edition;
    int width, height;
    Rect design;
    Rect expected;
};

// Each case is traced by name, so a failure names the rectangle that mapped wrongly.
void expectMappings (const std::vector<MappingCase>& cases)
{
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        EXPECT_EQ (TavrinEditor::mapDesignRect (c.design, c.edition, c.width, c.height), c.expected);
    }
}

// The same view of an image: equal size and the same first pixel in memory.
void expectViewOf (const juce::Image& view, const juce::Image& sheet, Rect area)
{
    // Stops at an invalid view, before its BitmapData would be read.
    ASSERT_TRUE (view.isValid());
    EXPECT_EQ (view.getWidth(), area.getWidth());
    EXPECT_EQ (view.getHeight(), area.getHeight());
    const juce::Image::BitmapData viewPixels (view, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData sheetPixels (sheet, area.getX(), area.getY(), area.getWidth(), area.getHeight());
    // Equal addresses mean the view shares the sheet's memory at the area's top-left, not a copy
    // of it.
    EXPECT_EQ (viewPixels.data, sheetPixels.data);
}
} // namespace

TEST (DesignCanvas, FullEditionStretchesTheCanvasOverTheEditor)
{
    // The x scale is 1200 / 2048 and the y scale 400 / 683, so the whole canvas lands exactly on
    // the editor.
    expectMappings ({
        { "INPUT dial", fullEdition, 1200, 400, TavrinEditor::fullDialRect (0), { 55, 261, 52, 61 } },
        { "INPUT knob", fullEdition, 1200, 400, TavrinEditor::knobRects[0], { 61, 282, 40, 40 } },
        { "Body scene", fullEdition, 1200, 400, TavrinEditor::sceneRects[0], { 221, 136, 124, 100 } },
        { "limiter panel", fullEdition, 1200, 400, TavrinEditor::limiterPanelRect, { 974, 115, 177, 212 } },
        { "whole canvas", fullEdition, 1200, 400, { 0, 0, 2048, 683 }, { 0, 0, 1200, 400 } },
    });
}

TEST (DesignCanvas, SingleEditionScalesItsPanelUniformlyAndCentresIt)
{
    expectMappings ({
        { "Duzedoz panel", duzedozEdition, 330, 440, TavrinEditor::panelRect (4), { 63, 62, 204, 304 } },
        { "Duzedoz scene", duzedozEdition, 330, 440, TavrinEditor::sceneRects[4], { 71, 93, 193, 138 } },
    });
}

// At the backdrop's 2172 pixels, x = 768 becomes 814.5 and goes to 814, while w = 256 becomes
// 271.5 and goes to 272, so both ties settle on the even value.
TEST (DesignCanvas, RoundsEachCoordinateToNearestWithTiesToEven)
{
    // At 1024 x 683 one design unit is half a pixel across and one pixel down.
    expectMappings ({
        { "halves round to even", fullEdition, 1024, 683, { 1, 2, 3, 4 }, { 0, 2, 2, 4 } },
        { "halves round to even", fullEdition, 1024, 683, { 5, 0, 7, 0 }, { 2, 0, 4, 0 } },
        { "backdrop resolution", fullEdition, 2172, 724, { 768, 0, 256, 683 }, { 814, 0, 272, 724 } },
    });
}

TEST (DesignCanvas, RoundsPositionAndSizeRatherThanTheFarEdges)
{
    // A design unit is 0.59 px here: x and w each round to 1, so the right edge lands on 2 although
    // two units are only 1.17 px.
    const auto mapped = TavrinEditor::mapDesignRect ({ 1, 1, 1, 1 }, fullEdition, 1200, 400);
    EXPECT_EQ (mapped, Rect (1, 1, 1, 1));
    // The right edge is x + w, which is why it lands on 2 and is not rounded from the far edge on
    // its own.
    EXPECT_EQ (mapped.getRight(), 2);
}

// In the full edition each axis is independent, so a zero width zeroes only x and w and leaves the
// y mapping as it is at full height.
TEST (DesignCanvas, ZeroSizeCollapsesTheMapping)
{
    const Rect samples[] = { TavrinEditor::fullDialRect (0), TavrinEditor::sceneRects[2],
                             TavrinEditor::limiterPanelRect, TavrinEditor::panelRect (4) };

    for (const auto& design : samples)
    {
        SCOPED_TRACE (design.toString());
        const auto atFullHeight = TavrinEditor::mapDesignRect (design, fullEdition, 1200, 400);

        const auto noWidth = TavrinEditor::mapDesignRect (design, fullEdition, 0, 400);
        EXPECT_EQ (noWidth, Rect (0, atFullHeight.getY(), 0, atFullHeight.getHeight()));

        const auto noHeight = TavrinEditor::mapDesignRect (design, fullEdition, 1200, 0);
        EXPECT_EQ (noHeight, Rect (atFullHeight.getX(), 0, atFullHeight.getWidth(), 0));

        // A single edition scales uniformly, so either zero collapses everything onto the anchor.
        EXPECT_EQ (TavrinEditor::mapDesignRect (design, duzedozEdition, 0, 440), Rect (0, 62, 0, 0));
        // With no height, only the horizontal centre survives: 330 / 2 = 165. With no width
        // (above), only the 14% top survives: 0.14 * 440 = 61.6 becomes 62.
        EXPECT_EQ (TavrinEditor::mapDesignRect (design, duzedozEdition, 330, 0), Rect (165, 0, 0, 0));
    }
}

TEST (DesignCanvas, SingleEditionPanelFillsAtMost86By69PercentFrom14PercentDown)
{
    struct Size { int width, height; };
    // Includes sizes far from the 0.75 aspect ratio, so in some cases width limits the panel and
    // in others height does.
    const Size sizes[] = { { 330, 440 }, { 240, 320 }, { 660, 880 }, { 900, 300 }, { 250, 900 } };

    for (int k = 0; k < 5; ++k)
    {
        for (const auto size : sizes)
        {
            SCOPED_TRACE (juce::String (tavrinSections[k].name) + " at " + juce::String (size.width)
                          + " x " + juce::String (size.height));
            const auto w = static_cast<float> (size.width);
            const auto h = static_cast<float> (size.height);
            const auto panel = TavrinEditor::mapDesignRect (TavrinEditor::panelRect (k), k, size.width, size.height);

            EXPECT_EQ (panel.getY(), std::lrint (0.14f * h));
            EXPECT_LE (panel.getWidth(), std::lrint (0.86f * w) + 1);
            EXPECT_LE (panel.getHeight(), std::lrint (0.69f * h) + 1);

            // The limiting dimension fills its share to within a pixel; at 900 x 300, for example,
            // the height share of 207 limits the panel.
            const auto fillsWidth = std::abs (panel.getWidth() - std::lrint (0.86f * w)) <= 1;
            const auto fillsHeight = std::abs (panel.getHeight() - std::lrint (0.69f * h)) <= 1;
            EXPECT_TRUE (fillsWidth || fillsHeight);
        }
    }
}

TEST (DesignCanvas, OddPanelWidthsSitHalfADesignUnitRightOfCentre)
{
    // So large that half a design unit is tens of pixels, far above the rounding.
    constexpr int width = 40000, height = 40000;

    for (int k = 0; k < 5; ++k)
    {
        SCOPED_TRACE (tavrinSections[k].name);
        const auto panel = TavrinEditor::mapDesignRect (TavrinEditor::panelRect (k), k, width, height);
        // The panel's height spans 364 design units, so the pixels per design unit are read back
        // from the mapped height.
        const auto unit = static_cast<float> (panel.getHeight()) / 364.0f;
        const auto centreOffset = static_cast<float> (panel.getX()) + 0.5f * static_cast<float> (panel.getWidth())
                                  - 0.5f * static_cast<float> (width);
        const auto expectedOffset = TavrinEditor::panelWidths[k] % 2 != 0 ? 0.5f * unit : 0.0f;
        EXPECT_NEAR (centreOffset, expectedOffset, 1.0f);
    }

    // At the window's opening size the Body panel starts one pixel further right than exact
    // centring would put it.
    expectMappings ({ { "Body panel", 0, 330, 440, TavrinEditor::panelRect (0), { 70, 62, 191, 304 } } });
}

TEST (DesignCanvas, DialRectanglesFollowTheirKnobs)
{
    // The first two dials are the gains and lie outside the section panels; every dial must
    // enclose its knob.
    const Rect fullDials[7] = { { 94, 446, 88, 105 }, { 230, 446, 88, 105 }, { 403, 402, 158, 151 },
                                { 667, 402, 158, 151 }, { 930, 402, 158, 151 }, { 1178, 402, 158, 151 },
                                { 1435, 402, 158, 151 } };
    // The gains have no single-edition layout, so their entries stay empty and are skipped below.
    const Rect singleDials[7] = { {}, {}, { 402, 397, 158, 154 }, { 666, 414, 158, 137 },
                                  { 930, 400, 158, 151 }, { 1178, 398, 158, 153 }, { 1436, 398, 158, 153 } };

    for (int i = 0; i < 7; ++i)
    {
        SCOPED_TRACE (TavrinEditor::labels[i]);
        EXPECT_EQ (TavrinEditor::fullDialRect (i), fullDials[i]);
        EXPECT_TRUE (fullDials[i].contains (TavrinEditor::knobRects[i]));

        if (i >= 2)
        {
            EXPECT_EQ (TavrinEditor::singleDialRect (i), singleDials[i]);
            // Each section's single-edition dial ends at design y 551, so all five share a bottom
            // edge.
            EXPECT_EQ (TavrinEditor::singleDialRect (i).getBottom(), 551);
            EXPECT_TRUE (singleDials[i].contains (TavrinEditor::knobRects[i]));
        }
    }
}

TEST (DesignCanvas, EveryElementLiesInsideWhatFramesIt)
{
    struct Containment { const char* what; Rect outer, inner; };
    std::vector<Containment> cases = {
        { "limiter switch", TavrinEditor::limiterPanelRect, TavrinEditor::limiterSwitchRect },
        { "threshold fader", TavrinEditor::limiterPanelRect, TavrinEditor::thresholdFaderRect },
        { "release fader", TavrinEditor::limiterPanelRect, TavrinEditor::releaseFaderRect },
        { "meter", TavrinEditor::limiterPanelRect, TavrinEditor::meterRect },
        { "THRESHOLD title", TavrinEditor::limiterPanelRect, TavrinEditor::limiterTitles[0] },
        { "RELEASE title", TavrinEditor::limiterPanelRect, TavrinEditor::limiterTitles[1] },
        { "erased legend under THRESHOLD", TavrinEditor::thresholdLegendErase, TavrinEditor::limiterTitles[0] },
        { "card", TavrinEditor::cardAreaRect, TavrinEditor::cardRect },
        { "erased printed card", TavrinEditor::cardAreaRect, TavrinEditor::printedCardErase },
        { "brand mark", TavrinEditor::brandPlateRect, TavrinEditor::brandMarkRect },
        { "brand name", TavrinEditor::brandPlateRect, TavrinEditor::brandNameRect },
        { "brand LED", TavrinEditor::brandPlateRect, TavrinEditor::brandLedRect },
        { "reel A", TavrinEditor::sceneRects[1], TavrinEditor::reelADrawRect },
        { "reel B", TavrinEditor::sceneRects[1], TavrinEditor::reelBDrawRect },
        { "reel A crop", TavrinEditor::reelACrop, TavrinEditor::reelADrawRect },
        { "reel B crop", TavrinEditor::reelBCrop, TavrinEditor::reelBDrawRect },
        { "tape LED A", TavrinEditor::panelRect (1), TavrinEditor::tapeLedARect },
        { "tape LED B", TavrinEditor::panelRect (1), TavrinEditor::tapeLedBRect },
        { "whole canvas", { 0, 0, TavrinEditor::designWidth, TavrinEditor::designHeight }, TavrinEditor::limiterPanelRect },
    };

    // Each section adds four checks: its title, scene and both dial layouts must lie inside its
    // panel.
    for (int k = 0; k < 5; ++k)
    {
        cases.push_back ({ "section title", TavrinEditor::panelRect (k), TavrinEditor::titleRect (k) });
        cases.push_back ({ "section scene", TavrinEditor::panelRect (k), TavrinEditor::sceneRects[k] });
        cases.push_back ({ "section dial", TavrinEditor::panelRect (k), TavrinEditor::fullDialRect (k + 2) });
        cases.push_back ({ "section dial alone", TavrinEditor::panelRect (k), TavrinEditor::singleDialRect (k + 2) });
    }

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.what) + " " + c.inner.toString());
        EXPECT_TRUE (c.outer.contains (c.inner));
    }
}

TEST (DesignCanvas, CropsCanvasRegisteredArtworkAtItsOwnResolution)
{
    // A blank sheet at the backdrop's 2172 x 724 is enough, because only geometry and shared
    // memory are checked.
    const juce::Image sheet (juce::Image::ARGB, 2172, 724, true);

    struct CropCase { const char* what; Rect design, pixels; };
    const CropCase cases[] = {
        { "Body scene", TavrinEditor::sceneRects[0], { 400, 247, 224, 180 } },
        { "fader cap", TavrinEditor::faderCapCrop, { 1799, 367, 48, 47 } },
        { "reel A", TavrinEditor::reelACrop, { 654, 264, 134, 133 } },
        { "reel B", TavrinEditor::reelBCrop, { 793, 264, 133, 133 } },
        { "halves round to even", { 768, 0, 256, 683 }, { 814, 0, 272, 724 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        expectViewOf (TavrinEditor::cropArtwork (sheet, c.design), sheet, c.pixels);
    }
}
