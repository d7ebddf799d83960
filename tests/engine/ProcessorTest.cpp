/*
 * Tests the processor's lifecycle and parameter handling. `prepare` validates channels, then
 * frames, then rate, and a failed call leaves the earlier preparation in force. `setRaw` and
 * `setNormalized` clamp into each parameter's range and store the value at once, but the
 * coefficient record changes only when `prepare`, `reset` or `updateCoefficients` derives it
 * again. Several tests use `ProcessorPair`, a tested and a control processor that have run one
 * loud block. A matching or differing output on the next block shows whether a call restarted the
 * envelopes, which cannot be read directly.
 */
#include "dsp/Processor.h"
#include "tests/engine/Expectations.h"
#include "tests/engine/ProcessorPair.h"
#include "tests/engine/TestSignals.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <vector>

using veldra::Coefficients;
using veldra::Parameter;
using veldra::Processor;
using veldra::testing::noiseBlock;
using veldra::testing::ProcessorPair;
using veldra::testing::throwsExactly;

namespace
{

using RawValues = std::array<int, veldra::parameterCount>;

// Default raw values indexed by parameter ID.
const RawValues defaults { -200, -200, 100, 0, 0, 1, 0, 0, 1, 0 };
const char* const rateMessage = "supported reconstruction rates: 8000..384000 Hz";
// One past the last valid parameter ID: the tests expect it to be refused as out of range.
const auto invalidId = static_cast<Parameter>(10);

// Compares every field exactly, not within a tolerance, because the derivation must be reproduced
// bit for bit.
void expectSameRecord(const Coefficients& actual, const Coefficients& expected)
{
    EXPECT_EQ(actual.inputGainLeft, expected.inputGainLeft);
    EXPECT_EQ(actual.inputGainRight, expected.inputGainRight);
    EXPECT_EQ(actual.threshold, expected.threshold);
    EXPECT_EQ(actual.mainThreshold, expected.mainThreshold);
    EXPECT_EQ(actual.kneeReference, expected.kneeReference);
    EXPECT_EQ(actual.kneeAttack, expected.kneeAttack);
    EXPECT_EQ(actual.mainAttack, expected.mainAttack);
    EXPECT_EQ(actual.releaseComplement, expected.releaseComplement);
    EXPECT_EQ(actual.gainScale, expected.gainScale);
    EXPECT_EQ(actual.kneeLow, expected.kneeLow);
    EXPECT_EQ(actual.kneeHigh, expected.kneeHigh);
    EXPECT_EQ(actual.makeupHalf, expected.makeupHalf);
    EXPECT_EQ(actual.ceiling, expected.ceiling);
}

// Meters at rest: zero input and output peaks, and a gain of 1 meaning no reduction.
void expectMetersAtRest(const Processor& processor)
{
    EXPECT_EQ(processor.inputPeak[0], 0.0f);
    EXPECT_EQ(processor.inputPeak[1], 0.0f);
    EXPECT_EQ(processor.outputPeak[0], 0.0f);
    EXPECT_EQ(processor.outputPeak[1], 0.0f);
    EXPECT_EQ(processor.minimumGain, 1.0f);
}

} // namespace

TEST(ProcessorLifecycle, NewProcessorHoldsDefaultsUnpreparedWithZeroCoefficients)
{
    const Processor processor;
    for (std::size_t i = 0; i < veldra::parameterCount; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(processor.raw(static_cast<Parameter>(i)), defaults[i]);
    }
    // A new processor has derived nothing yet, so its record is still value-initialised.
    expectSameRecord(processor.currentCoefficients(), Coefficients {});
    expectMetersAtRest(processor);

    Processor unprepared;
    float sample = 0.0f;
    EXPECT_TRUE(throwsExactly<std::logic_error>([&] { unprepared.process(&sample, 1); }, "prepare must be called"));
}

