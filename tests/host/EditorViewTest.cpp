#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "../common/WindowManagerAtoms.h"
#include "HostedPlugin.h"
#include "TestBundles.h"

namespace
{
constexpr double sampleRate = 48000.0;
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

// Runs the host's message loop for a while, as a host's event loop runs while a window is open.
void turnMessageLoop (int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

/** Feeds blocks of a moving signal through the plug-in on its own thread, as a host's audio
    thread does while the window is open. */
class AudioThread
{
public:
    explicit AudioThread (juce::AudioPluginInstance& instance)
        : thread ([this, &instance] { run (instance); })
    {
    }

    ~AudioThread()
    {
        running = false;
        thread.join();
    }

    int blocksProcessed() const { return blocks; }

private:
    void run (juce::AudioPluginInstance& instance)
    {
        juce::AudioBuffer<float> buffer (2, blockSize);
        juce::MidiBuffer midi;
        double phase = 0.0;

        while (running)
        {
            for (int i = 0; i < blockSize; ++i, phase += 0.0577)
                for (int channel = 0; channel < 2; ++channel)
                    buffer.setSample (channel, i, 0.6f * (float) std::sin (phase * (1 + channel)));

            instance.processBlock (buffer, midi);
            ++blocks;
            std::this_thread::sleep_for (std::chrono::milliseconds (2));
        }
    }

    std::atomic<bool> running { true };
    std::atomic<int> blocks { 0 };
    std::thread thread;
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
        plugin.prepare (sampleRate, blockSize);

        std::unique_ptr<juce::AudioProcessorEditor> window (plugin.instance().createEditorIfNeeded());
        ASSERT_NE (window, nullptr);
        window->addToDesktop (0);
        window->setVisible (true);
        turnMessageLoop (200);

        EXPECT_EQ (window->getWidth(), c.initialSize.x);
        EXPECT_EQ (window->getHeight(), c.initialSize.y);

        {
            AudioThread audio (plugin.instance());
            turnMessageLoop (2000);
            EXPECT_GT (audio.blocksProcessed(), 0);

            // Within the limits, off the ratio; then far beyond both ends.
            const juce::Point<int> requests[] = {
                { c.initialSize.x + 40, c.initialSize.y + 10 },
                { c.maximumSize.x * 3, c.maximumSize.y * 2 },
                { c.minimumSize.x / 3, c.minimumSize.y / 2 },
            };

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

        // JUCE's embedding window answers each size change of the plug-in's window with a queued
        // call that holds a plain pointer to itself; one still queued when it is deleted would run
        // on freed memory. So, as a host hides a window before it destroys it, those calls run first.
        window->setVisible (false);
        turnMessageLoop (200);
        window.reset();
        turnMessageLoop (100);

        // The plug-in keeps processing after its window is gone.
        juce::AudioBuffer<float> input (2, 4 * blockSize);
        input.clear();
        input.setSample (0, 0, 1.0f);
        const auto output = plugin.process (input);
        EXPECT_TRUE (output.findMinMax (0, 0, output.getNumSamples()).getEnd() > 0.0f);
    }
}
