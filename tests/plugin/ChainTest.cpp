/*
 * Checks the section chain against independent references: a standalone JUCE oversampler round
 * trip, closed-form steady-state values, a second processor left at its defaults, and the same
 * input with its faults zeroed. Every test builds a fresh Corvelle, sets parameters through the
 * support helpers, prepares it and runs host-sized blocks, usually setting parameters before
 * prepare so the prepared state already holds them. Several tests also read hidden state through
 * CorvelleTestAccess, whose section state lists five fields per channel with bodyLow first.
 */
#include <cmath>
#include <limits>

#include "CorvelleTestSupport.h"

namespace
{
// One parameter change in the parameter's own units, consumed in list order by apply.
struct Setting
{
    const char* id;
    float value;
};

// Applies each setting in order through setParameter; an unknown ID fails the test inside that
// helper, and the loop still goes on to the next setting.
void apply (Corvelle& processor, const std::vector<Setting>& settings)
{
    for (const auto& s : settings)
        setParameter (processor, s.id, s.value);
}

// Fills every channel with the same value, so each section sees a steady input and can settle.
juce::AudioBuffer<float> constant (int channels, int samples, float value)
{
    juce::AudioBuffer<float> buffer (channels, samples);
    for (int c = 0; c < channels; ++c)
        juce::FloatVectorOperations::fill (buffer.getWritePointer (c), value, samples);
    return buffer;
}

// Steady-state responses to a constant input, from the section formulas: the band-passes and
// the high-pass settle to 0, the one-poles and envelopes onto their inputs.
double gain (double dB) { return std::pow (10.0, dB / 20.0); }
// Body's settled value; for x = 0.5: tanh(1.5) ≈ 0.9051, times 0.48 ≈ 0.4345, giving about 0.9345.
double bodyAtFull (double x) { return x + 0.48 * std::tanh (3.0 * x); }
// Tape's settled value at full amount; for y = 0.5: tanh(0.925) ≈ 0.7283, times 1.54 / 1.85 gives
// about 0.606.
double tapeAtFull (double y) { return 1.54 * std::tanh (1.85 * y) / 1.85; }

// Duzedoz's settled value at one amount setting. "Duzedoz at 1" traced: m = 0.5, yd = 0.5 +
// 1.042176·0.5·0.25 ≈ 0.6303, w clamps to 1, result ≈ 1.44·0.6516·(0.6303 + 0.7·0.1303) ≈ 0.677.
double duzedoz (double y, double dDrive, double dMix, double dLift, double gDen)
{
    // m reaches 0 at |y| ≥ 1, so the drive term vanishes for full-scale input instead of changing
    // sign.
    const double m = std::max (1.0 - std::abs (y), 0.0);
    const double yd = y + dDrive * y * m * m;
    // w ramps the lift in linearly between |yd| = 0.27 and |yd| = 0.57 and holds it at 0 or 1
    // outside that span.
    const double w = juce::jlimit (0.0, 1.0, (std::abs (yd) - 0.27) / 0.3);
    return (1.0 + dLift * w) * gDen * (yd + dMix * (yd - y));
}
} // namespace

// With every amount at its default of 0, each edition in mono and stereo must match, bit for bit,
// a separate four-times oversampler (two stages) run up and straight back down.
TEST (SectionChain, SectionsAtZeroLeaveOnlyTheOversamplersRoundTrip)
{
    for (const int channels : { 1, 2 })
    {
        for (int edition = 0; edition < 5; ++edition)
        {
            SCOPED_TRACE (edition);
            SCOPED_TRACE (channels);
            Corvelle processor (edition);
            prepare (processor, channels, 48000.0, 512);

            juce::dsp::Oversampling<float> reference ((size_t) channels, 2,
                                                      juce::dsp::Oversampling<float>::filterHalfBandPolyphaseIIR, true, true);
            reference.initProcessing (512);
            reference.reset();
            // The processor must report the same latency as the reference oversampler.
            EXPECT_EQ (reference.getLatencyInSamples(), (float) processor.getLatencySamples());

            // 2000 samples are not a multiple of 512, so the last block holds 464 samples and the
            // short-block path is exercised too.
            const auto signal = noise (channels, 2000, 0.9f);
            const auto output = processInBlocks (processor, signal, 512);

            auto expected = signal;
            // Cuts the reference into the same 512-sample blocks that processInBlocks uses, so
            // both filters step through identical chunks; bit identity depends on this.
            for (int start = 0; start < expected.getNumSamples(); start += 512)
            {
                auto block = juce::dsp::AudioBlock<float> (expected).getSubBlock ((size_t) start,
                                                                                  (size_t) std::min (512, expected.getNumSamples() - start));
                reference.processSamplesUp (block);
                reference.processSamplesDown (block);
            }
            EXPECT_TRUE (sameSamples (output, expected));
        }
    }
}

