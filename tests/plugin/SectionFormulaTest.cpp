#include <cmath>
#include <functional>
#include <memory>

#include "CorvelleTestSupport.h"

// The sections on moving signals, sample by sample, against a reference written from their
// formulas. On constant input the filters settle to 0 and the envelopes onto the input, which
// hides a wrong sign, swapped filters or a late envelope; a tone or a burst shows them all.
// The reference runs each channel through an oversampler like the processor's, so the only
// difference left is the order of evaluation inside the formulas.
namespace
{
constexpr double rate = 48000.0;
constexpr double rate4 = 4.0 * rate;
constexpr int blockSize = 512;
constexpr float tolerance = 1.0e-5f;

using Coefficients = juce::dsp::IIR::Coefficients<float>;
using Filter = juce::dsp::IIR::Filter<float>;

/** One channel of a section at four times the host rate: oversampled input to oversampled output. */
using ChannelReference = std::function<float (float)>;

float clamp01 (float v) { return juce::jlimit (0.0f, 1.0f, v); }

/** 1 - e^(-exponent): the exponential in double, the subtraction in float. */
float onePole (double exponent) { return 1.0f - (float) std::exp (-exponent); }

/** A filter of the given design at rest; shared, so that the reference stays copyable. */
std::shared_ptr<Filter> designed (Coefficients::Ptr coefficients)
{
    return std::make_shared<Filter> (coefficients);
}

ChannelReference body (float B)
{
    const float bLow = 0.37f + 0.11f * B;
    const float bCut = 0.6f - 0.1f * B;
    const float k = onePole (2.0 * juce::MathConstants<double>::pi * 135.0 / rate4);

    return [=, low = 0.0f, band = designed (Coefficients::makeBandPass (rate4, 410.0f, 1.35f))] (float x) mutable
    {
        low += (x - low) * k;
        return x + B * (bLow * std::tanh (3.0f * low) - bCut * band->processSample (x));
    };
}

ChannelReference sheen (float S)
{
    const float Sh = std::max (S - 0.3f, 0.0f);
    const float sDry = 1.0f - 0.08f * std::min (8.0f * S, 1.0f);
    const float sSat = S * (0.96f + 0.33f * S - 0.48f * Sh);
    const float sMix = 0.43f * S - 0.31f * Sh;

    return [=, high = designed (Coefficients::makeHighPass (rate4, 5200.0f)),
            band = designed (Coefficients::makeBandPass (rate4, 3300.0f, 0.85f))] (float y) mutable
    {
        const float h = high->processSample (y);
        const float b = band->processSample (y);
        return sDry * y + sSat * std::tanh (1.4f * h) + sMix * b;
    };
}

/** Attack alone (the Attack edition: no other section, 0 dB input gain), output gain included. */
ChannelReference attack (float A)
{
    const float Ah = clamp01 ((A - 0.4f) / 0.35f);
    const float gOut = std::pow (10.0f, 0.05f * (1.55f * Ah - 2.7f * A));
    const float Am = clamp01 ((A - 0.25f) / 0.35f);
    const float Al = 1.0f - 0.42f * clamp01 ((A - 0.22f) / 0.53f);
    const float aTr = 1.0f - 0.45f * (1.0f - Al);
    const float aHot = 0.45f * (1.0f - Al);
    const float aPush5 = 5.0f * A * A * A;
    const float aPush22 = 2.2f * A * A * A;
    const float aSust = 0.65f * A * Am;
    const float aLift = 0.7f * A * Am * (1.0f - Ah);
    const float aSoft = 0.82f * Ah * (0.25f + 0.75f * Ah * Ah * Ah);
    const float kFast = onePole (1.0 / (0.0012 * rate4));
    const float kSlow = onePole (1.0 / (0.035 * rate4));
    const float kInput = onePole (1.0 / (0.015 * rate4));

    // Alone in the chain, Attack's input y is the chain input x.
    return [=, fast = 0.0f, slow = 0.0f, inputEnv = 0.0f] (float x) mutable
    {
        const float ax = std::abs (x);
        fast += (ax - fast) * kFast;
        slow += (ax - slow) * kSlow;
        const float tr = juce::jlimit (0.0f, 1.2f, (fast - slow) / (slow + 0.04f));

        const float hot = clamp01 ((ax - 0.42f) / 0.1f);
        const float q0 = clamp01 ((ax - 0.32f) / 0.12f);
        const float q1 = clamp01 ((ax - 0.3f) / 0.1f);
        const float q2 = clamp01 ((0.068f - inputEnv) / 0.019f);
        const float q3 = clamp01 ((ax - 0.435f) / 0.055f);
        const float r0 = clamp01 ((0.48f - ax) / 0.045f);
        const float r1 = clamp01 ((0.033f - inputEnv) / 0.02f);
        const float sv = clamp01 ((inputEnv - 0.16f) / 0.055f);
        // The gates above saw the envelope from before this sample.
        inputEnv += (ax - inputEnv) * kInput;

        const float rise = std::max (tr - 0.65f, 0.0f);
        const float p = A * (0.016f + 1.65f * tr * aTr) + aPush5 * rise * rise * Al;
        const float push = std::min (2.0f * tr, 1.0f) * hot * aPush22 * (1.0f - 0.78f * Am * q3 * q2);
        const float g = p + push * (Al + aHot * (1.0f - q2)) + r0 * q1 * r1 * aSust;
        const float gh = std::max (g - 0.55f, 0.0f);
        return x * (1.0f + g - aSoft * gh * gh / (gh + 0.24f) + aLift * sv * q0) * gOut;
    };
}

/** The signal through an oversampler like the processor's, each channel's oversampled samples
    through its own reference, in host blocks of the processor's size. */
juce::AudioBuffer<float> throughReference (const juce::AudioBuffer<float>& signal, const std::function<ChannelReference()>& makeChannel)
{
    const auto channels = (size_t) signal.getNumChannels();
    juce::dsp::Oversampling<float> oversampling (channels, 2, juce::dsp::Oversampling<float>::filterHalfBandPolyphaseIIR, true, true);
    oversampling.initProcessing (blockSize);
    oversampling.reset();

    std::vector<ChannelReference> references;
    for (size_t c = 0; c < channels; ++c)
        references.push_back (makeChannel());

    auto output = signal;
    juce::dsp::AudioBlock<float> whole (output);
    for (int start = 0; start < output.getNumSamples(); start += blockSize)
    {
        auto block = whole.getSubBlock ((size_t) start, (size_t) std::min (blockSize, output.getNumSamples() - start));
        auto oversampled = oversampling.processSamplesUp (block);
        for (size_t c = 0; c < channels; ++c)
        {
            float* samples = oversampled.getChannelPointer (c);
            for (size_t i = 0; i < oversampled.getNumSamples(); ++i)
                samples[i] = references[c] (samples[i]);
        }
        oversampling.processSamplesDown (block);
    }
    return output;
}

/** Runs the signal through a section's own edition at the amount and compares every sample. */
void expectFollowsReference (int editionIndex, float amount, const juce::AudioBuffer<float>& signal,
                             const std::function<ChannelReference()>& makeChannel)
{
    Corvelle processor (editionIndex);
    setParameter (processor, tavrinSections[editionIndex].amountId, amount);
    prepare (processor, signal.getNumChannels(), rate, blockSize);

    const auto output = processInBlocks (processor, signal, blockSize);
    const auto expected = throughReference (signal, makeChannel);

    for (int c = 0; c < signal.getNumChannels(); ++c)
        for (int i = 0; i < signal.getNumSamples(); ++i)
            ASSERT_NEAR (output.getSample (c, i), expected.getSample (c, i), tolerance) << "channel " << c << " sample " << i;
}

juce::AudioBuffer<float> sines (std::initializer_list<float> frequencies, float amplitude, int samples)
{
    juce::AudioBuffer<float> buffer ((int) frequencies.size(), samples);
    int channel = 0;
    for (const float frequency : frequencies)
    {
        for (int i = 0; i < samples; ++i)
            buffer.setSample (channel, i, amplitude * std::sin (juce::MathConstants<float>::twoPi * frequency * (float) i / (float) rate));
        ++channel;
    }
    return buffer;
}
} // namespace

