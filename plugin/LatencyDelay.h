#pragma once

#include <vector>

#include <juce_audio_basics/juce_audio_basics.h>

/** A whole-sample delay of the same length on every channel: the dry signal of the bypass, held
    back by the latency that the host compensates. Sized and cleared on the set-up thread; `write`
    and `process` run on the audio thread, allocate nothing and take blocks of any length. */
class LatencyDelay
{
public:
    /** Sizes the line for this many channels and samples of delay and fills it with silence. */
    void prepare (int numChannels, int delaySamples);

    /** Empties the line: until the next preparation the delay is zero and blocks pass unchanged. */
    void release() noexcept;

    /** Takes the block's samples into the line and leaves the block as it is. */
    void write (const juce::AudioBuffer<float>& block) noexcept;

    /** Takes the block's samples into the line and replaces them by the ones the line gives back,
        each as old as the delay. Channels beyond the prepared count are left as they are. */
    void process (juce::AudioBuffer<float>& block) noexcept;

private:
    std::vector<float> line;  // channel after channel, `length` samples each
    int channels = 0;
    int length = 0;
    int position = 0;         // slot of the oldest sample, which the next sample replaces
};
