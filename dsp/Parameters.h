#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace veldra
{

/** The engine's ten parameters; the value indexes the descriptor table and a processor's raw values. */
enum class Parameter : std::uint64_t
{
    Threshold,      ///< hundredths of a dB; sets the main threshold, the knee and the makeup gain
    AuxLevel,       ///< hundredths of a dB; stored and returned, read by no processing
    Release,        ///< sets the rise coefficients of both peak envelopes
    InputGainLeft,  ///< hundredths of a dB; gain of channel 0
    InputGainRight, ///< hundredths of a dB; gain of channel 1
    AuxSwitch,      ///< on/off; stored and returned, read by no processing
    Ceiling,        ///< hundredths of a dB; output clip level and target of the makeup gain
    Reconstruction, ///< 1: gain stages at twice the rate with the knee stage; 0: base rate
    DitherBypass,   ///< 0: shaped dither added to the output; 1: no dither
    AuxSelector     ///< twelve positions 0..11; stored and returned, read by no processing
};

/** Number of engine parameters, the size of every raw-value array. */
constexpr std::size_t parameterCount = 10;

/** Curve of the normalised conversions of one parameter. */
enum class ParameterScale : std::uint8_t
{
    Linear,     ///< normalised position proportional to the raw value
    Logarithmic ///< normalised position spread over three decades
};

/** Range, default and curve of one parameter. */
struct ParameterInfo
{
    std::int32_t minimum;      ///< smallest raw value
    std::int32_t maximum;      ///< largest raw value
    std::int32_t defaultValue; ///< raw value of a newly constructed processor
    ParameterScale scale;      ///< curve of the normalised conversions

    /** The value limited to minimum..maximum; out-of-range values are clamped, never refused. */
    std::int32_t clamp(std::int32_t value) const noexcept;
};

/** The ten descriptors in enumeration order; constant, safe from any thread. */
const std::array<ParameterInfo, parameterCount>& parameterInfo() noexcept;

/** The descriptor of one parameter; throws std::out_of_range "parameter ID" for an ID of 10 or more. */
const ParameterInfo& infoFor(Parameter parameter);

/** Normalised position 0..1 of a raw value (clamped first); always exactly representable as a float. */
double toNormalized(Parameter parameter, int value);

/** Raw value at a normalised position (clamped to 0..1); throws std::invalid_argument for a non-finite position. */
int fromNormalized(Parameter parameter, double normalized);

} // namespace veldra
