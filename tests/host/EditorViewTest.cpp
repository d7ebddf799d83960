/*
 * Opens each edition's editor in a host window, checks its first size, then, while a feeder pushes
 * blocks through the plug-in, asks for three sizes and checks each settled size against the case's
 * ratio and limits. Once the window is gone, an impulse must still come out of the plug-in.
 */
#include <gtest/gtest.h>

#include <optional>

#include "../common/MusicFeeder.h"
#include "../common/WindowManagerAtoms.h"
#include "HostWindow.h"
#include "HostedPlugin.h"
#include "TestBundles.h"

namespace
{
constexpr int blockSize = 256;

struct ViewCase
{
    const char* label;
    juce::String bundle;
    juce::Point<int> initialSize;
    double aspectRatio;  // width over height
    juce::Point<int> minimumSize;
    juce::Point<int> maximumSize;
};

bool hasAspectRatio (juce::Rectangle<int> bounds, double ratio)
{
    // The view's size is whole pixels, so the ratio holds to within one pixel of either side.
    return std::abs (bounds.getWidth() - ratio * bounds.getHeight()) <= 1.0 + ratio;
}
} // namespace

TEST (HostEditorView, OpensResizesWithinItsLimitsAndClosesWhileAudioRuns)
{
    const ViewCase cases[] = {
        { "Duzedoz", testBundles::duzedoz, { 330, 440 }, 0.75, { 240, 320 }, { 660, 880 } },
        { "Master", testBundles::master, { 1200, 400 }, 3.0, { 820, 273 }, { 1920, 640 } },
    };

    createWindowManagerAtoms();

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.label);
        HostedPlugin plugin (c.bundle);
        plugin.prepare (musicLoop::sampleRate, blockSize);

        // The window is kept in an optional so that it can be destroyed while the plug-in lives
        // on.
        std::optional<HostWindow> host (std::in_place, plugin.instance());
        auto* const window = &host->editor();
        turnMessageLoop (200);

        EXPECT_EQ (window->getWidth(), c.initialSize.x);
        EXPECT_EQ (window->getHeight(), c.initialSize.y);

        {
            // The feeder exists only for the block, so it is destroyed before the window is.
            MusicFeeder audio (plugin.instance(), blockSize);
            turnMessageLoop (2000);
            EXPECT_GT (audio.blocksProcessed(), 0);

            // Within the limits, off the ratio; then far beyond both ends.
            const juce::Point<int> requests[] = {
                { c.initialSize.x + 40, c.initialSize.y + 10 },
                { c.maximumSize.x * 3, c.maximumSize.y * 2 },
                { c.minimumSize.x / 3, c.minimumSize.y / 2 },
            };

            // For Duzedoz the requests are 370 by 450, 1980 by 1760 and 80 by 160, so every one of
            // them must be corrected.
            for (const auto& request : requests)
            {
                SCOPED_TRACE (request.toString());
                window->setSize (request.x, request.y);
                turnMessageLoop (100);

                const auto bounds = window->getLocalBounds();
                EXPECT_TRUE (hasAspectRatio (bounds, c.aspectRatio)) << bounds.toString();
                EXPECT_GE (bounds.getWidth(), c.minimumSize.x);
                EXPECT_GE (bounds.getHeight(), c.minimumSize.y);
                EXPECT_LE (bounds.getWidth(), c.maximumSize.x);
                EXPECT_LE (bounds.getHeight(), c.maximumSize.y);
            }
        }

        host.reset();

        // The plug-in keeps processing after its window is gone.
        juce::AudioBuffer<float> input (2, 4 * blockSize);
        input.clear();
        // A lone unit sample on otherwise silent input, so any positive peak on channel 0 shows
        // that processing still runs.
        input.setSample (0, 0, 1.0f);
        const auto output = plugin.process (input);
        EXPECT_TRUE (output.findMinMax (0, 0, output.getNumSamples()).getEnd() > 0.0f);
    }
}
