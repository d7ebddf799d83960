#include "plugin/Corvelle.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <utility>

#include "plugin/ChainControls.h"

namespace
{
float clamp01 (float v) noexcept
{
    return ChainControls::clamp01 (v);
}

// Later JUCE versions leave a running ramp alone when the new target is within float precision
// of the present one; JUCE 7.0.5's SmoothedValue restarts it unless the two are identical, so
// the chain makes the comparison itself.
bool sameTarget (float a, float b) noexcept
{
    if (! (std::isfinite (a) && std::isfinite (b)))
        return a == b;

    const float difference = std::abs (a - b);
    return difference <= std::numeric_limits<float>::min()
        || difference <= std::numeric_limits<float>::epsilon() * std::max (std::abs (a), std::abs (b));
}

// A non-finite host sample would settle in the oversampler, the filters and the section state
// until the next preparation. The motion figures have already seen the chunk as it arrived;
// the chain gets silence in its place.
void silenceNonFinite (juce::AudioBuffer<float>& buffer) noexcept
{
    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
    {
        auto* samples = buffer.getWritePointer (channel);
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            if (! std::isfinite (samples[i]))
                samples[i] = 0.0f;
    }
}

// Forced inline: the steady loops then keep each channel's state in registers. The filters are
// SectionFilters in the per-sample path and their runs in the steady loops.
template <typename Filter>
forcedinline float body (float x, float B, const ChainControls& c, float kBodyLow, float& bodyLow, Filter& band) noexcept
{
    bodyLow = bodyLow + (x - bodyLow) * kBodyLow;
    const float bp = band.processSample (x);
    return x + B * (c.bLow * tanhf (3.0f * bodyLow) - c.bCut * bp);
}

forcedinline float duzedoz (float y, const ChainControls& c, float kDensityLow, float& densityLow) noexcept
{
    const float m = std::max (1.0f - std::abs (y), 0.0f);
    const float yd = y + c.dDrive * y * (m * m);
    densityLow = densityLow + (y - densityLow) * kDensityLow;
    const float w = clamp01 ((std::abs (yd) - 0.27f) / 0.3f);
    return (1.0f + c.dLift * w) * c.gDen * (yd + c.dMix * (yd - densityLow));
}

forcedinline float tape (float y, const ChainControls& c) noexcept
{
    return c.tGain * tanhf (c.tDrive * y) / c.tDrive + c.tDry * (y - tanhf (y));
}

template <typename Filter>
forcedinline float sheen (float y, const ChainControls& c, Filter& high, Filter& band) noexcept
{
    const float h = high.processSample (y);
    const float b = band.processSample (y);
    return c.sDry * y + c.sSat * tanhf (1.4f * h) + c.sMix * b;
}

struct AttackCoefficients
{
    float fast, slow, input;
};

forcedinline float attack (float y, float x, float A, const ChainControls& c, AttackCoefficients k,
                           float& attackFast, float& attackSlow, float& inputEnv) noexcept
{
    const float ax = std::abs (x);

    attackFast = attackFast + (std::abs (y) - attackFast) * k.fast;
    attackSlow = attackSlow + (std::abs (y) - attackSlow) * k.slow;
    const float tr = juce::jlimit (0.0f, 1.2f, (attackFast - attackSlow) / (attackSlow + 0.04f));

    // The gates see the input envelope from before this sample.
    const float e = inputEnv;
    inputEnv = e + (ax - e) * k.input;

    const float hot = clamp01 ((ax - 0.42f) / 0.1f);
    const float q0 = clamp01 ((ax - 0.32f) / 0.12f);
    const float q1 = clamp01 ((ax - 0.3f) / 0.1f);
    const float q2 = clamp01 ((0.068f - e) / 0.019f);
    const float q3 = clamp01 ((ax - 0.435f) / 0.055f);
    const float r0 = clamp01 ((0.48f - ax) / 0.045f);
    const float r1 = clamp01 ((0.033f - e) / 0.02f);
    const float sv = clamp01 ((e - 0.16f) / 0.055f);

    const float rise = std::max (tr - 0.65f, 0.0f);
    const float p = A * (0.016f + 1.65f * tr * c.aTr) + c.aPush5 * (rise * rise) * c.Al;
    const float push = std::min (2.0f * tr, 1.0f) * hot * c.aPush22 * (1.0f - 0.78f * c.Am * q3 * q2);
    const float g = p + push * (c.Al + c.aHot * (1.0f - q2)) + r0 * q1 * r1 * c.aSust;
    const float gh = std::max (g - 0.55f, 0.0f);
    return y * (1.0f + g - c.aSoft * gh * gh / (gh + 0.24f) + c.aLift * sv * q0);
}

/** The sections of a steady piece that run, one bit each in processing order. */
enum RunningSections : unsigned
{
    bodyRuns = 1u << 0,
    duzedozRuns = 1u << 1,
    tapeRuns = 1u << 2,
    sheenRuns = 1u << 3,
    attackRuns = 1u << 4,
    allSectionCombinations = 1u << 5
};

/** Everything a steady piece holds fixed: the controls, the two amounts the sections read
    themselves and the one-pole and envelope coefficients. */
struct SteadyControls
{
    ChainControls c;
    float B, A;
    float kBodyLow, kDensityLow;
    AttackCoefficients attack;
};

/** One channel of a piece in which no smoother ramps. The sections that run are fixed for the
    piece, so each combination gets its own loop with the channel's state held in locals. The
    arithmetic is the per-sample path's, section by section. State is Corvelle's SectionState. */
template <unsigned sections, typename State>
void runSteadyChannel (float* samples, size_t numSamples, const SteadyControls& k, State& channelState,
                       SectionFilter& bodyBand, SectionFilter& sheenHigh, SectionFilter& sheenBand) noexcept
{
    const ChainControls c = k.c;
    auto s = channelState;
    auto bodyBandRun = bodyBand.beginRun();
    auto sheenHighRun = sheenHigh.beginRun();
    auto sheenBandRun = sheenBand.beginRun();

    for (size_t i = 0; i < numSamples; ++i)
    {
        const float x = samples[i] * c.gIn;
        float y = x;

        if constexpr ((sections & bodyRuns) != 0)
            y = body (x, k.B, c, k.kBodyLow, s.bodyLow, bodyBandRun);
        if constexpr ((sections & duzedozRuns) != 0)
            y = duzedoz (y, c, k.kDensityLow, s.densityLow);
        if constexpr ((sections & tapeRuns) != 0)
            y = tape (y, c);
        if constexpr ((sections & sheenRuns) != 0)
            y = sheen (y, c, sheenHighRun, sheenBandRun);
        if constexpr ((sections & attackRuns) != 0)
            y = attack (y, x, k.A, c, k.attack, s.attackFast, s.attackSlow, s.inputEnv);

        samples[i] = y * c.gOut;
    }

    channelState = s;
    bodyBand.endRun (bodyBandRun);
    sheenHigh.endRun (sheenHighRun);
    sheenBand.endRun (sheenBandRun);
}

/** The channel loop of every combination of running sections, indexed by its RunningSections bits. */
template <typename State, unsigned... sections>
constexpr auto steadyChannelLoops (std::integer_sequence<unsigned, sections...>) noexcept
{
    return std::array { &runSteadyChannel<sections, State>... };
}
} // namespace

