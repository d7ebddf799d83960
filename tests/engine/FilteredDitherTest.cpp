/*
 * Tests FilteredDither, which multiplies audio by a headroom just below 1 and adds noise. That
 * noise comes from LegacyRandom, passes through a second-order filter and is shared by every
 * channel of a frame. A fixture prepares the dither at 44100 Hz for 64 frames, and silentBlock
 * reads the added noise by processing zeros. The tests pin the filter coefficients at each rate,
 * the first noise values and bit-exact output over thousands of blocks of varied length, including
 * one-frame blocks. They also check bounds on noise and output, and that refused calls throw a set
 * type and message while leaving both the audio and the state unchanged.
 */
#include "dsp/FilteredDither.h"
#include "dsp/LegacyRandom.h"
#include "tests/engine/Expectations.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

using veldra::FilteredDither;
using veldra::testing::agreesWith;
using veldra::testing::throwsExactly;

namespace
{

// What the legacy dither adds to the first five frames after preparing at 44100 Hz.
const std::array<double, 5> firstDither = { -1.4513623227685457e-06, -2.4771952666924335e-07,
                                            1.9921920113574743e-07,  3.33827102849682e-07,
                                            -2.2266756332101068e-06 };

constexpr float headroom = 0.9999847412109375f; // 1 - 2^-16

/** A dither prepared at 44100 Hz with room for 64 frames. */
class FilteredDitherAt44100 : public ::testing::Test
{
protected:
    // 64 is the largest block the fixture's tests may pass. RejectsMisuseAndChangesNothing shows
    // that 65 frames throws std::length_error.
    void SetUp() override { dither.prepare(44100.0, 64); }

    /** The dither values the next block of n silent mono frames receives. */
    static std::vector<float> silentBlock(FilteredDither& target, std::size_t n)
    {
        // Zeros multiplied by headroom stay zero, so afterwards the block holds exactly the noise
        // that was added. n must fit the prepared capacity.
        std::vector<float> audio(n, 0.0f);
        target.process(audio.data(), n, 1);
        return audio;
    }

    FilteredDither dither;
};

} // namespace

// Compares the filter coefficients at five rates spanning the accepted range, to the eight or nine
// digits each figure is written with. a1 is not tabled, because the test requires it to equal b1
// exactly.
TEST(FilteredDither, DesignsTheLegacyPeakingCut)
{
    struct Row
    {
        double rate;
        const char* b0;
        const char* b1;
        const char* b2;
        const char* a2;
    };
    const Row rows[] = {
        { 8000.0, "0.0095170727", "0.00786038116", "0.00159918424", "-0.988883734" },
        { 44100.0, "0.109132595", "-0.192148104", "0.102011025", "-0.788856387" },
        { 48000.0, "0.11754445", "-0.210676476", "0.110490128", "-0.771965444" },
        { 96000.0, "0.208956093", "-0.403680027", "0.202632502", "-0.588411391" },
        { 384000.0, "0.511420131", "-1.01770723", "0.507514417", "0.0189345237" },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.rate);
        FilteredDither dither;
        // Only the coefficients are read, so a capacity of 1 is enough.
        dither.prepare(row.rate, 1);
        const auto c = dither.filterCoefficients();
        EXPECT_TRUE(agreesWith(c.b0, row.b0));
        EXPECT_TRUE(agreesWith(c.b1, row.b1));
        EXPECT_TRUE(agreesWith(c.b2, row.b2));
        EXPECT_TRUE(agreesWith(c.a2, row.a2));
        EXPECT_EQ(c.a1, c.b1);
    }
}

TEST_F(FilteredDitherAt44100, FirstBlockReceivesTheLegacyValues)
{
    const auto added = silentBlock(dither, firstDither.size());
    for (std::size_t i = 0; i < firstDither.size(); ++i)
    {
        SCOPED_TRACE(i);
        // The float outputs widened to double must equal the stored doubles bit for bit.
        EXPECT_EQ(static_cast<double>(added[i]), firstDither[i]);
    }
}

