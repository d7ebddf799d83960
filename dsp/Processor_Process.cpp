// Block processing of the limiter engine.
//
// The per-sample arithmetic reproduces the reference engine bit for bit. Every step written with long double is
// one the reference computed in x86 extended precision and rounded only when it stored a float or a double;
// doing those steps in double, fusing multiply-adds or reordering them changes the output. The build therefore
// forbids contraction and fast-math for this library.

#include "dsp/ExtendedPrecision.h"
#include "dsp/GainLaws.h"
#include "dsp/Processor.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace veldra
{
namespace
{

/** Largest magnitude among the first channels values, at least 0. */
double linkedPeak(const std::array<double, 2>& values, std::uint32_t channels) noexcept
{
    // Only the first channels values count, so for mono a stale second level is ignored; both
    // channels then share one envelope.
    double peak = 0.0;
    for (std::uint32_t c = 0; c < channels; ++c)
        peak = std::max(std::fabs(values[c]), peak);
    return peak;
}

} // namespace

void Processor::process(float* audio, std::size_t frames)
{
    if (!prepared)
        throw std::logic_error("prepare must be called");
    // An empty block returns before the null check, so a null pointer with zero frames is
    // accepted.
    if (frames == 0)
        return;
    if (audio == nullptr)
        throw std::invalid_argument("null audio");
    if (frames > maxFrames)
        throw std::length_error("audio block exceeds prepared capacity");
    // frames is at most 2^20 and channels at most 2, so the product cannot overflow.
    const std::size_t sampleCount = frames * channels;
    // Every sample is checked before any state changes, so non-finite input leaves object and
    // audio as they were.
    for (std::size_t k = 0; k < sampleCount; ++k)
        if (!std::isfinite(audio[k]))
            throw std::invalid_argument("finite audio required");

    if (coefficientsDirty)
    {
        // Derivation here also restarts both envelopes, as updateCoefficients does.
        deriveCoefficients();
        clearEnvelopes();
    }

    readInput(audio, frames);

    // Only a raw value of exactly 1 selects doubled rate.
    const bool doubledRate = rawValues[static_cast<std::size_t>(Parameter::Reconstruction)] == 1;
    ChannelPointers buffers { channelBuffers[0].data(), channelBuffers[1].data() };
    std::size_t count = frames;
    if (doubledRate)
    {
        for (std::uint32_t c = 0; c < channels; ++c)
        {
            // Upsampling yields 2 x frames samples, which fits in the 2 x maxFrames buffer.
            upsamplers[c].process(channelBuffers[c].data(), frames, oversampledBuffers[c].data(),
                                  oversampledBuffers[c].size());
            buffers[c] = oversampledBuffers[c].data();
        }
        count = 2 * frames;
    }

    // The knee stage overwrites these gains and the main stage multiplies into them, so each block
    // starts from 1.
    std::fill(gains.begin(), gains.begin() + static_cast<std::ptrdiff_t>(count), std::array<float, 2> { 1.0f, 1.0f });
    if (doubledRate)
        runKneeStage(buffers, count);
    runMainStage(buffers, count, doubledRate);

    if (doubledRate)
    {
        for (std::uint32_t c = 0; c < channels; ++c)
        {
            const std::size_t produced =
                downsamplers[c].process(buffers[c], count, channelBuffers[c].data(), channelBuffers[c].size());
            // Halving 2 x frames samples gives exactly frames, so a different count means the
            // resampler state is inconsistent.
            if (produced != frames)
                throw std::logic_error("unexpected resampler frame count");
            buffers[c] = channelBuffers[c].data();
        }
        // Each output frame keeps the gains of the oversampled sample that coincides with it.
        for (std::size_t i = 0; i < frames; ++i)
            gains[i] = gains[2 * i];
    }
    else
    {
        // Both modes apply makeupHalf twice: here and in the main stage at base rate, in the knee
        // and main stages at doubled rate.
        const long double makeupHalf = coefficients.makeupHalf;
        for (std::uint32_t c = 0; c < channels; ++c)
            for (std::size_t i = 0; i < frames; ++i)
                buffers[c][i] = static_cast<float>(makeupHalf * buffers[c][i]);
    }

    clipAndInterleave(buffers, audio, frames);

    // Dither is added after clipping, so the output meters include it.
    if (rawValues[static_cast<std::size_t>(Parameter::DitherBypass)] == 0)
        dither.process(audio, frames, channels);

    updateMeters(audio, frames);
}

void Processor::processPcm16(std::int16_t* pcm, std::size_t frames)
{
    if (!prepared)
        throw std::logic_error("prepare must be called");
    if (frames == 0)
        return;
    if (pcm == nullptr)
        throw std::invalid_argument("null audio");
    if (frames > maxFrames)
        throw std::length_error("PCM block exceeds prepared capacity");

    const std::size_t sampleCount = frames * channels;
    for (std::size_t k = 0; k < sampleCount; ++k)
        pcmBuffer[k] = static_cast<float>(pcm[k]) * 0x1p-15f;

    process(pcmBuffer.data(), frames);

    // Back by truncation toward zero, as the reference did: never rounded to nearest.
    for (std::size_t k = 0; k < sampleCount; ++k)
    {
        // Truncation: 0.99999 x 32768 = 32767.67 becomes 32767, while exactly 1.0 gives 32768 and
        // is capped to 32767.
        const double scaled = std::trunc(static_cast<double>(pcmBuffer[k]) * 32768.0);
        pcm[k] = scaled < -32768.0 ? std::int16_t { -32768 } : static_cast<std::int16_t>(std::min(scaled, 32767.0));
    }
}

void Processor::readInput(const float* audio, std::size_t frames) noexcept
{
    const std::array<long double, 2> inputGain { coefficients.inputGainLeft, coefficients.inputGainRight };
    for (std::size_t i = 0; i < frames; ++i)
    {
        for (std::uint32_t c = 0; c < channels; ++c)
        {
            const float sample = audio[i * channels + c];
            channelBuffers[c][i] = sample;
            // The gained value only feeds the meter; channelBuffers keep the ungained sample, so
            // the upsampler runs before any input gain.
            const float gained = static_cast<float>(inputGain[c] * sample);
            inputPeak[c] = std::max(std::fabs(gained), inputPeak[c]);
        }
    }
}

void Processor::runKneeStage(const ChannelPointers& buffers, std::size_t count) noexcept
{
    const std::array<double, 2> inputGain { coefficients.inputGainLeft, coefficients.inputGainRight };
    const long double makeupHalf = coefficients.makeupHalf;
    std::array<double, 2> level {};
    for (std::size_t j = 0; j < count; ++j)
    {
        for (std::uint32_t c = 0; c < channels; ++c)
            level[c] = static_cast<double>(buffers[c][j]) * inputGain[c];

        // One envelope follows the larger channel level, so both channels receive the same knee
        // gain.
        kneeEnvelope = advanceEnvelope(linkedPeak(level, channels), kneeEnvelope, coefficients.kneeAttack);
        const long double kneeGain = softKneeGain(kneeEnvelope, coefficients);

        for (std::uint32_t c = 0; c < channels; ++c)
            buffers[c][j] = static_cast<float>((kneeGain * level[c]) * makeupHalf);
        gains[j] = { static_cast<float>(kneeGain), static_cast<float>(kneeGain) };
    }
}

void Processor::runMainStage(const ChannelPointers& buffers, std::size_t count, bool doubledRate) noexcept
{
    // In the doubled-rate mode the knee stage has applied the input gain already.
    const std::array<double, 2> inputGain { coefficients.inputGainLeft, coefficients.inputGainRight };
    const long double makeupHalf = coefficients.makeupHalf;
    std::array<double, 2> level {};
    for (std::size_t j = 0; j < count; ++j)
    {
        for (std::uint32_t c = 0; c < channels; ++c)
        {
            const double sample = buffers[c][j];
            // At doubled rate the knee stage has already applied the input gain, so it is not
            // applied twice.
            level[c] = doubledRate ? sample : sample * inputGain[c];
        }

        mainEnvelope = advanceEnvelope(linkedPeak(level, channels), mainEnvelope, coefficients.mainAttack);
        const long double stageGain = mainGain(mainEnvelope, coefficients);

        for (std::uint32_t c = 0; c < channels; ++c)
        {
            buffers[c][j] = static_cast<float>((stageGain * level[c]) * makeupHalf);
            // At base rate this multiplies the initial 1, so the recorded gain is the main gain
            // alone.
            gains[j][c] = static_cast<float>(stageGain * gains[j][c]);
        }
    }
}

void Processor::clipAndInterleave(const ChannelPointers& buffers, float* audio, std::size_t frames) noexcept
{
    const float ceiling = coefficients.ceiling;
    for (std::size_t i = 0; i < frames; ++i)
    {
        for (std::uint32_t c = 0; c < channels; ++c)
        {
            float sample = buffers[c][i];
            const float magnitude = std::fabs(sample);
            if (magnitude > ceiling)
            {
                // The recorded gain shrinks by the clip ratio: ceiling 0.9, sample 1.2, prior gain
                // 0.5 gives 0.375.
                gains[i][c] = static_cast<float>((static_cast<long double>(ceiling) * gains[i][c]) / magnitude);
                sample = std::copysign(ceiling, sample);
            }
            audio[i * channels + c] = sample;
        }
    }
}

void Processor::updateMeters(const float* audio, std::size_t frames) noexcept
{
    for (std::size_t i = 0; i < frames; ++i)
    {
        for (std::uint32_t c = 0; c < channels; ++c)
        {
            // minimumGain includes clipping but not makeup; outputPeak reads the dithered output.
            minimumGain = std::min(gains[i][c], minimumGain);
            outputPeak[c] = std::max(std::fabs(audio[i * channels + c]), outputPeak[c]);
        }
    }
}

} // namespace veldra
