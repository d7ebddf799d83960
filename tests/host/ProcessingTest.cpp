#include <gtest/gtest.h>

#include "HostedPlugin.h"
#include "ReferenceOversampler.h"
#include "TestBundles.h"

namespace
{
constexpr double sampleRate = 44100.0;
constexpr int blockSize = 512;

// Different tones per channel, so that a swap or a mix of channels shows.
juce::AudioBuffer<float> testSignal()
{
    juce::AudioBuffer<float> signal (2, 8192);
    const double frequencies[] = { 440.0, 1250.0 };
    const float levels[] = { 0.5f, 0.25f };

    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < signal.getNumSamples(); ++i)
            signal.setSample (channel, i, levels[channel] * (float) std::sin (juce::MathConstants<double>::twoPi * frequencies[channel] * i / sampleRate));

    return signal;
}

float largestDifference (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
{
    float largest = 0.0f;

    for (int channel = 0; channel < a.getNumChannels(); ++channel)
        for (int i = 0; i < a.getNumSamples(); ++i)
            largest = std::max (largest, std::abs (a.getSample (channel, i) - b.getSample (channel, i)));

    return largest;
}

struct DuzedozSetting
{
    const char* label;
    float amount;
    bool enabled;
    bool passesOversamplerResponse;
};

// With its section idle and no gain parameters the edition adds nothing to the
// oversampler's own up- and down-sampling, whose response is therefore the
// expected output to the last bits.
const DuzedozSetting settings[] = {
    { "amount 0", 0.0f, true, true },
    { "amount 1, switched off", 1.0f, false, true },
    { "amount 1", 1.0f, true, false },
};
} // namespace

TEST (HostProcessing, DuzedozShapesTheSignalOnlyWhileItsAmountIsUpAndSwitchedOn)
{
    const auto input = testSignal();
    const auto reference = referenceOversampler::response (input, blockSize);

    for (const auto& setting : settings)
    {
        SCOPED_TRACE (setting.label);
        HostedPlugin plugin (testBundles::duzedoz);
        plugin.prepare (sampleRate, blockSize);
        plugin.setParameter ("Duzedoz", setting.amount);
        plugin.setParameter ("Duzedoz Enabled", setting.enabled ? 1.0f : 0.0f);

        const auto difference = largestDifference (plugin.process (input), reference);

        if (setting.passesOversamplerResponse)
            EXPECT_LT (difference, 1.0e-6f);
        else
            EXPECT_GT (difference, 0.05f);
    }
}