TEST_F(FilteredDitherAt44100, ScalesTheAudioBeforeAddingTheNoise)
{
    std::array<float, 5> audio = { 0.5f, 0.0f, 0.0f, 0.0f, 0.0f };
    dither.process(audio.data(), audio.size(), 1);
    // 0.5 × headroom is 0.49999237060546875. Adding the first noise value, -1.45e-06, and rounding
    // to float gives this figure, so scaling happens before the noise is added.
    EXPECT_EQ(static_cast<double>(audio[0]), 0.49999091029167175);
}

// After 71 frames of noise, prepare must restart both the generator and the filter memory, so the
// first five values repeat.
TEST_F(FilteredDitherAt44100, PrepareRestartsNoiseAndFilter)
{
    silentBlock(dither, 64);
    silentBlock(dither, 7);
    dither.prepare(44100.0, 64);
    const auto added = silentBlock(dither, firstDither.size());
    for (std::size_t i = 0; i < firstDither.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(static_cast<double>(added[i]), firstDither[i]);
    }
}

TEST_F(FilteredDitherAt44100, GivesBothChannelsOfAFrameTheSameValue)
{
    // Equal channels must stay equal; unequal ones receive the same offset.
    std::array<float, 10> audio = { 0.25f, 0.25f, -0.75f, -0.75f, 0.0f, 0.0f, 0.5f, -0.5f, 1.0f, 1.0f };
    const auto before = audio;
    // 5 frames of 2 interleaved channels, so frame i occupies audio[2i] and audio[2i+1].
    dither.process(audio.data(), 5, 2);
    for (std::size_t i = 0; i < 5; ++i)
    {
        SCOPED_TRACE(i);
        for (std::size_t c = 0; c < 2; ++c)
        {
            // The scaled input plus frame i's noise, summed in long double and rounded once to
            // float. The output must equal this exactly.
            const float expected = static_cast<float>(static_cast<long double>(before[2 * i + c]) * headroom
                                                      + static_cast<long double>(firstDither[i]));
            EXPECT_EQ(audio[2 * i + c], expected);
        }
    }
}

TEST_F(FilteredDitherAt44100, SplittingABlockChangesNothing)
{
    // The test relies on the copy starting from the same generator and filter state as dither.
    FilteredDither split = dither;
    const auto whole = silentBlock(dither, 10);
    auto parts = silentBlock(split, 4);
    const auto rest = silentBlock(split, 6);
    parts.insert(parts.end(), rest.begin(), rest.end());
    // A 4-frame block followed by a 6-frame block must give the same ten values as one 10-frame
    // block.
    EXPECT_EQ(whole, parts);
}

// Right after prepare, a one-frame block refeeds the previous block's first added value through
// the filter. That value and the filter memory are still zero, so nothing is added and the
// generator is not advanced.
TEST_F(FilteredDitherAt44100, OneFrameBlocksAfterPrepareOnlyScaleAndDrawNothing)
{
    const float samples[] = { 0.5f, -1.0f, 1.0f, 0.123456789f };
    for (const float sample : samples)
    {
        SCOPED_TRACE(sample);
        float audio = sample;
        dither.process(&audio, 1, 1);
        // With no noise added, the whole change is the sample times headroom, rounded to float.
        EXPECT_EQ(audio, static_cast<float>(static_cast<double>(sample) * headroom));
    }

    // The filter is still silent and the noise untouched: the legacy values follow.
    const auto added = silentBlock(dither, firstDither.size());
    for (std::size_t i = 0; i < firstDither.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(static_cast<double>(added[i]), firstDither[i]);
    }
}