void Corvelle::processChain (juce::AudioBuffer<float>& buffer)
{
    const juce::ScopedNoDenormals noDenormals;

    if (oversampling == nullptr)
        return;

    if (motion.active.load (std::memory_order_relaxed))
        publishMotion (buffer);

    silenceNonFinite (buffer);

    for (int slot = 0; slot < 7; ++slot)
    {
        auto& smoother = smoothers[(size_t) slot];
        const float target = smoothingTarget (slot, true);
        if (! sameTarget (target, smoother.getTargetValue()))
            smoother.setTargetValue (target);
    }

    const bool limiterOn = setUpLimiter();

    auto* const* channels = buffer.getArrayOfWritePointers();
    const int numSamples = buffer.getNumSamples();

    if (numSamples > 0)
    {
        juce::dsp::AudioBlock<float> block (channels, (size_t) buffer.getNumChannels(), (size_t) numSamples);

        for (int start = 0; start < numSamples; start += maxBlock)
        {
            auto piece = block.getSubBlock ((size_t) start, (size_t) std::min (numSamples - start, maxBlock));
            auto oversampled = oversampling->processSamplesUp (piece);
            processOversampled (oversampled);
            oversampling->processSamplesDown (piece);

            if (limiterOn)
                runLimiter (piece);
        }
    }

    // The meters were reset at the set-up, so this is the reduction of this chunk alone.
    limiterReduction.store (limiterOn ? 1.0f - engine.minimumGain : 0.0f, std::memory_order_relaxed);
}

