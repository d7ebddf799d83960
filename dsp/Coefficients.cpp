#include "dsp/Coefficients.h"
#include "dsp/DecimalExponential.h"
#include "dsp/ExtendedPrecision.h"

#include <cmath>
#include <stdexcept>

namespace veldra
{
namespace
{

int rawOf(const std::array<int, parameterCount>& raw, Parameter parameter)
{
    return raw[static_cast<std::size_t>(parameter)];
}

/** Linear gain of a level in hundredths of a dB. */
double gainOfHundredths(int hundredths)
{
    return decimalExponential(static_cast<double>(hundredths) * 0.0005);
}

/**
 * Rise coefficient of an envelope. The subtraction from 1 cancels almost every digit, so it runs in
 * x86-64 extended precision: in double the coefficients differ and vanish at far smaller Release values.
 */
double attackCoefficient(long double exponent, float rate)
{
    const long double power = powl(1000.0L, exponent);
    const long double denominator = (power * 0.5L) * static_cast<long double>(rate);
    const long double quotient = static_cast<long double>(-301.0301) / denominator;
    const long double rise = 1.0L - powl(10.0L, quotient);
    return static_cast<double>(rise * static_cast<long double>(0.025));
}

} // namespace

Coefficients recoverCoefficients(double sampleRate, const std::array<int, parameterCount>& raw)
{
    if (!(sampleRate >= 8000.0 && sampleRate <= 384000.0))
        throw std::invalid_argument("supported reconstruction rates: 8000..384000 Hz");

    const float rate = static_cast<float>(sampleRate);
    const int threshold = rawOf(raw, Parameter::Threshold);
    const int ceiling = rawOf(raw, Parameter::Ceiling);
    const int release = rawOf(raw, Parameter::Release);
    const long double releaseFactor = static_cast<long double>(0.00482143);

    Coefficients c;
    c.inputGainLeft = gainOfHundredths(rawOf(raw, Parameter::InputGainLeft));
    c.inputGainRight = gainOfHundredths(rawOf(raw, Parameter::InputGainRight));
    c.threshold = gainOfHundredths(threshold);
    c.mainThreshold = gainOfHundredths(2 * threshold);
    c.kneeReference = gainOfHundredths(3 * threshold);
    c.kneeAttack = attackCoefficient(static_cast<long double>(release * 4) * releaseFactor, rate);
    c.mainAttack = attackCoefficient(static_cast<long double>(release) * releaseFactor, rate);
    c.releaseComplement = 0.0001841764560172;
    c.gainScale = std::pow(c.mainThreshold, 0.98);

    const double kneeCentreDb = 20.0 * std::log10(c.kneeReference);
    c.kneeLow = decimalExponential((-5.0 + kneeCentreDb) * 0.05);
    c.kneeHigh = decimalExponential((kneeCentreDb + 5.0) * 0.05);

    // Half the distance from threshold to ceiling, as a gain: applied twice, it lifts the threshold to the ceiling.
    const double makeupDb = 0.01 * static_cast<double>(ceiling) + static_cast<double>(threshold) * -0.01;
    c.makeupHalf = decimalExponential(makeupDb * 0.025);
    c.ceiling = static_cast<float>(gainOfHundredths(ceiling));
    return c;
}

} // namespace veldra
