#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "plugin/Corvelle.h"

/** Reads the state that no public figure of the processor shows. */
struct CorvelleTestAccess
{
    static float smoothedValue (const Corvelle& p, int slot) { return p.smoothers[(size_t) slot].getCurrentValue(); }
    static bool isRamping (const Corvelle& p, int slot) { return p.smoothers[(size_t) slot].isSmoothing(); }
    static float bodyLow (const Corvelle& p, int channel) { return p.sectionState[(size_t) channel].bodyLow; }

    static void processChain (Corvelle& p, juce::AudioBuffer<float>& chunk) { p.processChain (chunk); }
    /** Sends every piece through the per-sample path, the reference of the steady one. */
    static void usePerSamplePathOnly (Corvelle& p) { p.steadyPieces = false; }
    static const veldra::Processor& engine (const Corvelle& p) { return p.engine; }
    static std::uint32_t limiterChannels (const Corvelle& p) { return p.limiterChannels; }
    static size_t interleavedSize (const Corvelle& p) { return p.interleaved.size(); }

    /** Every field of every channel's section state, channel 0 first. */
    static std::vector<float> sectionState (const Corvelle& p)
    {
        std::vector<float> fields;
        for (const auto& s : p.sectionState)
            fields.insert (fields.end(), { s.bodyLow, s.attackFast, s.attackSlow, s.inputEnv, s.densityLow });
        return fields;
    }
};

/** JUCE's message manager for the parameter tree's timers, once per test program. */
class JuceEnvironment : public ::testing::Environment
{
public:
    void SetUp() override { juce = std::make_unique<juce::ScopedJuceInitialiser_GUI>(); }
    void TearDown() override { juce.reset(); }

private:
    std::unique_ptr<juce::ScopedJuceInitialiser_GUI> juce;
};

/** A parameter ID and a value in the parameter's own units. */
struct ParameterSetting
{
    const char* id;
    float value;
};

/** Sets a parameter by ID to a value in its own units, as a host would. */
inline void setParameter (Corvelle& processor, const char* id, float value)
{
    auto* parameter = processor.parameters.getParameter (id);
    ASSERT_NE (parameter, nullptr) << id;
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
}

/** Prepares the processor with the given channel count on both buses. */
inline void prepare (Corvelle& processor, int channels, double sampleRate, int blockSize)
{
    const auto set = channels == 1 ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo();
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (set);
    layout.outputBuses.add (set);
    ASSERT_TRUE (processor.setBusesLayout (layout));
    processor.prepareToPlay (sampleRate, blockSize);
}

/** Reproducible noise of the given peak, a different stream per channel. */
inline juce::AudioBuffer<float> noise (int channels, int samples, float peak, juce::int64 seed = 1)
{
    juce::Random random (seed);
    juce::AudioBuffer<float> buffer (channels, samples);
    for (int c = 0; c < channels; ++c)
        for (int i = 0; i < samples; ++i)
            buffer.setSample (c, i, peak * (2.0f * random.nextFloat() - 1.0f));
    return buffer;
}

/** A copy of samples [start, start + length) of every channel. */
inline juce::AudioBuffer<float> slice (const juce::AudioBuffer<float>& source, int start, int length)
{
    juce::AudioBuffer<float> piece (source.getNumChannels(), length);
    for (int c = 0; c < source.getNumChannels(); ++c)
        piece.copyFrom (c, 0, source, c, start, length);
    return piece;
}

/** Runs the processor on the block in place. */
inline void process (Corvelle& processor, juce::AudioBuffer<float>& buffer)
{
    juce::MidiBuffer midi;
    processor.processBlock (buffer, midi);
}

/** Runs the processor over the whole signal in host blocks of the given length. */
inline juce::AudioBuffer<float> processInBlocks (Corvelle& processor, const juce::AudioBuffer<float>& signal, int blockLength)
{
    juce::AudioBuffer<float> output (signal.getNumChannels(), signal.getNumSamples());
    for (int start = 0; start < signal.getNumSamples(); start += blockLength)
    {
        const int length = std::min (blockLength, signal.getNumSamples() - start);
        auto piece = slice (signal, start, length);
        process (processor, piece);
        for (int c = 0; c < signal.getNumChannels(); ++c)
            output.copyFrom (c, start, piece, c, 0, length);
    }
    return output;
}

/** True when both buffers hold bit-identical samples. */
inline ::testing::AssertionResult sameSamples (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
{
    if (a.getNumChannels() != b.getNumChannels() || a.getNumSamples() != b.getNumSamples())
        return ::testing::AssertionFailure() << "shapes differ";

    for (int c = 0; c < a.getNumChannels(); ++c)
        for (int i = 0; i < a.getNumSamples(); ++i)
            if (a.getSample (c, i) != b.getSample (c, i))
                return ::testing::AssertionFailure() << "channel " << c << " sample " << i << ": "
                                                     << a.getSample (c, i) << " vs " << b.getSample (c, i);
    return ::testing::AssertionSuccess();
}
