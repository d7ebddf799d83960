#include "dsp/GainLaws.h"
#include "dsp/DecimalExponential.h"
#include "dsp/ExtendedPrecision.h"

#include <cmath>

namespace veldra
{
namespace
{

// The decay per sample, 18443346617760999504 / 2^64: the extended value nearest 0.9998158235439828.
// The nearest double lies 4.3e-18 lower and decays to different results.
constexpr long double decayFactor = 0xfff3ee08250be850p-64L;
static_assert(decayFactor == 0.9998158235439828L, "the decay factor is the extended value nearest the decimal");

} // namespace

double advanceEnvelope(double level, double envelope, double coefficient)
{
    const long double current = envelope;
    if (level > envelope)
    {
        const long double rise = (static_cast<long double>(level) - current) * static_cast<long double>(coefficient);
        return static_cast<double>(current + rise);
    }
    return static_cast<double>(current * decayFactor);
}

double softKneeGain(double envelope, const Coefficients& coefficients)
{
    if (coefficients.kneeLow >= envelope)
        return 1.0;
    if (envelope >= coefficients.kneeHigh)
        return std::pow(envelope, -0.98) * coefficients.gainScale;

    // The ratio t climbs from 1:1 at the lower edge to 50:1 at the upper edge.
    const double position = (envelope - coefficients.kneeLow) / (coefficients.kneeHigh - coefficients.kneeLow);
    const double ratio = decimalExponential(position) * 49.0 / 9.0 + -4.444444444444445;
    const double reference = std::pow(coefficients.kneeReference, (ratio + -1.0) / ratio);
    return std::pow(envelope, 1.0 / ratio + -1.0) * reference;
}

double mainGain(double envelope, const Coefficients& coefficients)
{
    if (envelope > coefficients.mainThreshold)
        return std::pow(envelope, -0.98) * coefficients.gainScale;
    return 1.0;
}

} // namespace veldra