TEST_F(FilteredDitherAt44100, FollowsTheLegacyFilterOverALongRun)
{
    // The legacy arithmetic written out plainly: the peaking filter in extended
    // precision over the generator's values, and a one-frame block feeding the
    // filter again with the first value the previous block added.
    const auto c = dither.filterCoefficients();
    // A fresh generator, which must yield the same sequence that prepare restarts.
    veldra::LegacyRandom random;
    // Filter memory: the last two inputs x1, x2 and the last two outputs y1, y2, each output kept
    // after rounding to float.
    float x1 = 0.0f, x2 = 0.0f, y1 = 0.0f, y2 = 0.0f;
    float firstOfLastBlock = 0.0f;
    const auto ditherValue = [&](float x) {
        // Summed in long double in this order: x2·b2 plus x·b0, then x1·b1, minus y1·a1 and y2·a2.
        // The order matters because blocks are compared bit for bit.
        const auto y = static_cast<float>(((static_cast<long double>(x2) * c.b2 + static_cast<long double>(x) * c.b0)
                                           + static_cast<long double>(x1) * c.b1)
                                          - static_cast<long double>(y1) * c.a1 - static_cast<long double>(y2) * c.a2);
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        // Outside ±1 the value becomes exactly ±2^-16; otherwise it is scaled by 2^-16. Either way
        // the noise stays within ±2^-16.
        const double shaped = static_cast<double>(y) * 1.549079418182373f;
        if (shaped < -1.0 || shaped > 1.0)
            return shaped < 0.0 ? -0x1p-16f : 0x1p-16f;
        return static_cast<float>(shaped * 0x1p-16);
    };

    for (int block = 0; block < 3000; ++block)
    {
        // Every seventh block from block 3 has one frame. Others have 1 + block·13 mod 64 frames,
        // so 1 to 64. For example, block 5 gives 1 + 65 % 64 = 2 frames, and block 0 gives 1.
        const std::size_t frames = block % 7 == 3 ? 1 : 1 + static_cast<std::size_t>(block * 13 % 64);
        std::vector<float> expected(frames);
        // A one-frame block draws no random number. It refeeds the previous block's first value,
        // which still advances the filter memory.
        if (frames == 1)
            expected[0] = ditherValue(firstOfLastBlock);
        else
            for (auto& value : expected)
                value = ditherValue(random.next());
        // Recorded even when this block was itself one frame, so successive one-frame blocks
        // chain.
        firstOfLastBlock = expected[0];

        // ASSERT stops at the first block that differs and names it.
        ASSERT_EQ(silentBlock(dither, frames), expected) << "block " << block;
    }
}

// Input alternates ±1. Scaling leaves 2^-16 of room, and the noise is at most 2^-16, so no sample
// may exceed 1 in magnitude.
TEST_F(FilteredDitherAt44100, KeepsFullScaleWithinFullScale)
{
    std::vector<float> audio(64);
    for (int block = 0; block < 2000; ++block)
    {
        for (std::size_t i = 0; i < audio.size(); ++i)
            audio[i] = (i + block) % 2 == 0 ? 1.0f : -1.0f;
        dither.process(audio.data(), audio.size(), 1);
        for (const float sample : audio)
            ASSERT_LE(std::fabs(sample), 1.0f) << "block " << block;
    }
}

TEST_F(FilteredDitherAt44100, NoiseNeverExceedsTheLimit)
{
    float largest = 0.0f;
    for (int block = 0; block < 2000; ++block)
        for (const float value : silentBlock(dither, 64))
            largest = std::fmax(largest, std::fabs(value));
    // largest must also be above zero, so a dither that adds nothing cannot pass.
    EXPECT_LE(largest, 0x1p-16f);
    EXPECT_GT(largest, 0.0f);
}

TEST_F(FilteredDitherAt44100, EmptyBlockReturnsQuietlyEvenWithoutAudio)
{
    FilteredDither untouched = dither;
    // Zero frames with null audio and two channels must not throw and must leave the state equal
    // to the untouched copy's.
    dither.process(nullptr, 0, 2);
    EXPECT_EQ(silentBlock(dither, 5), silentBlock(untouched, 5));
}