TEST(ProcessorLifecycle, PrepareChecksChannelsThenFramesThenRate)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case
    {
        double rate;
        unsigned channels;
        std::size_t maxFrames;
        const char* message;
    };
    // The order is channels, then frames, then rate. A NaN rate with zero channels therefore
    // reports channels, and a NaN rate with zero frames reports frames. NaN and infinite rates
    // fail the range test itself.
    const Case cases[] = {
        { 44100.0, 3, 512, "channels" },
        { 44100.0, 0, 512, "channels" },
        { nan, 0, 0, "channels" },
        { 44100.0, 2, 0, "maximum frames" },
        { 44100.0, 1, 1048577, "maximum frames" },
        { nan, 2, 0, "maximum frames" },
        { 7000.0, 2, 512, rateMessage },
        { 384000.5, 2, 512, rateMessage },
        { nan, 1, 512, rateMessage },
        { std::numeric_limits<double>::infinity(), 1, 512, rateMessage },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.rate << " Hz, " << c.channels << " channels, " << c.maxFrames << " frames");
        Processor processor;
        EXPECT_TRUE(throwsExactly<std::invalid_argument>([&] { processor.prepare(c.rate, c.channels, c.maxFrames); },
                                                         c.message));
        float sample = 0.0f;
        // The failed `prepare` must not leave the processor half prepared.
        EXPECT_TRUE(throwsExactly<std::logic_error>([&] { processor.process(&sample, 1); }, "prepare must be called"));
    }
}

TEST(ProcessorLifecycle, PrepareAcceptsTheLimits)
{
    Processor processor;
    EXPECT_NO_THROW(processor.prepare(8000.0, 1, 1));
    // Both ends of each range are inclusive: 8000 to 384000 Hz, 1 or 2 channels, and 1 to 1048576
    // frames. A full block at the largest capacity then runs.
    EXPECT_NO_THROW(processor.prepare(384000.0, 2, 1048576));
    std::vector<float> block(2 * 1048576, 0.25f);
    EXPECT_NO_THROW(processor.process(block.data(), 1048576));
}

TEST(ProcessorLifecycle, PrepareDerivesCoefficientsAtTheRateRoundedToFloat)
{
    Processor processor;
    processor.setRaw(Parameter::Release, 1);
    // Near 44100, adjacent floats are about 0.004 apart, so 44100.001 rounds to 44100.0f. The
    // record must match one derived at exactly 44100.
    processor.prepare(44100.001, 2, 64);
    RawValues raw = defaults;
    raw[static_cast<std::size_t>(Parameter::Release)] = 1;
    expectSameRecord(processor.currentCoefficients(), veldra::recoverCoefficients(44100.0, raw));
    // A value written before preparation survives `prepare`.
    EXPECT_EQ(processor.raw(Parameter::Release), 1);
}

TEST(ProcessorLifecycle, PrepareClearsMetersWhateverTheyHeld)
{
    Processor processor;
    processor.prepare(44100.0, 2, 128);
    // Noise peaking at 3.0 is sure to be limited, which the asserts below confirm before the
    // meters are cleared.
    std::vector<float> loud = noiseBlock(128, 2, 3.0f, 7);
    processor.process(loud.data(), 128);
    ASSERT_LT(processor.minimumGain, 1.0f);
    ASSERT_GT(processor.outputPeak[1], 0.0f);

    processor.prepare(44100.0, 2, 128);
    expectMetersAtRest(processor);
}

TEST_F(ProcessorPair, FailedPrepareLeavesTheEarlierPreparationInForce)
{
    // The three calls fail on rate, channels and frames in turn, so each branch of the checks is
    // covered.
    EXPECT_THROW(tested.prepare(7000.0, 2, frames), std::invalid_argument);
    EXPECT_THROW(tested.prepare(44100.0, 3, 16), std::invalid_argument);
    EXPECT_THROW(tested.prepare(44100.0, 1, 0), std::invalid_argument);

    expectSameRecord(tested.currentCoefficients(), control.currentCoefficients());
    EXPECT_TRUE(answerAlike(2)); // same channels, capacity, envelopes, resamplers and dither
    EXPECT_TRUE(answerAlike(3));
}

