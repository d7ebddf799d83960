#pragma once

#include "dsp/Coefficients.h"
#include "dsp/FilteredDither.h"
#include "dsp/LegacyResampler.h"
#include "dsp/Parameters.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace veldra
{

/**
 * The limiter engine as one value object: ten raw parameters, their coefficients, two peak envelopes,
 * meters, resamplers, dither and work buffers. Limits interleaved mono or stereo blocks in place.
 * Only prepare allocates; no two calls on one object may overlap.
 */
class Processor
{
public:
    /** Default parameters, unprepared, coefficients all zero until first derived. */
    Processor();

    /** Frees the buffers and the resamplers' filter banks; nothing else. */
    ~Processor();

    /** Readies 1 or 2 channels at 8000..384000 Hz for blocks of up to maxFrames (1..1048576); allocates. */
    void prepare(double sampleRate, unsigned channels, std::size_t maxFrames);

    /** Derives the coefficients now and restarts both envelopes; works unprepared too (at 44100 Hz). */
    void updateCoefficients();

    /** Stores the value clamped to the parameter's range; the coefficients follow at the next block or reset. */
    void setRaw(Parameter parameter, int value);

    /** The stored (clamped) raw value of a parameter. */
    int raw(Parameter parameter) const;

    /** As setRaw with the raw value at a normalised position 0..1. */
    void setNormalized(Parameter parameter, double normalized);

    /** Derives dirty coefficients and restarts envelopes and meters; resamplers and dither keep their state. */
    void reset();

    /** Restarts the meters only. */
    void resetMeters();

    /** Limits frames interleaved frames of the prepared channel count in place; allocates nothing. */
    void process(float* audio, std::size_t frames);

    /** As process, on interleaved signed 16-bit samples (truncated back, never rounded); allocates nothing. */
    void processPcm16(std::int16_t* pcm, std::size_t frames);

    /** The coefficients in force; stale after a parameter write until the next block, reset or update. */
    const Coefficients& currentCoefficients() const noexcept;

private:
    std::array<int, parameterCount> rawValues;
    double sampleRate = 44100.0;
    std::uint32_t channels = 1;
    Coefficients coefficients;
    double kneeEnvelope = 0.0;
    double mainEnvelope = 0.0;

public:
    // Meters, read by the owner between blocks; only the engine writes them.

    /** Per channel, the largest input magnitude after the input gain since the last meter reset. */
    std::array<float, 2> inputPeak {};

    /** Per channel, the largest output magnitude (dither included) since the last meter reset. */
    std::array<float, 2> outputPeak {};

    /** Smallest gain applied to any sample since the last meter reset, makeup excluded; 1 means none. */
    float minimumGain = 1.0f;

private:
    std::array<LegacyResampler, 2> upsamplers;
    std::array<LegacyResampler, 2> downsamplers;
    FilteredDither dither;
    bool coefficientsDirty = true;
    bool prepared = false;
    std::size_t maxFrames = 0;
    std::array<std::vector<float>, 2> channelBuffers;
    std::array<std::vector<float>, 2> oversampledBuffers;
    std::vector<std::array<float, 2>> gains;
    std::vector<float> pcmBuffer;

    using ChannelPointers = std::array<float*, 2>;

    void deriveCoefficients();
    void clearEnvelopes() noexcept;
    void readInput(const float* audio, std::size_t frames) noexcept;
    void runKneeStage(const ChannelPointers& buffers, std::size_t count) noexcept;
    void runMainStage(const ChannelPointers& buffers, std::size_t count, bool doubledRate) noexcept;
    void clipAndInterleave(const ChannelPointers& buffers, float* audio, std::size_t frames) noexcept;
    void updateMeters(const float* audio, std::size_t frames) noexcept;
};

} // namespace veldra