// Channel counts 0 and 3 are refused even for empty blocks. The "channels before audio" row shows
// the channel check comes before the null-audio check.
TEST_F(FilteredDitherAt44100, RejectsMisuseAndChangesNothing)
{
    struct Case
    {
        const char* what;
        bool nullAudio;
        std::size_t frames;
        unsigned channels;
        bool lengthError;
        const char* message;
    };
    const Case cases[] = {
        { "no channels, empty block", false, 0, 0, false, "channels" },
        { "three channels, empty block", true, 0, 3, false, "channels" },
        { "three channels", false, 4, 3, false, "channels" },
        { "channels before audio", true, 4, 0, false, "channels" },
        { "null audio", true, 4, 2, false, "null audio" },
        { "block over capacity", false, 65, 1, true, "dither block exceeds prepared capacity" },
    };

    silentBlock(dither, 3); // leave some state worth preserving
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const FilteredDither before = dither;
        // Sized for 65 stereo frames, so even the over-capacity call has room in the buffer.
        std::vector<float> audio(2 * 65, 0.25f);
        float* target = c.nullAudio ? nullptr : audio.data();
        const auto call = [&] { dither.process(target, c.frames, c.channels); };
        if (c.lengthError)
            EXPECT_TRUE(throwsExactly<std::length_error>(call, c.message));
        else
            EXPECT_TRUE(throwsExactly<std::invalid_argument>(call, c.message));

        // A refused call must leave every sample at 0.25.
        EXPECT_EQ(audio, std::vector<float>(2 * 65, 0.25f));
        FilteredDither reference = before;
        // The generator and filter must not advance either: the next 8 frames must match a copy
        // taken before the call.
        EXPECT_EQ(silentBlock(dither, 8), silentBlock(reference, 8));
    }
}

// A refused prepare keeps the old coefficients and the old 16-frame capacity, even though the
// refused call asked for 4.
TEST(FilteredDither, RejectsUnsupportedRatesAndKeepsItsPreparation)
{
    const double rates[] = { 7999.999, 384000.5, 0.0, -44100.0, std::numeric_limits<double>::quiet_NaN(),
                             std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity() };
    for (const double rate : rates)
    {
        SCOPED_TRACE(rate);
        FilteredDither dither;
        dither.prepare(48000.0, 16);
        // Processing a few frames first leaves noise and filter state for the refused prepare to
        // disturb.
        std::array<float, 3> warmUp = {};
        dither.process(warmUp.data(), warmUp.size(), 1);
        const FilteredDither before = dither;

        EXPECT_TRUE(throwsExactly<std::invalid_argument>([&] { dither.prepare(rate, 4); },
                                                         "supported reconstruction rates: 8000..384000 Hz"));

        const auto kept = dither.filterCoefficients();
        const auto expected = before.filterCoefficients();
        EXPECT_EQ(kept.b0, expected.b0);
        EXPECT_EQ(kept.a2, expected.a2);
        FilteredDither reference = before;
        std::array<float, 16> audio = {};
        std::array<float, 16> referenceAudio = {};
        dither.process(audio.data(), audio.size(), 1); // still 16 frames of room
        reference.process(referenceAudio.data(), referenceAudio.size(), 1);
        EXPECT_EQ(audio, referenceAudio);
    }
}

// Neither a default-constructed dither nor one prepared with capacity 0 accepts a one-frame block.
// A zero-frame block passes on both, and the audio stays at 0.5.
TEST(FilteredDither, WithoutRoomEveryBlockIsRefused)
{
    FilteredDither unprepared;
    FilteredDither empty;
    empty.prepare(44100.0, 0);
    float audio[2] = { 0.5f, 0.5f };
    for (FilteredDither* dither : { &unprepared, &empty })
    {
        EXPECT_TRUE(throwsExactly<std::length_error>([&] { dither->process(audio, 1, 2); },
                                                     "dither block exceeds prepared capacity"));
        dither->process(audio, 0, 2);
    }
    EXPECT_EQ(audio[0], 0.5f);
    EXPECT_EQ(audio[1], 0.5f);
}