// Each case feeds half a second (24000 samples at 48 kHz) of a constant and compares the last
// sample of both channels with the settled value; edition -1 is the full chain, and 0 to 4 are
// single sections.
TEST (SectionChain, ConstantInputSettlesOnTheSectionFormulas)
{
    struct Case
    {
        const char* label;
        int editionIndex;
        std::vector<Setting> settings;
        float input;
        double expected;
        // The default tolerance covers single-precision rounding of the settled value.
        double tolerance = 2.0e-5;
    };
    // In single precision Attack's 35 ms envelope stalls slightly below a constant input, which
    // leaves a small transient figure (a few hundredths of a percent of gain).
    constexpr double attackTolerance = 1.0e-3;
    const Case cases[] = {
        { "Body at 1", 0, { { "weight", 1.0f } }, 0.5f, bodyAtFull (0.5) },
        { "Duzedoz at 0.5", 4, { { "ignite", 0.5f } }, 0.5f, duzedoz (0.5, 0.594875, 0.247487, 0.155563, 0.931108) },
        { "Duzedoz at 1", 4, { { "ignite", 1.0f } }, 0.5f, duzedoz (0.5, 1.042176, 0.7, 0.44, 0.651628) },
        { "Tape at 1", 1, { { "heat", 1.0f } }, 0.5f, tapeAtFull (0.5) },
        { "Tape at 0.5", 1, { { "heat", 0.5f } }, 0.5f, 1.305 * std::tanh (1.425 * 0.5) / 1.425 + 0.5 * (0.5 - std::tanh (0.5)) },
        { "Sheen at 1", 2, { { "air", 1.0f } }, 0.5f, 0.92 * 0.5 },
        // Loud steady input: no transient, no onset term, the sustain lift and the output make-down.
        { "Attack at 0.5", 3, { { "punch", 0.5f } }, 0.5f, 0.5 * (1.0 + 0.5 * 0.016 + 0.178571) * 0.900830, attackTolerance },
        { "Attack at 1", 3, { { "punch", 1.0f } }, 0.5f, 0.5 * (1.0 + 0.016) * 0.875992, attackTolerance },
        // The processing order: Body before Tape.
        { "full chain, Body and Tape", -1, { { "weight", 1.0f }, { "heat", 1.0f } }, 0.5f, tapeAtFull (bodyAtFull (0.5)) },
        // Attack's gates read the chain input (0.3, below the lift's gate), not the louder Tape output.
        { "full chain, Tape and Attack", -1, { { "heat", 1.0f }, { "punch", 0.5f } }, 0.3f,
          tapeAtFull (0.3) * (1.0 + 0.5 * 0.016) * 0.900830, attackTolerance },
        { "full chain, gains around Tape", -1, { { "in", -6.0f }, { "heat", 1.0f }, { "out", 6.0f } }, 0.5f,
          tapeAtFull (0.5 * gain (-6.0)) * gain (6.0) },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.label);
        Corvelle processor (c.editionIndex);
        apply (processor, c.settings);
        prepare (processor, 2, 48000.0, 512);

        // Only sample 23999 is checked; everything before it is settling time.
        const auto output = processInBlocks (processor, constant (2, 24000, c.input), 512);
        for (int channel = 0; channel < 2; ++channel)
            EXPECT_NEAR (output.getSample (channel, 23999), c.expected, c.tolerance) << channel;
    }
}

