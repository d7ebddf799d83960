#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace veldra
{

/** Two-times polyphase FIR resampler of one channel, up or down, with a
    Gaussian-windowed sinc kernel. Its history ring carries over from call
    to call, so a stream can be processed block by block. */
class LegacyResampler
{
public:
    /** Designs the filter bank for the base rate (8000 to 384000 Hz) and the
        direction (true: up, false: down) and clears the history. Allocates;
        throws std::invalid_argument for an unsupported rate and then
        changes nothing. */
    void prepare(double sampleRate, bool upsample);

    /** Silences the history ring without redesigning the bank. */
    void clearHistory();

    /** Reads count samples and writes the produced ones to output, which has
        room for capacity samples (2 x count up, count / 2 rounded up down);
        returns how many it produced. Allocates nothing; a throw leaves the
        ring and the output untouched. */
    std::size_t process(const float* input, std::size_t count, float* output, std::size_t capacity);

    /** As the pointer form, returning exactly the produced samples.
        Allocates its result. */
    std::vector<float> process(const std::vector<float>& input);

    /** Taps per phase; 0 until prepared. */
    std::size_t tapsPerPhase() const;

    /** The coefficient vectors, one per phase, oldest tap first. */
    const std::vector<std::vector<float>>& filterBank() const;

private:
    std::uint32_t interpolation = 1;   // phases per input step
    std::uint32_t decimation = 1;      // input samples per cycle of phases
    std::size_t taps = 0;              // 0: not prepared
    std::size_t writeIndex = 0;        // next write, which is also the oldest sample
    std::vector<float> history;
    std::vector<std::vector<float>> phases;
};

} // namespace veldra
