#include <gtest/gtest.h>

#include "HostedPlugin.h"
#include "TestBundles.h"

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 256;

struct Case
{
    const char* label;
    juce::String bundle;
    int channels;
};
const Case cases[] = { { "Duzedoz, mono", testBundles::duzedoz, 1 },
                       { "Duzedoz, stereo", testBundles::duzedoz, 2 },
                       { "full chain, mono", testBundles::master, 1 },
                       { "full chain, stereo", testBundles::master, 2 } };

/** The plug-in on matching buses of the case's width, activated, with its section audible. */
std::unique_ptr<HostedPlugin> load (const Case& c)
{
    auto plugin = std::make_unique<HostedPlugin> (c.bundle);
    const auto set = c.channels == 1 ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo();
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (set);
    layout.outputBuses.add (set);
    if (! plugin->instance().setBusesLayout (layout))
        throw std::runtime_error ("the host cannot set the layout");

    plugin->prepare (sampleRate, blockSize);
    plugin->setParameter ("Duzedoz", 1.0f);
    return plugin;
}

/** Reproducible noise, a different stream per channel. */
juce::AudioBuffer<float> noise (int channels, int samples, juce::int64 seed)
{
    juce::Random random (seed);
    juce::AudioBuffer<float> buffer (channels, samples);
    for (int c = 0; c < channels; ++c)
        for (int i = 0; i < samples; ++i)
            buffer.setSample (c, i, 0.8f * (2.0f * random.nextFloat() - 1.0f));
    return buffer;
}

/** Every sample of the output equals the input from exactly `delay` samples before it; where
    that is before the input began, `earlier` supplies it (silence when it is empty). */
::testing::AssertionResult isDelayedBy (const juce::AudioBuffer<float>& output, const juce::AudioBuffer<float>& input,
                                        int delay, const juce::AudioBuffer<float>& earlier)
{
    for (int c = 0; c < input.getNumChannels(); ++c)
        for (int i = 0; i < input.getNumSamples(); ++i)
        {
            const int from = i - delay;
            const float expected = from >= 0 ? input.getSample (c, from)
                                 : earlier.getNumSamples() > 0 ? earlier.getSample (c, earlier.getNumSamples() + from)
                                                               : 0.0f;
            if (output.getSample (c, i) != expected)
                return ::testing::AssertionFailure() << "channel " << c << " sample " << i << ": "
                                                     << output.getSample (c, i) << " instead of " << expected;
        }
    return ::testing::AssertionSuccess();
}
} // namespace

// JUCE 7.0.5's VST3 wrapper owns the "Bypass" parameter ('byps') and, while it is on, calls the
// processor's bypassed processing instead of its processing.
TEST (HostBypass, WrapperBypassDelaysTheInputByTheReportedLatency)
{
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.label);
        auto plugin = load (c);
        ASSERT_GT (plugin->latencySamples(), 0);

        plugin->setParameter ("Bypass", 1.0f);
        // The last block is shorter than the prepared size.
        const auto input = noise (c.channels, 5 * blockSize + 77, 4);
        EXPECT_TRUE (isDelayedBy (plugin->process (input), input, plugin->latencySamples(), {}));
    }
}

TEST (HostBypass, BypassSwitchedOnMidwayCarriesTheDrySignalOnInTime)
{
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.label);
        auto plugin = load (c);

        const auto before = noise (c.channels, 3 * blockSize, 5);
        const auto processed = plugin->process (before);
        plugin->setParameter ("Bypass", 1.0f);
        const auto after = noise (c.channels, 2 * blockSize, 6);

        // The chain was audible, so the bypass really took over from it.
        EXPECT_FALSE (isDelayedBy (processed, before, plugin->latencySamples(), {}));
        EXPECT_TRUE (isDelayedBy (plugin->process (after), after, plugin->latencySamples(), before));
    }
}