TEST(ProcessorParameters, SetRawClampsAndRawReturnsTheStoredValueAtOnce)
{
    struct Case
    {
        Parameter parameter;
        int written;
        int stored;
    };
    // The written values imply these ranges: threshold -3000..0, release 1..100000, an upper bound
    // of 11 for `AuxSelector` and 0 as the floor of `AuxSwitch`. -150 lies inside the ceiling
    // range and is kept as written.
    const Case cases[] = {
        { Parameter::Threshold, -5000, -3000 },
        { Parameter::Threshold, 10, 0 },
        { Parameter::Release, 0, 1 },
        { Parameter::Release, 100001, 100000 },
        { Parameter::AuxSelector, 99, 11 },
        { Parameter::AuxSwitch, -1, 0 },
        { Parameter::Ceiling, -150, -150 },
    };
    Processor processor;
    processor.prepare(44100.0, 1, 32);
    const Coefficients before = processor.currentCoefficients();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "parameter " << static_cast<int>(c.parameter) << " written " << c.written);
        processor.setRaw(c.parameter, c.written);
        EXPECT_EQ(processor.raw(c.parameter), c.stored);
    }
    // The record follows only at the next derivation.
    expectSameRecord(processor.currentCoefficients(), before);
    // The threshold writes ended at 10, which was clamped to 0. At 0 dB the derived linear main
    // threshold is 1.0.
    processor.reset();
    EXPECT_EQ(processor.currentCoefficients().mainThreshold, 1.0);
}

TEST(ProcessorParameters, SetNormalizedStoresTheConvertedValue)
{
    Processor processor;
    processor.setNormalized(Parameter::Release, 0.5);
    // 7.5 is far past the normalized range and clamps to the top raw value, 11. The signed zero at
    // -0.0 gives the threshold's lowest value.
    processor.setNormalized(Parameter::AuxSelector, 7.5);
    processor.setNormalized(Parameter::Threshold, -0.0);
    EXPECT_EQ(processor.raw(Parameter::Release), 3066);
    EXPECT_EQ(processor.raw(Parameter::AuxSelector), 11);
    EXPECT_EQ(processor.raw(Parameter::Threshold), -3000);
}

TEST(ProcessorParameters, InvalidArgumentsThrowAndChangeNothing)
{
    Processor processor;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_TRUE(throwsExactly<std::out_of_range>([&] { processor.setRaw(invalidId, 0); }, "parameter ID"));
    EXPECT_TRUE(throwsExactly<std::out_of_range>([&] { static_cast<void>(processor.raw(invalidId)); }, "parameter ID"));
    EXPECT_TRUE(throwsExactly<std::out_of_range>([&] { processor.setNormalized(invalidId, 0.5); }, "parameter ID"));
    // An invalid ID with a NaN value reports the value, so finiteness is checked before the ID.
    EXPECT_TRUE(throwsExactly<std::invalid_argument>([&] { processor.setNormalized(invalidId, nan); },
                                                     "nonfinite normalized value"));
    EXPECT_TRUE(throwsExactly<std::invalid_argument>(
        [&] { processor.setNormalized(Parameter::Threshold, -std::numeric_limits<double>::infinity()); },
        "nonfinite normalized value"));
    // None of the refused calls may have stored anything.
    for (std::size_t i = 0; i < veldra::parameterCount; ++i)
        EXPECT_EQ(processor.raw(static_cast<Parameter>(i)), defaults[i]);
}

TEST_F(ProcessorPair, FailedParameterWriteLeavesTheEnvelopesRunning)
{
    EXPECT_THROW(tested.setRaw(invalidId, -100), std::out_of_range);
    EXPECT_THROW(tested.setNormalized(invalidId, 0.5), std::out_of_range);
    // Only a write that succeeds schedules the envelope restart, so these failed writes leave the
    // pair in step.
    EXPECT_TRUE(answerAlike(2));
}

