/*
 * Tests the limiter's block processing through its public calls. Most tests prepare a processor
 * with `preparedWith`, run one interleaved block in place and compare the samples and the public
 * meters (`minimumGain`, `inputPeak`, `outputPeak`) with exact values. They check float and 16-bit
 * PCM input, that misuse is refused in a fixed order of checks, that a refused block leaves all
 * state untouched, and that dither, stereo linking, input gains, the doubled-rate path and block
 * splitting all behave as expected. Raw level parameters are in hundredths of a decibel, so -600
 * means -6 dB.
 */
#include "dsp/Processor.h"
#include "tests/engine/Expectations.h"
#include "tests/engine/ProcessorPair.h"
#include "tests/engine/TestSignals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <vector>

using veldra::Parameter;
using veldra::Processor;
using veldra::testing::noiseBlock;
using veldra::testing::ProcessorPair;
using veldra::testing::throwsExactly;

namespace
{

const float notANumber = std::numeric_limits<float>::quiet_NaN();
const float infinity = std::numeric_limits<float>::infinity();

// Prepares at 44.1 kHz with capacity `maxFrames` and then writes the two raw levels, so the next
// block derives coefficients from them; the processor is returned by value.
Processor preparedWith(unsigned channels, std::size_t maxFrames, int threshold, int ceiling)
{
    Processor processor;
    processor.prepare(44100.0, channels, maxFrames);
    processor.setRaw(Parameter::Threshold, threshold);
    processor.setRaw(Parameter::Ceiling, ceiling);
    return processor;
}

// Compares through `memcmp` rather than `==` so that a NaN sample counts as equal to itself and
// the check truly proves the block was left bit for bit as it was.
bool sameBits(const std::vector<float>& a, const std::vector<float>& b)
{
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(float)) == 0;
}

} // namespace

TEST(LimiterBlock, ReproducesTheReferenceBlocks)
{
    // The linear gain of -6 dB, 10^(-6/20).
    const float minus6dB = 0.5011872053146362f;
    struct Case
    {
        const char* name;
        int threshold;
        int ceiling;
        unsigned channels;
        std::vector<float> input;
        std::vector<float> output;
        // Reduction is expected as 1/peak when a sample is clipped, for example 1 / 1.5 =
        // 0.6666667. The makeup case still expects 1.0 although its output is halved.
        float minimumGain;
        float inputPeak;
        float outputPeak;
    };
    const Case cases[] = {
        { "transparent mono", 0, 0, 1, { 0.25f, -1.0f, 1.0f, 0.0f, -0.75f, 0.999f },
          { 0.25f, -1.0f, 1.0f, 0.0f, -0.75f, 0.999f }, 1.0f, 1.0f, 1.0f },
        { "transparent stereo", 0, 0, 2, { 0.5f, -0.125f, -1.0f, 0.0625f }, { 0.5f, -0.125f, -1.0f, 0.0625f },
          1.0f, 1.0f, 1.0f },
        { "clipped above full scale", 0, 0, 1, { 1.5f }, { 1.0f }, 0.6666667f, 1.5f, 1.0f },
        { "clipped below full scale", 0, 0, 1, { -1.5f }, { -1.0f }, 0.6666667f, 1.5f, 1.0f },
        { "6 dB of makeup down, none clipped", 0, -600, 1, { 1.0f, -1.0f, 0.0f }, { minus6dB, -minus6dB, 0.0f },
          1.0f, 1.0f, minus6dB },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Frames are counted per channel: the four stereo samples make two frames, and the
        // capacity is set to exactly that block.
        const std::size_t frames = c.input.size() / c.channels;
        Processor processor = preparedWith(c.channels, frames, c.threshold, c.ceiling);
        std::vector<float> block = c.input;
        processor.process(block.data(), frames);
        EXPECT_EQ(block, c.output);
        EXPECT_EQ(processor.minimumGain, c.minimumGain);
        // Only channel 0 is metered here. The input peak is a magnitude, so the -1.5 case expects
        // +1.5.
        EXPECT_EQ(processor.inputPeak[0], c.inputPeak);
        EXPECT_EQ(processor.outputPeak[0], c.outputPeak);
    }
}

