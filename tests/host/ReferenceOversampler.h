#pragma once

#include <juce_dsp/juce_dsp.h>

/** The oversampler that the plug-in is built around, made independently of it:
    four times the host rate through two half-band polyphase IIR stages, maximum
    quality, integer latency. */
namespace referenceOversampler
{
/** A stereo oversampler of that kind, initialised for blocks of at most this size. */
std::unique_ptr<juce::dsp::Oversampling<float>> make (int maximumBlockSize);

/** Its latency in whole host samples. */
int latency (int maximumBlockSize);

/** The signal brought up to four times the rate and down again, block by block. */
juce::AudioBuffer<float> response (const juce::AudioBuffer<float>& input, int blockSize);
} // namespace referenceOversampler
