/*
 * Holds the fixed descriptor table of the ten parameters and converts raw integer values to and
 * from the normalised positions hosts use. infoFor checks an ID before any lookup, so both
 * conversions throw on a bad ID before they read the table. toNormalized clamps the raw value,
 * maps it linearly or over three decades, and rounds the result to float. fromNormalized clamps
 * the position, rounds it to float the same way, maps the logarithmic curve back, and truncates
 * the scaled span onto the raw minimum.
 */
#include "dsp/Parameters.h"
#include "dsp/DecimalExponential.h"

#include <cmath>
#include <stdexcept>

namespace veldra
{

std::int32_t ParameterInfo::clamp(std::int32_t value) const noexcept
{
    if (value < minimum)
        return minimum;
    if (maximum < value)
        return maximum;
    return value;
}

const std::array<ParameterInfo, parameterCount>& parameterInfo() noexcept
{
    // A function-local static is built once, on the first call, and the language makes that first
    // initialisation safe from any thread.
    static const std::array<ParameterInfo, parameterCount> info {{
        { -3000, 0, -200, ParameterScale::Linear },        // Threshold
        { -3000, 0, -200, ParameterScale::Linear },        // AuxLevel
        { 1, 100000, 100, ParameterScale::Logarithmic },   // Release
        { -3000, 0, 0, ParameterScale::Linear },           // InputGainLeft
        { -3000, 0, 0, ParameterScale::Linear },           // InputGainRight
        { 0, 1, 1, ParameterScale::Linear },               // AuxSwitch
        { -3000, 0, 0, ParameterScale::Linear },           // Ceiling
        { 0, 1, 0, ParameterScale::Linear },               // Reconstruction
        { 0, 1, 1, ParameterScale::Linear },               // DitherBypass
        { 0, 11, 0, ParameterScale::Linear },              // AuxSelector
    }};
    return info;
}

const ParameterInfo& infoFor(Parameter parameter)
{
    // Any value of 10 or more is refused here, so every index that reaches the table lies in 0..9.
    const auto index = static_cast<std::uint64_t>(parameter);
    if (index >= parameterCount)
        throw std::out_of_range("parameter ID");
    return parameterInfo()[index];
}

double toNormalized(Parameter parameter, int value)
{
    const ParameterInfo& row = infoFor(parameter);
    // Clamping first keeps offset within 0..span; every row has minimum below maximum, so span is
    // positive and position stays in 0..1. Example: Threshold -200 gives 2800 / 3000, about
    // 0.9333.
    const std::int32_t offset = row.clamp(value) - row.minimum;
    const std::int32_t span = row.maximum - row.minimum;
    double position = static_cast<double>(offset) / static_cast<double>(span);
    // Example for Release at 100: 99 / 99999 is about 0.00099; times 999 plus 1 is about 1.989,
    // whose log10 over 3 is about 0.0995.
    if (row.scale == ParameterScale::Logarithmic)
        position = std::log10(position * 999.0 + 1.0) / 3.0;
    // Positions travel through hosts as floats, so they leave here as floats.
    return static_cast<double>(static_cast<float>(position));
}

int fromNormalized(Parameter parameter, double normalized)
{
    if (!std::isfinite(normalized))
        throw std::invalid_argument("nonfinite normalized value");
    const ParameterInfo& row = infoFor(parameter);

    // NaN and infinities were refused above; negatives become 0 and anything above 1 becomes 1.
    const double clamped = normalized < 0.0 ? 0.0 : std::fmin(normalized, 1.0);
    // Rounding through float matches the positions toNormalized hands out, so a value converted
    // there and back maps onto the same float position.
    double position = static_cast<double>(static_cast<float>(clamped));
    if (row.scale == ParameterScale::Logarithmic)
    {
        position = (decimalExponential(3.0 * position) - 1.0) / 999.0;
        // Rounding keeps the top few float positions just short of the maximum; snap them onto it.
        if (position >= 0.9999989867210388)
            position = 1.0;
    }
    const double span = static_cast<double>(row.maximum - row.minimum);
    // Position is never negative, so the cast truncates toward the minimum. Example: Threshold at
    // 0.5 gives -3000 + 1500 = -1500.
    return row.minimum + static_cast<std::int32_t>(span * position);
}

} // namespace veldra
