#include "plugin/Corvelle.h"

#include <cmath>
#include <stdexcept>

namespace
{
// The host's threshold (dB) and release reach the engine as whole numbers: hundredths of a dB
// and the release value itself. The product stays in float, the rounding (ties to even) in double.
int engineValue (float hostValue, float scale) noexcept
{
    return (int) std::nearbyint ((double) (hostValue * scale));
}

void handOver (veldra::Processor& engine, veldra::Parameter parameter, int value)
{
    // Every hand-over restarts the engine's envelopes, so steady settings must not be re-sent.
    if (engine.raw (parameter) != value)
        engine.setRaw (parameter, value);
}
} // namespace

void Corvelle::prepareLimiter (double sampleRate, int numChannels)
{
    limiterChannels = (std::uint32_t) numChannels;
    interleaved.resize ((size_t) maxBlock * limiterChannels);

    // A host rate, channel count or block size that the engine cannot run must not take the
    // host down: the sections keep running and the limiter stage stands aside until the next
    // preparation that the engine accepts. An earlier, accepted preparation does not count:
    // its block size may be too small for this one.
    try
    {
        engine.prepare (sampleRate, limiterChannels, (size_t) maxBlock);
        limiterPrepared = true;
    }
    catch (const std::invalid_argument&)
    {
        limiterPrepared = false;
        return;
    }

    // No pass at twice the rate (the chain already runs oversampled) and no dither.
    engine.setRaw (veldra::Parameter::Reconstruction, 0);
    engine.setRaw (veldra::Parameter::DitherBypass, 1);
}

bool Corvelle::setUpLimiter()
{
    if (editionIndex >= 0 || ! limiterPrepared)
    {
        limiterWasOn = false;
        return false;
    }

    // Looked up by ID on every chunk; a NaN switch value counts as off.
    const bool on = parameters.getRawParameterValue ("limiter_enabled")->load() >= 0.5f;

    if (on)
    {
        // Every switch-on starts from rest, so no reduction from before carries over.
        if (! limiterWasOn)
            engine.reset();

        const float threshold = parameters.getRawParameterValue ("limiter_threshold")->load();
        const float release = parameters.getRawParameterValue ("limiter_release")->load();
        handOver (engine, veldra::Parameter::Threshold, engineValue (threshold, 100.0f));
        handOver (engine, veldra::Parameter::Release, engineValue (release, 1.0f));
    }

    limiterWasOn = on;
    engine.resetMeters();
    return on;
}

void Corvelle::runLimiter (juce::dsp::AudioBlock<float>& piece)
{
    const size_t numChannels = limiterChannels;
    const size_t numFrames = piece.getNumSamples();

    // The engine refuses non-finite audio outright; such samples reach it as silence.
    for (size_t channel = 0; channel < numChannels; ++channel)
    {
        const float* samples = piece.getChannelPointer (channel);
        for (size_t frame = 0; frame < numFrames; ++frame)
            interleaved[frame * numChannels + channel] = std::isfinite (samples[frame]) ? samples[frame] : 0.0f;
    }

    engine.process (interleaved.data(), numFrames);

    for (size_t channel = 0; channel < numChannels; ++channel)
    {
        float* samples = piece.getChannelPointer (channel);
        for (size_t frame = 0; frame < numFrames; ++frame)
            samples[frame] = interleaved[frame * numChannels + channel];
    }
}