TEST (SectionFormulas, BodySubtractsItsBandFromANearbyTone)
{
    // Close to 410 Hz the band-pass passes the tone almost whole, so the band term is as large as it gets.
    const auto signal = sines ({ 410.0f, 390.0f }, 0.5f, 8 * blockSize);

    for (const float amount : { 1.0f, 0.5f })
    {
        SCOPED_TRACE (amount);
        expectFollowsReference (0, amount, signal, [amount] { return body (amount); });
    }
}

TEST (SectionFormulas, SheenSaturatesItsHighPassAndMixesItsBandPass)
{
    // Noise reaches both filters with different spectra, so exchanging them changes every sample.
    const auto signal = noise (2, 8 * blockSize, 0.6f, 11);

    for (const float amount : { 1.0f, 0.5f })
    {
        SCOPED_TRACE (amount);
        expectFollowsReference (2, amount, signal, [amount] { return sheen (amount); });
    }
}

TEST (SectionFormulas, AttackGatesSeeTheInputEnvelopeFromBeforeEachSample)
{
    // A tone burst on the left and a step up and back down on the right: the input envelope
    // climbs through every gate's range while the input moves, so an envelope one sample
    // ahead changes the gain wherever a gate is between its ends.
    juce::AudioBuffer<float> signal (2, 12 * blockSize);
    signal.clear();
    const auto burst = sines ({ 1000.0f }, 0.6f, 6 * blockSize);
    signal.copyFrom (0, blockSize, burst, 0, 0, burst.getNumSamples());
    for (int i = 2 * blockSize; i < 8 * blockSize; ++i)
        signal.setSample (1, i, 0.45f);

    for (const float amount : { 0.5f, 1.0f })
    {
        SCOPED_TRACE (amount);
        expectFollowsReference (3, amount, signal, [amount] { return attack (amount); });
    }
}
