#include <gtest/gtest.h>

#include "HostedPlugin.h"
#include "TestBundles.h"

namespace
{
constexpr double sampleRate = 44100.0;
constexpr int blockSize = 512;
constexpr int quietLength = 16384;
constexpr int loudLength = 16384;

// A quiet passage well under the threshold, then one 6 dB over full scale.
juce::AudioBuffer<float> quietThenLoud()
{
    juce::AudioBuffer<float> signal (2, quietLength + loudLength);
    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < signal.getNumSamples(); ++i)
        {
            const float level = i < quietLength ? 0.02f : 2.0f;
            const double phase = juce::MathConstants<double>::twoPi * (220.0 + 110.0 * channel) * i / sampleRate;
            signal.setSample (channel, i, level * (float) std::sin (phase));
        }
    return signal;
}

float peak (const juce::AudioBuffer<float>& buffer, int start, int length)
{
    float largest = 0.0f;
    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
        largest = std::max (largest, buffer.getMagnitude (channel, start, length));
    return largest;
}
} // namespace

TEST (HostLimiter, HoldsALoudSignalAtTheCeilingAndLiftsAQuietOneByTheMakeup)
{
    HostedPlugin plugin (testBundles::master);
    plugin.prepare (sampleRate, blockSize);
    plugin.setParameter ("Limiter Enabled", 1.0f);
    plugin.setParameter ("Limiter Threshold", (-12.0f + 30.0f) / 30.0f);

    const auto output = plugin.process (quietThenLoud());

    // Threshold -12 dB against a 0 dB ceiling: 12 dB of makeup, about 3.98 times, on the quiet
    // passage once it has settled.
    const float quietPeak = peak (output, quietLength / 2, quietLength / 2);
    EXPECT_NEAR (quietPeak / 0.02f, std::pow (10.0f, 12.0f / 20.0f), 0.1f);

    // The loud passage is limited, never beyond full scale, yet kept near it.
    const float loudPeak = peak (output, quietLength, loudLength);
    EXPECT_LE (loudPeak, 1.0f);
    EXPECT_GT (loudPeak, 0.9f);
}

TEST (HostLimiter, LeavesTheChainUnlimitedWhileSwitchedOff)
{
    HostedPlugin plugin (testBundles::master);
    plugin.prepare (sampleRate, blockSize);
    plugin.setParameter ("Limiter Threshold", (-12.0f + 30.0f) / 30.0f);

    const auto output = plugin.process (quietThenLoud());
    EXPECT_GT (peak (output, quietLength, loudLength), 1.9f);
}
