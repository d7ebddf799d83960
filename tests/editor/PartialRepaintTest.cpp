#include <gtest/gtest.h>

#include <string>

#include "ImagePixels.h"
#include "MusicLikeMotion.h"
#include "ShownEditor.h"
#include "WindowCase.h"

// A frame repaints only the regions its animation moved, as a window's peer does: the whole window
// painted through a clip of those regions. Whatever the drawing does to keep its work to the
// regions, what it paints there must be what a repaint of the whole window paints.

namespace
{
// The framework rounds an antialiased edge or a translucent draw a step differently where it meets
// a region's border or a clip of another kind, so a region may differ from the whole by a level
// here and there (about 65 dB); anything drawn in the wrong place or cut off is far below this.
constexpr double samePictureDb = 50.0;

/** The window painted through a clip over an image that starts magenta, so that what the painting
    leaves out shows. */
juce::Image paintThrough (juce::Component& window, const juce::RectangleList<int>& clip)
{
    juce::Image image (juce::Image::RGB, window.getWidth(), window.getHeight(), false);
    image.clear (image.getBounds(), juce::Colours::magenta);
    juce::LowLevelGraphicsSoftwareRenderer context (image, {}, clip);
    juce::Graphics g (context);
    window.paintEntireComponent (g, true);
    return image;
}

class PartialRepaint : public ::testing::TestWithParam<WindowCase>
{
};

TEST_P (PartialRepaint, RegionsOfAFrameLookAsInARepaintOfTheWholeWindow)
{
    const auto& w = GetParam();
    ShownEditor shown (w.edition);
    shown.editor().setSize (w.width, w.height);
    shown.window.setSize (w.width, w.height);
    shown.runEverySection();
    MusicLikeMotion music (shown.motion(), shown.rig.processor.limiterReduction);

    for (int frame = 0; frame < 90; ++frame)
    {
        music.publishFrame();
        const auto& regions = shown.tick();
        if (frame % 15 != 14)
            continue;

        SCOPED_TRACE ("frame " + std::to_string (frame));
        juce::RectangleList<int> clip;
        for (const auto& region : regions)
            clip.add (region);
        clip.clipTo (shown.window.getLocalBounds());
        ASSERT_FALSE (clip.isEmpty());

        const auto whole = paintThrough (shown.window, shown.window.getLocalBounds());
        const auto partial = paintThrough (shown.window, clip);

        for (const auto& area : clip)
            EXPECT_GE (psnr (partial, whole, area), samePictureDb) << area.toString();
    }
}

INSTANTIATE_TEST_SUITE_P (Editions, PartialRepaint,
                          ::testing::Values (WindowCase { -1, "full", 1200, 400 },
                                             WindowCase { -1, "full", 1800, 600 },
                                             WindowCase { 4, "duzedoz", 330, 440 },
                                             WindowCase { 1, "tape", 330, 440 }),
                          windowCaseName);
} // namespace