// Switching Body off must fade it over 1200 host samples (25 ms at 48 kHz) while it keeps running,
// then freeze its state; switching it back on resumes from the frozen state rather than from zero.
TEST (SectionChain, SwitchedOffSectionFadesOverTwentyFiveMillisecondsThenFreezes)
{
    // A constant offset under the noise keeps Body's one-pole far from 0, so a restart from zero would show.
    auto signal = noise (2, 20000, 0.1f);
    for (int c = 0; c < 2; ++c)
        juce::FloatVectorOperations::add (signal.getWritePointer (c), 0.4f, signal.getNumSamples());

    // bypassed keeps every amount at 0, so its output is the bare oversampler round trip that the
    // faded chain should reach.
    Corvelle processor (-1), bypassed (-1);
    setParameter (processor, "weight", 1.0f);
    prepare (processor, 2, 48000.0, 2048);
    prepare (bypassed, 2, 48000.0, 2048);

    int position = 0;
    // Runs the next length samples through both processors on separate copies and advances the
    // shared read position, so successive calls continue the same signal.
    auto run = [&] (int length)
    {
        auto a = slice (signal, position, length);
        auto b = a;
        process (processor, a);
        process (bypassed, b);
        position += length;
        return std::make_pair (a, b);
    };

    run (4800);
    setParameter (processor, "body_enabled", 0.0f);

    // 48 kHz: 4800 oversampled steps, four per host sample.
    const float bodyLowBefore = CorvelleTestAccess::bodyLow (processor, 0);
    // One host sample short of the fade's end, the smoother (slot 1 here) is still above 0 and
    // Body's one-pole is still moving.
    run (1199);
    EXPECT_GT (CorvelleTestAccess::smoothedValue (processor, 1), 0.0f);
    EXPECT_NE (CorvelleTestAccess::bodyLow (processor, 0), bodyLowBefore);

    run (1);
    // The 1200th host sample completes the 4800 oversampled steps and lands the smoother exactly
    // on 0.
    EXPECT_EQ (CorvelleTestAccess::smoothedValue (processor, 1), 0.0f);
    const auto frozen = CorvelleTestAccess::sectionState (processor);

    const auto [afterFade, reference] = run (4800);
    // During 4800 more samples no field of the section state may change.
    EXPECT_EQ (CorvelleTestAccess::sectionState (processor), frozen);
    // Once the downsampler has forgotten the faded part, the chain is the bare round trip.
    for (int c = 0; c < 2; ++c)
        for (int i = 1000; i < 4800; ++i)
            ASSERT_NEAR (afterFade.getSample (c, i), reference.getSample (c, i), 1.0e-5f) << c << " " << i;

    setParameter (processor, "body_enabled", 1.0f);
    run (1);
    // One host sample is four oversampled steps of the 4800-step ramp, giving 4/4800.
    EXPECT_NEAR (CorvelleTestAccess::smoothedValue (processor, 1), 4.0f / 4800.0f, 1.0e-7f);
    for (int c = 0; c < 2; ++c)
    {
        const float resumed = CorvelleTestAccess::bodyLow (processor, c);
        // frozen[c * 5] is channel c's bodyLow; the resumed value must move away from it while
        // staying close, which rules out both no update and a restart from zero.
        EXPECT_NE (resumed, frozen[(size_t) c * 5]);
        EXPECT_NEAR (resumed, frozen[(size_t) c * 5], 0.02f) << c;
    }
}

// The raw switch values 1, 0.5 and 0 are stored straight into the atomic, skipping normalisation;
// 0.5 must sound exactly like 1, and 0 must sound different, because Tape runs at full amount.
TEST (SectionChain, EnableSwitchAtExactlyHalfCountsAsOn)
{
    const auto signal = noise (2, 1500, 0.7f);
    juce::AudioBuffer<float> outputs[3];
    const float switchValues[] = { 1.0f, 0.5f, 0.0f };

    for (int i = 0; i < 3; ++i)
    {
        Corvelle processor (-1);
        setParameter (processor, "heat", 1.0f);
        processor.parameters.getRawParameterValue ("tape_enabled")->store (switchValues[i]);
        prepare (processor, 2, 48000.0, 512);
        outputs[i] = processInBlocks (processor, signal, 512);
    }

    EXPECT_TRUE (sameSamples (outputs[1], outputs[0]));
    EXPECT_FALSE (sameSamples (outputs[2], outputs[0]));
}