TEST(LimiterBlock, SixDecibelsBelowTheCeilingEqualsTheCeiling)
{
    Processor processor = preparedWith(1, 1, 0, -600);
    float sample = 1.0f;
    processor.process(&sample, 1);
    // The output must equal the stored ceiling exactly, not merely come close to 0.501.
    EXPECT_EQ(sample, processor.currentCoefficients().ceiling);
}

TEST(LimiterBlock, TransparentSettingsLeaveEvery16BitSampleUnchanged)
{
    const std::size_t frames = 65536;
    Processor processor = preparedWith(1, frames, 0, 0);
    std::vector<std::int16_t> pcm(frames);
    // As k runs from 0 to 65535, k - 32768 covers every int16 from -32768 to 32767 exactly once,
    // so the conversion is checked in both directions for every possible sample.
    for (std::size_t k = 0; k < frames; ++k)
        pcm[k] = static_cast<std::int16_t>(static_cast<int>(k) - 32768);
    const std::vector<std::int16_t> original = pcm;
    processor.processPcm16(pcm.data(), frames);
    EXPECT_EQ(pcm, original);
    EXPECT_EQ(processor.minimumGain, 1.0f);
}

TEST(LimiterBlock, Pcm16ConvertsBackByTruncationTowardZero)
{
    struct Case
    {
        const char* name;
        int threshold;
        int ceiling;
        std::vector<std::int16_t> input;
        std::vector<std::int16_t> output;
    };
    // In the fractions case, 32767 and -32768 scaled by 0.501 give about ±16422.4. Both are cut
    // toward zero, to 16422 and -16422. Positive full scale must come back as 32767, never as an
    // overflowing 32768.
    const Case cases[] = {
        // +30 dB of makeup drives both to the ceiling: exactly 1.0 and -1.0.
        { "full scale", -3000, 0, { 20000, -20000 }, { 32767, -32768 } },
        // -6 dB: 1 becomes 0.501 and 3 becomes 1.504 steps.
        { "fractions", 0, -600, { 1, -1, 3, -3, 32767, -32768 }, { 0, 0, 1, -1, 16422, -16422 } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Processor processor = preparedWith(1, c.input.size(), c.threshold, c.ceiling);
        std::vector<std::int16_t> pcm = c.input;
        processor.processPcm16(pcm.data(), pcm.size());
        EXPECT_EQ(pcm, c.output);
    }
}

TEST(LimiterBlock, EmptyBlockReturnsQuietlyOnlyWhenPrepared)
{
    Processor processor;
    // The preparation check must come before the early return for an empty block, so even zero
    // frames with a null pointer are refused here.
    EXPECT_TRUE(throwsExactly<std::logic_error>([&] { processor.process(nullptr, 0); }, "prepare must be called"));
    EXPECT_TRUE(throwsExactly<std::logic_error>([&] { processor.processPcm16(nullptr, 0); }, "prepare must be called"));

    processor.prepare(44100.0, 2, 16);
    // Once prepared, a zero-frame block returns before the null check, so a null pointer is
    // accepted.
    EXPECT_NO_THROW(processor.process(nullptr, 0));
    EXPECT_NO_THROW(processor.processPcm16(nullptr, 0));
}

TEST(LimiterBlock, MisuseIsReportedInTheOrderChecked)
{
    Processor unprepared;
    std::vector<float> block(2 * 9, 0.5f);
    std::vector<std::int16_t> pcm(2 * 9, 100);
    // An unprepared processor reports preparation first, even with a null pointer and a frame
    // count past any capacity.
    EXPECT_TRUE(throwsExactly<std::logic_error>([&] { unprepared.process(nullptr, 9); }, "prepare must be called"));
    EXPECT_TRUE(throwsExactly<std::logic_error>([&] { unprepared.processPcm16(nullptr, 9); }, "prepare must be called"));

    Processor processor;
    processor.prepare(44100.0, 2, 8);
    // Nine frames exceed the capacity of eight, yet a null pointer is reported first.
    EXPECT_TRUE(throwsExactly<std::invalid_argument>([&] { processor.process(nullptr, 9); }, "null audio"));
    EXPECT_TRUE(throwsExactly<std::invalid_argument>([&] { processor.processPcm16(nullptr, 9); }, "null audio"));
    // A NaN at the last sample of a nine-frame block. The capacity error must still win over it,
    // which shows the size is checked before the samples are scanned.
    block[17] = notANumber;
    EXPECT_TRUE(throwsExactly<std::length_error>([&] { processor.process(block.data(), 9); },
                                                 "audio block exceeds prepared capacity"));
    EXPECT_TRUE(throwsExactly<std::length_error>([&] { processor.processPcm16(pcm.data(), 9); },
                                                 "PCM block exceeds prepared capacity"));

    // Index 17 still holds NaN, but with eight frames it lies outside the block. Only the value
    // planted at index 15 decides the result.
    for (const float bad : { notANumber, infinity, -infinity })
    {
        SCOPED_TRACE(bad);
        block[15] = bad; // the last sample of an 8-frame stereo block
        EXPECT_TRUE(throwsExactly<std::invalid_argument>([&] { processor.process(block.data(), 8); },
                                                         "finite audio required"));
    }
}

// `ProcessorPair` has already limited one loud block. Comparing the tested processor with its
// control shows whether a refused block touched anything.
TEST_F(ProcessorPair, NonFiniteSampleLeavesBlockEnvelopesAndMetersAsTheyWere)
{
    for (const float bad : { notANumber, infinity })
    {
        SCOPED_TRACE(bad);
        std::vector<float> block = noiseBlock(frames, 2, 1.5f, 9);
        block[2 * frames - 1] = bad;
        const std::vector<float> original = block;
        EXPECT_THROW(tested.process(block.data(), frames), std::invalid_argument);
        // Any sample written before the scan found the bad value would break this bitwise
        // equality.
        EXPECT_TRUE(sameBits(block, original));
        EXPECT_EQ(tested.inputPeak, control.inputPeak);
        EXPECT_EQ(tested.outputPeak, control.outputPeak);
        EXPECT_EQ(tested.minimumGain, control.minimumGain);
    }
    // A further block giving identical output proves the refused block left no trace in the hidden
    // envelope state.
    EXPECT_TRUE(answerAlike(2)); // envelopes as they were
}

TEST(LimiterBlock, DitherIsAddedAfterLimitingAndCountsInTheOutputPeak)
{
    Processor processor = preparedWith(2, 5, 0, 0);
    // A bypass value of 0 enables dither, which these samples then show.
    processor.setRaw(Parameter::DitherBypass, 0);
    std::vector<float> block(10, 0.0f);
    block[0] = 0.5f;
    processor.process(block.data(), 5);

    const std::vector<float> expected {
        0.49999091029167175f,    -1.4513623227685457e-06f, -2.4771952666924335e-07f, -2.4771952666924335e-07f,
        1.9921920113574743e-07f, 1.9921920113574743e-07f,  3.33827102849682e-07f,    3.33827102849682e-07f,
        -2.2266756332101068e-06f, -2.2266756332101068e-06f,
    };
    // `minimumGain` stays at 1, so nothing was limited. The offset of the 0.5 sample and every
    // nonzero value in the silent samples come from the added dither.
    EXPECT_EQ(block, expected);
    // The right channel's largest magnitude is the last right sample, 2.2266756e-06. Its
    // appearance in the output meter shows that the meter is taken after dither.
    EXPECT_EQ(processor.outputPeak[1], 2.2266756332101068e-06f);
    EXPECT_EQ(processor.minimumGain, 1.0f);
}

TEST(LimiterBlock, StereoChannelsShareTheGainOfTheLouderOne)
{
    const std::size_t frames = 2048;
    // Both the threshold and the ceiling sit at -1200, so the ceiling is about 0.251 and the
    // 0.9-peak left noise is limited hard.
    Processor processor = preparedWith(2, frames, -1200, -1200); // no makeup, ceiling at -12 dB
    processor.setRaw(Parameter::Release, 1);
    const std::vector<float> loud = noiseBlock(frames, 1, 0.9f, 5);
    std::vector<float> block(2 * frames);
    for (std::size_t i = 0; i < frames; ++i)
    {
        block[2 * i] = loud[i];
        block[2 * i + 1] = loud[i] * 0.25f; // alone it would stay below the main threshold's reach
    }
    processor.process(block.data(), frames);

    const float ceiling = processor.currentCoefficients().ceiling;
    int compared = 0;
    int reduced = 0;
    for (std::size_t i = 0; i < frames; ++i)
    {
        if (std::fabs(block[2 * i]) >= ceiling)
            continue; // clipped on the left only
        ++compared;
        // Multiplying by 0.25 is exact in float. Exact equality therefore holds only if both
        // channels received the same gain in this frame.
        EXPECT_EQ(block[2 * i + 1], block[2 * i] * 0.25f) << "frame " << i;
        // A right sample more than 1% below its unprocessed value was reduced, even though it was
        // never loud on its own. This is the linked gain at work.
        if (std::fabs(block[2 * i + 1]) < std::fabs(loud[i] * 0.25f) * 0.99f)
            ++reduced;
    }
    // Both counts must be large enough to show the linking, not a handful of chance frames.
    EXPECT_GT(compared, static_cast<int>(frames / 2));
    EXPECT_GT(reduced, compared / 2);
}

TEST(LimiterBlock, InputGainsScaleTheirChannelAndItsInputMeter)
{
    Processor processor = preparedWith(2, 1, 0, 0);
    processor.setRaw(Parameter::InputGainRight, -600);
    float frame[2] = { 0.5f, 0.5f };
    processor.process(frame, 1);
    EXPECT_EQ(frame[0], 0.5f);
    // 0.5 × 10^(-6/20) = 0.2505936. The input meter shows the same value, so inputs are metered
    // after their gain.
    EXPECT_FLOAT_EQ(frame[1], 0.250593617f);
    EXPECT_EQ(processor.inputPeak[0], 0.5f);
    EXPECT_FLOAT_EQ(processor.inputPeak[1], 0.250593617f);
}

TEST(LimiterBlock, DoubledRateDelaysByTheResamplerPair)
{
    const std::size_t frames = 256;
    Processor processor = preparedWith(1, frames, 0, 0);
    processor.setRaw(Parameter::Reconstruction, 1);
    std::vector<float> block(frames, 0.0f);
    block[0] = 0.5f;
    processor.process(block.data(), frames);

    // The impulse is spread by resampling, so the largest magnitude marks where it landed after
    // the delay.
    std::size_t loudest = 0;
    for (std::size_t i = 0; i < frames; ++i)
        if (std::fabs(block[i]) > std::fabs(block[loudest]))
            loudest = i;
    EXPECT_EQ(loudest, 58u); // 29 base-rate frames in each resampler at 44.1 kHz
    EXPECT_NEAR(block[loudest], 0.4755f, 0.0001f);
}

TEST(LimiterBlock, SplittingAStreamIntoBlocksChangesNothing)
{
    const std::size_t frames = 512;
    // These splits sum to 512 frames. They are uneven, so block edges fall at unrelated points of
    // the stream.
    const std::size_t splits[] = { 100, 200, 212 };
    for (const int reconstruction : { 0, 1 })
    {
        SCOPED_TRACE(reconstruction ? "doubled rate" : "base rate");
        Processor whole;
        Processor pieces;
        for (Processor* processor : { &whole, &pieces })
        {
            processor->prepare(44100.0, 2, frames);
            processor->setRaw(Parameter::Threshold, -1200);
            processor->setRaw(Parameter::Release, 1);
            processor->setRaw(Parameter::Reconstruction, reconstruction);
            // Dither is enabled as well, so its sequence must also carry on across the block edges
            // unchanged.
            processor->setRaw(Parameter::DitherBypass, 0);
        }
        std::vector<float> a = noiseBlock(frames, 2, 1.5f, 11);
        std::vector<float> b = a;
        whole.process(a.data(), frames);
        float* piece = b.data();
        for (const std::size_t count : splits)
        {
            pieces.process(piece, count);
            // The pointer advances by two samples per frame because the stereo block is
            // interleaved.
            piece += 2 * count;
        }
        EXPECT_EQ(a, b);
        EXPECT_EQ(whole.minimumGain, pieces.minimumGain);
        // This guards against a trivial pass: limiting must actually have happened in both runs.
        EXPECT_LT(whole.minimumGain, 1.0f);
    }
}