TEST_F(ProcessorPair, ParameterWriteRestartsEnvelopesAtTheNextBlockEvenWhenUnchanged)
{
    // Rewriting the current value still marks the coefficients as due, so the next block restarts
    // the envelopes.
    tested.setRaw(Parameter::Threshold, tested.raw(Parameter::Threshold));
    EXPECT_FALSE(answerAlike(2));

    // Against a processor at rest, the rewritten one answers alike.
    control.prepare(48000.0, 2, frames);
    tested.setRaw(Parameter::Release, 1);
    EXPECT_TRUE(answerAlike(3));
}

TEST_F(ProcessorPair, ResetMetersKeepsTheEnvelopes)
{
    tested.resetMeters();
    expectMetersAtRest(tested);
    EXPECT_TRUE(answerAlike(2));
}

TEST_F(ProcessorPair, ResetAndUpdateCoefficientsRestartTheEnvelopes)
{
    tested.reset();
    expectMetersAtRest(tested);
    EXPECT_FALSE(answerAlike(2));

    // The meter is read after the second block, so it is no longer at rest.
    const float meter = tested.minimumGain;
    tested.updateCoefficients();
    control.reset();
    EXPECT_EQ(tested.minimumGain, meter); // updateCoefficients leaves the meters alone
    EXPECT_TRUE(answerAlike(3));
}

TEST_F(ProcessorPair, ResetKeepsResamplerHistoriesAndDither)
{
    for (Processor* processor : { &tested, &control })
    {
        processor->setRaw(Parameter::Reconstruction, 1);
        processor->setRaw(Parameter::DitherBypass, 0);
    }
    runBoth(2);

    tested.reset();
    control.updateCoefficients(); // envelopes only
    // `reset` matches `updateCoefficients` here. Apart from the meters, it restarts only the
    // envelopes.
    EXPECT_TRUE(answerAlike(3));

    Processor fresh;
    fresh.prepare(48000.0, 2, frames);
    fresh.setRaw(Parameter::Threshold, -1200);
    fresh.setRaw(Parameter::Release, 1);
    fresh.setRaw(Parameter::Reconstruction, 1);
    fresh.setRaw(Parameter::DitherBypass, 0);
    std::vector<float> a = noiseBlock(frames, 2, 1.5f, 4);
    std::vector<float> b = a;
    tested.reset();
    tested.process(a.data(), frames);
    fresh.process(b.data(), frames);
    // Only the resampler histories and the dither position differ from the fresh processor, so a
    // differing output shows that `reset` kept both.
    EXPECT_NE(a, b); // tails of earlier blocks still in the resamplers, dither further along
}

TEST(ProcessorParameters, ResetOnANewProcessorDerivesTheDefaultsAt44100Hz)
{
    Processor processor;
    processor.reset();
    // Without a preparation, `reset` derives at 44100 Hz, yet the processor stays unprepared, as
    // the refused block below shows.
    expectSameRecord(processor.currentCoefficients(), veldra::recoverCoefficients(44100.0, defaults));
    EXPECT_TRUE(veldra::testing::agreesWith(processor.currentCoefficients().kneeAttack, "1.2871851337e-09"));
    float sample = 0.0f;
    EXPECT_TRUE(throwsExactly<std::logic_error>([&] { processor.process(&sample, 1); }, "prepare must be called"));
}

TEST(ProcessorParameters, UpdateCoefficientsWorksUnprepared)
{
    Processor processor;
    processor.setRaw(Parameter::Ceiling, -100);
    processor.updateCoefficients();
    // -1 dB gives 10^(-1/20) = 0.891251, which shows the ceiling can be derived before `prepare`.
    EXPECT_EQ(processor.currentCoefficients().ceiling, 0.891250908f);
}