void Corvelle::processOversampled (juce::dsp::AudioBlock<float>& block) noexcept
{
    const bool ramping = std::any_of (smoothers.begin(), smoothers.end(),
                                      [] (const Smoother& s) { return s.isSmoothing(); });

    if (ramping || ! steadyPieces)
        processPerSample (block);
    else
        processSteady (block);
}

void Corvelle::processSteady (juce::dsp::AudioBlock<float>& block) noexcept
{
    // JUCE's SmoothedValue hands out its target while no ramp runs, so every sample of the piece
    // sees the same smoothed values and the same controls.
    const float I = smoothers[0].getTargetValue();
    const float B = smoothers[1].getTargetValue();
    const float D = smoothers[2].getTargetValue();
    const float T = smoothers[3].getTargetValue();
    const float S = smoothers[4].getTargetValue();
    const float A = smoothers[5].getTargetValue();
    const float O = smoothers[6].getTargetValue();

    const SteadyControls controls { ChainControls::fromSmoothed (I, B, D, T, S, A, O), B, A,
                                    kBodyLow, kDensityLow, { kFast, kSlow, kInput } };

    // The run decisions of the per-sample path (a NaN amount does not run its section).
    const unsigned sections = (B > 0.0f ? bodyRuns : 0u) | (D > 0.0f ? duzedozRuns : 0u) | (T > 0.0f ? tapeRuns : 0u)
                            | (S > 0.0f ? sheenRuns : 0u) | (A > 0.0f ? attackRuns : 0u);

    static constexpr auto loops = steadyChannelLoops<SectionState> (
        std::make_integer_sequence<unsigned, allSectionCombinations>());

    const size_t numChannels = std::min (block.getNumChannels(), sectionState.size());
    for (size_t channel = 0; channel < numChannels; ++channel)
        loops[sections] (block.getChannelPointer (channel), block.getNumSamples(), controls, sectionState[channel],
                         bodyBand[channel], sheenHigh[channel], sheenBand[channel]);
}

void Corvelle::processPerSample (juce::dsp::AudioBlock<float>& block) noexcept
{
    // The accepted layouts give one or two channels, and the section state exists for two.
    const size_t numChannels = std::min (block.getNumChannels(), sectionState.size());
    const AttackCoefficients attackCoefficients { kFast, kSlow, kInput };

    // The controls depend on the seven smoothed values alone, so while no ramp runs the
    // previous sample's controls serve again (three exponentials fewer per sample).
    std::array<float, 7> derivedFrom {};
    ChainControls c {};
    bool derived = false;

    for (size_t i = 0; i < block.getNumSamples(); ++i)
    {
        const float I = smoothers[0].getNextValue();
        const float B = smoothers[1].getNextValue();
        const float D = smoothers[2].getNextValue();
        const float T = smoothers[3].getNextValue();
        const float S = smoothers[4].getNextValue();
        const float A = smoothers[5].getNextValue();
        const float O = smoothers[6].getNextValue();

        const std::array<float, 7> smoothed { I, B, D, T, S, A, O };
        if (! derived || smoothed != derivedFrom)
        {
            c = ChainControls::fromSmoothed (I, B, D, T, S, A, O);
            derivedFrom = smoothed;
            derived = true;
        }

        // A section whose amount has reached 0 is the identity: skip it and freeze its state.
        const bool runBody = B > 0.0f;
        const bool runDuzedoz = D > 0.0f;
        const bool runTape = T > 0.0f;
        const bool runSheen = S > 0.0f;
        const bool runAttack = A > 0.0f;

        for (size_t channel = 0; channel < numChannels; ++channel)
        {
            auto& state = sectionState[channel];
            float* sample = block.getChannelPointer (channel) + i;

            const float x = *sample * c.gIn;
            float y = x;

            if (runBody)
                y = body (x, B, c, kBodyLow, state.bodyLow, bodyBand[channel]);
            if (runDuzedoz)
                y = duzedoz (y, c, kDensityLow, state.densityLow);
            if (runTape)
                y = tape (y, c);
            if (runSheen)
                y = sheen (y, c, sheenHigh[channel], sheenBand[channel]);
            if (runAttack)
                y = attack (y, x, A, c, attackCoefficients, state.attackFast, state.attackSlow, state.inputEnv);

            *sample = y * c.gOut;
        }
    }
}