// A NaN switch reads as off when prepared (slot 3 starts at 0), but the first block treats it as
// on and starts ramping slot 3 upward.
TEST (SectionChain, NanEnableSwitchIsOffAtPreparationAndOnInTheChain)
{
    Corvelle processor (1);
    setParameter (processor, "heat", 1.0f);
    processor.parameters.getRawParameterValue ("tape_enabled")->store (std::numeric_limits<float>::quiet_NaN());
    prepare (processor, 2, 48000.0, 512);
    EXPECT_EQ (CorvelleTestAccess::smoothedValue (processor, 3), 0.0f);

    auto block = noise (2, 512, 0.5f);
    process (processor, block);
    EXPECT_TRUE (CorvelleTestAccess::isRamping (processor, 3));
    EXPECT_GT (CorvelleTestAccess::smoothedValue (processor, 3), 0.0f);
}

// With every section at full amount, a mono run must change all five of channel 0's fields and
// leave all five of channel 1's at 0.
TEST (SectionChain, MonoTouchesOnlyTheFirstChannelsState)
{
    Corvelle processor (-1);
    for (const auto* id : { "weight", "ignite", "heat", "air", "punch" })
        setParameter (processor, id, 1.0f);
    prepare (processor, 1, 48000.0, 512);
    processInBlocks (processor, noise (1, 2000, 0.8f), 512);

    const auto state = CorvelleTestAccess::sectionState (processor);
    for (size_t field = 0; field < 5; ++field)
    {
        SCOPED_TRACE (field);
        EXPECT_NE (state[field], 0.0f);
        EXPECT_EQ (state[5 + field], 0.0f);
    }
}

// NaN and infinities in the input must produce the same output and state as zeros at those
// samples, while the metering still registers them.
TEST (SectionChain, NonFiniteInputIsMeasuredThenProcessedAsSilence)
{
    auto clean = noise (2, 256 * 6, 0.5f);
    auto dirty = clean;
    // Sample 300 falls in the second 256-sample block, so the check also covers a block boundary.
    const struct { int channel, sample; float value; } faults[] = {
        { 0, 10, std::numeric_limits<float>::quiet_NaN() },
        { 1, 20, std::numeric_limits<float>::infinity() },
        { 0, 300, -std::numeric_limits<float>::infinity() },
    };
    for (const auto& f : faults)
    {
        dirty.setSample (f.channel, f.sample, f.value);
        clean.setSample (f.channel, f.sample, 0.0f);
    }

    Corvelle fed (-1), reference (-1);
    for (auto* p : { &fed, &reference })
    {
        apply (*p, { { "in", 3.0f }, { "weight", 0.7f }, { "ignite", 0.7f }, { "heat", 0.7f }, { "air", 0.7f }, { "punch", 0.7f } });
        prepare (*p, 2, 48000.0, 256);
        // Metering is switched on after prepare, for both processors alike.
        p->motion.active = true;
    }

    const auto fedOutput = processInBlocks (fed, dirty, 256);
    const auto referenceOutput = processInBlocks (reference, clean, 256);

    EXPECT_TRUE (sameSamples (fedOutput, referenceOutput));
    EXPECT_EQ (CorvelleTestAccess::sectionState (fed), CorvelleTestAccess::sectionState (reference));
    // The clip test saw the infinity as it arrived; the band figures counted it as silence.
    EXPECT_TRUE (fed.motion.clip.load());
    EXPECT_FALSE (reference.motion.clip.load());
    // The high-band and level figures must stay finite even though non-finite samples arrived.
    EXPECT_TRUE (std::isfinite (fed.motion.high.load()) && std::isfinite (fed.motion.level.load()));
}
