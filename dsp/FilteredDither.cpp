#include "dsp/FilteredDither.h"
#include "dsp/ExtendedPrecision.h"

#include <cmath>
#include <stdexcept>
#include <utility>

namespace veldra
{

namespace
{
    constexpr double pi = 3.141592653589793;

    // 10^(-48/40): the cut of 48 dB as the peaking filter's amplitude A.
    constexpr double cutAmplitude = 0.06309573444801954;

    // Bit pattern 0x3FC6483C: the gain that takes the filtered noise to its limit.
    constexpr float noiseGain = 1.549079418182373f;

    // 1 - 2^-16: leaves room for a full-scale sample plus the largest dither value.
    constexpr long double headroom = 0.9999847412109375L;

    constexpr double ditherLimit = 0x1p-16;

    bool isSupportedRate(double sampleRate)
    {
        return sampleRate >= 8000.0 && sampleRate <= 384000.0; // false for NaN
    }
}

void FilteredDither::prepare(double sampleRate, std::size_t maxFrames)
{
    if (!isSupportedRate(sampleRate))
        throw std::invalid_argument("supported reconstruction rates: 8000..384000 Hz");

    const auto rate = static_cast<long double>(static_cast<float>(sampleRate));

    // The Audio EQ Cookbook's peaking cut at 3 kHz, three octaves wide, step
    // for step in the extended precision of the legacy design.
    const long double w0 = (3000.0L / (0.5L * rate)) * static_cast<long double>(pi);
    const long double sine = sinl(w0);
    const long double alpha = sinhl(((logl(2.0L) * 0.5L) * w0 / sine) * 3.0L) * sine;
    const auto alphaTimesA = static_cast<double>(alpha * static_cast<long double>(cutAmplitude));
    const long double alphaOverA = alpha / static_cast<long double>(cutAmplitude);
    const long double a0 = 1.0L + alphaOverA;

    const auto feedback1 = static_cast<float>((cosl(w0) * -2.0L) / a0);
    const auto feedForward0 = static_cast<float>(static_cast<long double>(1.0 + alphaTimesA) / a0);
    const auto feedForward2 = static_cast<float>(static_cast<long double>(1.0 - alphaTimesA) / a0);
    const auto feedback2 = static_cast<float>((1.0L - alphaOverA) / a0);

    // Allocate before touching any member, so a failure leaves the old state.
    std::vector<float> silentNoise(maxFrames, 0.0f);

    b0 = feedForward0;
    b1 = feedback1;
    b2 = feedForward2;
    a1 = feedback1;
    a2 = feedback2;
    x1 = x2 = y1 = y2 = 0.0f;
    random.reset();
    noise = std::move(silentNoise);
    singleFrameSeen = false;
}

void FilteredDither::process(float* audio, std::size_t frames, unsigned channels)
{
    if (channels != 1 && channels != 2)
        throw std::invalid_argument("channels");
    if (frames == 0)
        return;
    if (audio == nullptr)
        throw std::invalid_argument("null audio");
    if (noise.size() < frames)
        throw std::length_error("dither block exceeds prepared capacity");

    // A one-frame block draws nothing: the filter is fed again with what the
    // previous block left in the first slot.
    if (frames == 1)
        singleFrameSeen = true;
    else
        for (std::size_t i = 0; i < frames; ++i)
            noise[i] = random.next();

    for (std::size_t i = 0; i < frames; ++i)
    {
        const float x = noise[i];
        const long double feedForward = (static_cast<long double>(x2) * b2 + static_cast<long double>(x) * b0)
                                        + static_cast<long double>(x1) * b1;
        const auto y = static_cast<float>(feedForward - static_cast<long double>(y1) * a1
                                           - static_cast<long double>(y2) * a2);
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;

        const double shaped = static_cast<double>(y) * noiseGain; // exact: two floats in double
        if (shaped < -1.0)
            noise[i] = static_cast<float>(-ditherLimit);
        else if (shaped > 1.0)
            noise[i] = static_cast<float>(ditherLimit);
        else
            noise[i] = static_cast<float>(shaped * ditherLimit);
    }

    for (std::size_t i = 0; i < frames; ++i)
        for (unsigned c = 0; c < channels; ++c)
        {
            float& sample = audio[i * channels + c];
            sample = static_cast<float>(static_cast<long double>(sample) * headroom + noise[i]);
        }
}

FilteredDither::FilterCoefficients FilteredDither::filterCoefficients() const
{
    return { b0, b1, b2, a1, a2 };
}

} // namespace veldra
