/*
 * Holds the engine's lifecycle outside block processing. Construction loads every parameter's
 * default, and prepare validates its arguments, builds all buffers, resamplers and the dither
 * aside, and only then commits them. A parameter write stores the clamped raw value and marks the
 * coefficients dirty; they are derived later, by the next block, reset or updateCoefficients.
 * Derivation and envelope restarts always happen together in updateCoefficients and in process,
 * while reset clears the envelopes even when the coefficients are clean.
 */
#include "dsp/Processor.h"

#include <stdexcept>
#include <utility>

namespace veldra
{
namespace
{

// 2^20 frames is the largest maxFrames prepare accepts; each work buffer is then 2^21 samples
// long.
constexpr std::size_t largestBlock = 1048576;

// The defaults come from the descriptor table, so a new processor holds each parameter's
// defaultValue.
std::array<int, parameterCount> defaultRawValues()
{
    std::array<int, parameterCount> values {};
    for (std::size_t i = 0; i < parameterCount; ++i)
        values[i] = parameterInfo()[i].defaultValue;
    return values;
}

/** Index of a parameter into the raw values; throws std::out_of_range "parameter ID" for an invalid one. */
std::size_t checkedIndex(Parameter parameter)
{
    // Called only for its throw on an invalid ID; the descriptor itself is discarded.
    static_cast<void>(infoFor(parameter));
    return static_cast<std::size_t>(parameter);
}

} // namespace

Processor::Processor() : rawValues(defaultRawValues()) {}

Processor::~Processor() = default;

void Processor::prepare(double newSampleRate, unsigned newChannels, std::size_t newMaxFrames)
{
    if (newChannels != 1 && newChannels != 2)
        throw std::invalid_argument("channels");
    if (newMaxFrames == 0 || newMaxFrames > largestBlock)
        throw std::invalid_argument("maximum frames");
    // The same range the resamplers and dither accept, so their prepare calls below cannot throw
    // for the rate; the negated form also refuses NaN.
    if (!(newSampleRate >= 8000.0 && newSampleRate <= 384000.0))
        throw std::invalid_argument("supported reconstruction rates: 8000..384000 Hz");

    // The stored rate is rounded through float, so 44100 stays exact while a rate with more digits
    // is stored as its nearest float.
    const double rate = static_cast<double>(static_cast<float>(newSampleRate));
    // Doubled-rate mode holds two samples per frame, so every buffer has room for 2 x maxFrames;
    // 512 frames gives 1024.
    const std::size_t capacity = 2 * newMaxFrames;

    // Everything is built aside first, so that running out of memory leaves the last preparation in force.
    std::array<std::vector<float>, 2> newChannelBuffers;
    std::array<std::vector<float>, 2> newOversampledBuffers;
    // Both channels get buffers even for mono, so a later block may use either index without
    // allocating.
    for (std::size_t c = 0; c < 2; ++c)
    {
        newChannelBuffers[c].assign(capacity, 0.0f);
        newOversampledBuffers[c].assign(capacity, 0.0f);
    }
    std::vector<std::array<float, 2>> newGains(capacity, std::array<float, 2> { 1.0f, 1.0f });
    std::vector<float> newPcmBuffer(capacity, 0.0f);

    // All four whatever the channel count or mode, so Reconstruction can be switched between blocks.
    std::array<LegacyResampler, 2> newUpsamplers;
    std::array<LegacyResampler, 2> newDownsamplers;
    for (std::size_t c = 0; c < 2; ++c)
    {
        newUpsamplers[c].prepare(rate, true);
        newDownsamplers[c].prepare(rate, false);
    }
    FilteredDither newDither;
    newDither.prepare(rate, newMaxFrames);
    const Coefficients newCoefficients = recoverCoefficients(rate, rawValues);

    // From here on only assignments and moves remain, committing the new state as one step.
    sampleRate = rate;
    channels = newChannels;
    maxFrames = newMaxFrames;
    channelBuffers = std::move(newChannelBuffers);
    oversampledBuffers = std::move(newOversampledBuffers);
    gains = std::move(newGains);
    pcmBuffer = std::move(newPcmBuffer);
    upsamplers = std::move(newUpsamplers);
    downsamplers = std::move(newDownsamplers);
    dither = std::move(newDither);
    prepared = true;
    coefficients = newCoefficients;
    // The coefficients now match the raw values, so the first block does not derive them again.
    coefficientsDirty = false;

    // New resamplers start with silent histories; envelopes and meters are restarted to match.
    clearEnvelopes();
    resetMeters();
}

void Processor::updateCoefficients()
{
    deriveCoefficients();
    clearEnvelopes();
}

void Processor::setRaw(Parameter parameter, int value)
{
    const std::size_t index = checkedIndex(parameter);
    // Out-of-range values are clamped, so setRaw(Threshold, 500) stores 0.
    rawValues[index] = parameterInfo()[index].clamp(value);
    // Set even for an unchanged value: owners that write every block compare with raw() first.
    coefficientsDirty = true;
}

int Processor::raw(Parameter parameter) const
{
    return rawValues[checkedIndex(parameter)];
}

void Processor::setNormalized(Parameter parameter, double normalized)
{
    // fromNormalized throws for a non-finite position before anything is stored.
    setRaw(parameter, fromNormalized(parameter, normalized));
}

void Processor::reset()
{
    // Clean coefficients are kept, while the envelopes are cleared either way.
    if (coefficientsDirty)
        deriveCoefficients();
    resetMeters();
    clearEnvelopes();
}

void Processor::resetMeters()
{
    inputPeak = { 0.0f, 0.0f };
    outputPeak = { 0.0f, 0.0f };
    // 1 means no reduction, so each later min over applied gains starts from there.
    minimumGain = 1.0f;
}

const Coefficients& Processor::currentCoefficients() const noexcept
{
    return coefficients;
}

void Processor::deriveCoefficients()
{
    // Before prepare this uses the default 44100 Hz rate.
    coefficients = recoverCoefficients(sampleRate, rawValues);
    coefficientsDirty = false;
}

void Processor::clearEnvelopes() noexcept
{
    kneeEnvelope = 0.0;
    mainEnvelope = 0.0;
}

} // namespace veldra
