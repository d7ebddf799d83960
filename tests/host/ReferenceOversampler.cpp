/*
 * Builds four-times oversamplers independently of the plug-in: two channels, two half-band
 * polyphase IIR stages, maximum quality and integer latency. Each call makes and resets its own
 * instance, so no filter state carries from one call to the next.
 */
#include "ReferenceOversampler.h"

namespace referenceOversampler
{
std::unique_ptr<juce::dsp::Oversampling<float>> make (int maximumBlockSize)
{
    auto oversampling = std::make_unique<juce::dsp::Oversampling<float>> (
        2, 2, juce::dsp::Oversampling<float>::filterHalfBandPolyphaseIIR, true, true);
    oversampling->initProcessing ((size_t) maximumBlockSize);
    oversampling->reset();
    return oversampling;
}

int latency (int maximumBlockSize)
{
    return juce::roundToInt (make (maximumBlockSize)->getLatencyInSamples());
}

juce::AudioBuffer<float> response (const juce::AudioBuffer<float>& input, int blockSize)
{
    auto oversampling = make (blockSize);
    juce::AudioBuffer<float> output (input);
    juce::dsp::AudioBlock<float> whole (output);

    for (int start = 0; start < output.getNumSamples(); start += blockSize)
    {
        // The final block takes the remainder, so 1000 samples in 512-sample blocks run as 512
        // then 488.
        const auto length = juce::jmin (blockSize, output.getNumSamples() - start);
        auto block = whole.getSubBlock ((size_t) start, (size_t) length);
        oversampling->processSamplesUp (block);
        oversampling->processSamplesDown (block);
    }

    return output;
}
} // namespace referenceOversampler
