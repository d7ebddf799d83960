#include "dsp/LegacyResampler.h"
#include "dsp/ExtendedPrecision.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace veldra
{

namespace
{
    constexpr double pi = 3.141592653589793;
    constexpr double twoPi = 6.283185307179586;

    // Shared by the kernel length and the window, so the window has fallen to
    // 10^-0.1 exactly where the kernel is cut off.
    constexpr double windowScale = 205.0;

    // The cut-off sits this far below 0.48 of the base rate; the odd constant
    // is the legacy one, not -89.
    constexpr double cutoffOffset = -88.999999999997;

    bool isSupportedRate(double sampleRate)
    {
        return sampleRate >= 8000.0 && sampleRate <= 384000.0; // false for NaN
    }

    // One tap of 2 fc / D * sinc(2 pi fc t) * exp(-pi (410 t)^2), with the
    // steps in extended precision where the legacy design had them.
    float kernelTap(double offsetSeconds, double cutoff, double designRate)
    {
        const double x = (offsetSeconds * twoPi) * cutoff;
        long double sinc = 1.0L;
        if (std::fabs(x) >= 1e-50)
            sinc = sinl(fmodl(static_cast<long double>(x), static_cast<long double>(twoPi))) / x;

        const long double scaledTime = (2.0L * offsetSeconds) * windowScale;
        const long double window = expl(scaledTime * (scaledTime * -static_cast<long double>(pi)));

        return static_cast<float>(((window * sinc) * 2.0L * cutoff) / designRate);
    }
}

void LegacyResampler::prepare(double sampleRate, bool upsample)
{
    if (!isSupportedRate(sampleRate))
        throw std::invalid_argument("supported reconstruction rates: 8000..384000 Hz");

    const auto baseRate = static_cast<double>(static_cast<float>(sampleRate));
    // The kernel runs at the rate of its input: twice the base rate downwards.
    const double designRate = upsample ? baseRate : baseRate + baseRate;
    const std::uint32_t newInterpolation = upsample ? 2u : 1u;
    const std::uint32_t newDecimation = upsample ? 1u : 2u;

    const auto windowLog = static_cast<double>(logl(powl(10.0L, static_cast<long double>(0.1))));
    const auto newTaps = static_cast<std::size_t>(std::sqrt(windowLog / pi) / windowScale * designRate + 1.0);

    const double cutoff = baseRate * 0.48 + cutoffOffset;
    const double half = std::floor(static_cast<double>(newTaps) * 0.5);

    std::vector<std::vector<float>> newPhases(newInterpolation, std::vector<float>(newTaps, 0.0f));
    for (std::uint32_t j = 0; j < newInterpolation; ++j)
    {
        const double q = static_cast<double>(newDecimation * j) / newInterpolation;
        const double centre = (q - std::trunc(q)) + half;
        for (std::size_t i = 0; i < newTaps; ++i)
            newPhases[j][i] = kernelTap((centre - static_cast<double>(i)) / designRate, cutoff, designRate);
    }
    std::vector<float> silentHistory(newTaps, 0.0f);

    // Every allocation is done: commit without a chance of failure.
    interpolation = newInterpolation;
    decimation = newDecimation;
    taps = newTaps;
    writeIndex = 0;
    history = std::move(silentHistory);
    phases = std::move(newPhases);
}

void LegacyResampler::clearHistory()
{
    std::fill(history.begin(), history.end(), 0.0f);
    writeIndex = 0;
}

std::size_t LegacyResampler::process(const float* input, std::size_t count, float* output, std::size_t capacity)
{
    if (taps == 0)
        throw std::logic_error("resampler not prepared");
    const std::uint64_t needed = (static_cast<std::uint64_t>(count) * interpolation + decimation - 1) / decimation;
    if (capacity < needed)
        throw std::length_error("resampler output capacity");
    if (count > 0 && (input == nullptr || output == nullptr))
        throw std::invalid_argument("null audio");

    std::uint32_t phase = 0;
    std::size_t base = 0;
    std::size_t next = 0;
    std::size_t produced = 0;
    for (;;)
    {
        const std::size_t newestNeeded = base + (phase * decimation) / interpolation;
        for (; next <= newestNeeded && next < count; ++next)
        {
            history[writeIndex] = input[next];
            writeIndex = writeIndex + 1 == taps ? 0 : writeIndex + 1;
        }
        if (newestNeeded >= count)
            return produced;

        // Oldest sample first, as the legacy sum ran; the ring is walked in its
        // two contiguous runs so that no index needs a modulo.
        const std::vector<float>& coefficients = phases[phase];
        const std::size_t oldestRun = taps - writeIndex;
        long double sum = 0.0L;
        for (std::size_t k = 0; k < oldestRun; ++k)
            sum += static_cast<long double>(history[writeIndex + k]) * coefficients[k];
        for (std::size_t k = oldestRun; k < taps; ++k)
            sum += static_cast<long double>(history[k - oldestRun]) * coefficients[k];
        output[produced++] = static_cast<float>(sum);

        if (++phase == interpolation)
        {
            phase = 0;
            base += decimation;
        }
    }
}

std::vector<float> LegacyResampler::process(const std::vector<float>& input)
{
    std::vector<float> output((input.size() * interpolation) / decimation + 1, 0.0f);
    output.resize(process(input.data(), input.size(), output.data(), output.size()));
    return output;
}

std::size_t LegacyResampler::tapsPerPhase() const
{
    return taps;
}

const std::vector<std::vector<float>>& LegacyResampler::filterBank() const
{
    return phases;
}

} // namespace veldra
