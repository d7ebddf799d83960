/*
 * Holds back audio by a fixed whole number of samples through one ring per channel, stored back to
 * back in one vector and sharing one position. write only feeds the rings, while process swaps
 * each sample for the one stored a delay earlier. Both advance the position by the block length,
 * so blocks must arrive in playing order.
 */
#include "plugin/LatencyDelay.h"

#include <algorithm>

void LatencyDelay::prepare (int numChannels, int delaySamples)
{
    channels = std::max (numChannels, 0);
    length = std::max (delaySamples, 0);
    position = 0;
    line.assign ((size_t) channels * (size_t) length, 0.0f);
}

void LatencyDelay::release() noexcept
{
    channels = 0;
    length = 0;
    position = 0;
    line.clear();
}

void LatencyDelay::write (const juce::AudioBuffer<float>& block) noexcept
{
    const int n = block.getNumSamples();

    if (length == 0 || n == 0)
        return;

    // Only the last `length` samples can still come out of the line.
    const int kept = std::min (n, length);
    const int first = n - kept;
    // For example, with length 4, position 1 and n 6: kept is 4, first is 2 and start is 3, so
    // samples 2 to 5 land in slots 3, 0, 1 and 2. The position then ends at 3, the oldest sample.
    const int start = (position + first % length) % length;
    const int used = std::min (block.getNumChannels(), channels);

    for (int c = 0; c < used; ++c)
    {
        const float* samples = block.getReadPointer (c);
        float* ring = line.data() + (size_t) c * (size_t) length;
        int slot = start;

        for (int i = first; i < n; ++i)
        {
            ring[slot] = samples[i];
            slot = slot + 1 == length ? 0 : slot + 1;
        }
    }

    position = (position + n % length) % length;
}

void LatencyDelay::process (juce::AudioBuffer<float>& block) noexcept
{
    const int n = block.getNumSamples();

    if (length == 0 || n == 0)
        return;

    const int used = std::min (block.getNumChannels(), channels);

    for (int c = 0; c < used; ++c)
    {
        float* samples = block.getWritePointer (c);
        float* ring = line.data() + (size_t) c * (size_t) length;
        int slot = position;

        for (int i = 0; i < n; ++i)
        {
            const float incoming = samples[i];
            // The slot is read before it is overwritten, because it holds the sample from exactly
            // one delay length back.
            samples[i] = ring[slot];
            ring[slot] = incoming;
            slot = slot + 1 == length ? 0 : slot + 1;
        }
    }

    position = (position + n % length) % length;
}
