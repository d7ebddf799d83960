/*
 * Exercises a 2× polyphase resampler that prepare designs for a sample rate and a direction.
 * Upwards the filter bank has two phases, and each input yields one output from each of them;
 * downwards a single phase yields one output for every second input. process works either on a
 * whole vector or on caller buffers with a capacity, and successive calls must continue one stream
 * through a ring of past inputs. A refused call, whether the rate, the capacity or a buffer is
 * wrong, must leave both the design and the ring untouched, which the tests check by copying the
 * resampler and replaying the input on the copy. directConvolution recomputes every output
 * independently as the reference.
 */
#include "dsp/LegacyResampler.h"
#include "tests/engine/Expectations.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <vector>

using veldra::LegacyResampler;
using veldra::testing::agreesWith;
using veldra::testing::throwsExactly;

namespace
{

// Returned by value; the tests also copy resamplers to snapshot their ring state, so a copy must
// carry the history along with the design.
LegacyResampler preparedAt(double rate, bool upsample)
{
    LegacyResampler resampler;
    resampler.prepare(rate, upsample);
    return resampler;
}

/** A deterministic, non-trivial test signal. */
std::vector<float> ramp(std::size_t n)
{
    // Because 37 and 101 are coprime, the first 101 samples take each level (k/50 − 1) once; for
    // example i = 3 gives 111 mod 101 = 10 and so −0.8.
    std::vector<float> signal(n);
    for (std::size_t i = 0; i < n; ++i)
        signal[i] = static_cast<float>((i * 37 % 101) / 50.0 - 1.0);
    return signal;
}

double sumOf(const std::vector<float>& values)
{
    // The sum is accumulated in double so that a phase's DC gain is not disturbed by float
    // rounding across many taps.
    double sum = 0.0;
    for (const float v : values)
        sum += v;
    return sum;
}

/** Full-scale white noise from a fixed seed. */
std::vector<float> noise(std::size_t n)
{
    std::vector<float> signal(n);
    // A fixed seed keeps the reference and the resampler fed with the identical sequence on every
    // run.
    std::uint32_t state = 12345;
    for (auto& sample : signal)
    {
        state = state * 1664525u + 1013904223u;
        // The 32-bit state wraps modulo 2^32; reading it as signed and scaling by 2^−31 gives
        // values in [−1, 1).
        sample = static_cast<float>(static_cast<std::int32_t>(state)) * 0x1p-31f;
    }
    return signal;
}

/** The resampler's outputs written as a plain convolution over the whole
    signal (silence before it), every phase after each listed newest input,
    oldest tap first and summed in extended precision. */
std::vector<float> directConvolution(const LegacyResampler& resampler, const std::vector<float>& signal,
                                     const std::vector<std::size_t>& newestInputs)
{
    // Every phase is taken after each listed input, in the same order the resampler emits them.
    const std::size_t taps = resampler.tapsPerPhase();
    std::vector<float> outputs;
    for (const std::size_t newest : newestInputs)
        for (const auto& phase : resampler.filterBank())
        {
            long double sum = 0.0L;
            for (std::size_t k = 0; k < taps; ++k)
            {
                // Tap k meets the sample taps−1−k places back, so the last tap meets the newest
                // sample; with 3 taps and newest = 1, tap 0 reads silence, tap 1 reads signal[0]
                // and tap 2 reads signal[1].
                const std::size_t back = taps - 1 - k;
                const float x = newest >= back ? signal[newest - back] : 0.0f;
                sum += static_cast<long double>(x) * phase[k];
            }
            // A single rounding to float after the long double sum is what the exact comparison
            // relies on.
            outputs.push_back(static_cast<float>(sum));
        }
    return outputs;
}

} // namespace

TEST(LegacyResampler, TapsPerPhaseFollowTheRate)
{
    struct Row
    {
        double rate;
        std::size_t upTaps;
        std::size_t downTaps;
    };
    // Downwards the single phase holds roughly twice as many taps as each upward phase, for
    // example 117 against 59 at 44100 Hz.
    const Row rows[] = {
        { 8000, 11, 22 },     { 11025, 15, 30 },    { 16000, 22, 43 },    { 22050, 30, 59 },    { 32000, 43, 85 },
        { 44100, 59, 117 },   { 48000, 64, 127 },   { 88200, 117, 233 },  { 96000, 127, 254 },  { 176400, 233, 466 },
        { 192000, 254, 508 }, { 352800, 466, 932 }, { 384000, 508, 1015 },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.rate);
        const auto up = preparedAt(row.rate, true);
        const auto down = preparedAt(row.rate, false);
        EXPECT_EQ(up.tapsPerPhase(), row.upTaps);
        EXPECT_EQ(down.tapsPerPhase(), row.downTaps);
        // ASSERT stops the row before filterBank()[0] could be indexed on a bank of the wrong
        // size.
        ASSERT_EQ(up.filterBank().size(), 2u);
        ASSERT_EQ(down.filterBank().size(), 1u);
        for (const auto& phase : up.filterBank())
            EXPECT_EQ(phase.size(), row.upTaps);
        EXPECT_EQ(down.filterBank()[0].size(), row.downTaps);
    }
}

TEST(LegacyResampler, DesignsTheLegacyKernelAt44100)
{
    const auto up = preparedAt(44100, true);
    const auto down = preparedAt(44100, false);
    struct Tap
    {
        const LegacyResampler* resampler;
        std::size_t phase;
        std::size_t tap;
        const char* figure;
    };
    // The taps mirror each other about the kernel's centre: tap 29 of 59 in phase 0, the gap
    // between taps 29 and 30 in phase 1, and tap 58 of 117 downwards.
    const Tap taps[] = {
        { &up, 0, 29, "0.955964" },      { &up, 0, 28, "0.043884" },      { &up, 0, 30, "0.043884" },
        { &up, 0, 0, "-0.00667873" },    { &up, 0, 58, "-0.00667873" },   { &up, 1, 29, "0.635054" },
        { &up, 1, 30, "0.635054" },      { &up, 1, 28, "-0.207527" },     { &down, 0, 58, "0.477982" },
        { &down, 0, 57, "0.317527" },    { &down, 0, 59, "0.317527" },
    };
    for (const auto& t : taps)
    {
        SCOPED_TRACE(::testing::Message() << (t.resampler == &up ? "up" : "down") << " phase " << t.phase
                                          << " tap " << t.tap);
        EXPECT_TRUE(agreesWith(t.resampler->filterBank()[t.phase][t.tap], t.figure));
    }
    // These sums are each phase's gain for a constant input, slightly below unity.
    EXPECT_TRUE(agreesWith(sumOf(up.filterBank()[0]), "0.99310"));
    EXPECT_TRUE(agreesWith(sumOf(up.filterBank()[1]), "0.99940"));
    EXPECT_TRUE(agreesWith(sumOf(down.filterBank()[0]), "0.99374"));
}

TEST(LegacyResampler, ConstantInputSettlesAtThePhaseSums)
{
    const std::vector<float> ones(200, 1.0f);

    auto up = preparedAt(44100, true);
    const auto upsampled = up.process(ones);
    ASSERT_EQ(upsampled.size(), 400u);
    // Output 2m and 2m+1 follow input m, so once every phase sees a full history of ones, even
    // outputs settle at phase 0's sum and odd outputs at phase 1's sum.
    for (std::size_t i = 2 * up.tapsPerPhase(); i < upsampled.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_TRUE(agreesWith(upsampled[i], i % 2 == 0 ? "0.99310" : "0.99940"));
    }

    auto down = preparedAt(44100, false);
    const auto downsampled = down.process(ones);
    ASSERT_EQ(downsampled.size(), 100u);
    // Output j follows input 2j, and its history fills once 2j ≥ 116; 117/2 + 1 = 59 is the first
    // index that satisfies this.
    for (std::size_t i = down.tapsPerPhase() / 2 + 1; i < downsampled.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_TRUE(agreesWith(downsampled[i], "0.99374"));
    }
}

TEST(LegacyResampler, ImpulseReadsTheKernelBackwards)
{
    // Upwards each input gives phase 0 then phase 1; downwards one output
    // follows every second input, so every second tap appears.
    auto up = preparedAt(44100, true);
    const std::size_t taps = up.tapsPerPhase();
    std::vector<float> impulse(taps, 0.0f);
    impulse[0] = 1.0f;
    const auto upResponse = up.process(impulse);
    // As the impulse ages by one input per step, it meets taps further from the newest one, so the
    // kernel comes out reversed.
    ASSERT_EQ(upResponse.size(), 2 * taps);
    for (std::size_t m = 0; m < taps; ++m)
    {
        SCOPED_TRACE(m);
        EXPECT_EQ(upResponse[2 * m], up.filterBank()[0][taps - 1 - m]);
        EXPECT_EQ(upResponse[2 * m + 1], up.filterBank()[1][taps - 1 - m]);
    }

    auto down = preparedAt(44100, false);
    const std::size_t downTaps = down.tapsPerPhase();
    std::vector<float> downImpulse(downTaps, 0.0f);
    downImpulse[0] = 1.0f;
    const auto downResponse = down.process(downImpulse);
    // 117 inputs produce outputs after inputs 0, 2, …, 116, which is 59 = (117 + 1)/2 outputs;
    // output m meets the impulse 2m places back.
    ASSERT_EQ(downResponse.size(), (downTaps + 1) / 2);
    for (std::size_t m = 0; m < downResponse.size(); ++m)
    {
        SCOPED_TRACE(m);
        EXPECT_EQ(downResponse[m], down.filterBank()[0][downTaps - 1 - 2 * m]);
    }
}

TEST(LegacyResampler, BlocksContinueTheStream)
{
    struct Case
    {
        bool upsample;
        std::vector<std::size_t> blocks;
    };
    // Downwards the split points are even: an odd block pairs the next one afresh.
    const Case cases[] = {
        { true, { 1, 63, 7, 129 } },
        { false, { 2, 64, 4, 130 } },
        { false, { 4, 2, 194 } }, // the fourth sample enters the ring without an output
    };
    // The same signal is processed whole and in blocks at 48000 Hz, and the concatenated block
    // outputs must equal the whole result exactly.
    const auto signal = ramp(200);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.upsample ? "up" : "down");
        auto whole = preparedAt(48000, c.upsample);
        const auto expected = whole.process(signal);

        auto split = preparedAt(48000, c.upsample);
        std::vector<float> produced;
        std::size_t offset = 0;
        for (const std::size_t n : c.blocks)
        {
            // 2n slots are enough in both directions, and the returned count trims what was not
            // written.
            std::vector<float> out(2 * n);
            const std::size_t count = split.process(signal.data() + offset, n, out.data(), out.size());
            produced.insert(produced.end(), out.begin(), out.begin() + static_cast<std::ptrdiff_t>(count));
            offset += n;
        }
        ASSERT_EQ(offset, signal.size());
        EXPECT_EQ(produced, expected);
    }
}

TEST(LegacyResampler, NeedsExactlyTheRoomItFills)
{
    struct Case
    {
        bool upsample;
        std::size_t count;
        std::size_t needed;
    };
    // Upwards the need is twice the count; downwards it is the count divided by two, rounded up,
    // so 5 inputs need 3 slots and 4 need 2.
    const Case cases[] = { { true, 7, 14 }, { true, 1, 2 }, { false, 5, 3 }, { false, 4, 2 }, { false, 1, 1 } };
    const auto signal = ramp(8);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << (c.upsample ? "up " : "down ") << c.count);
        auto resampler = preparedAt(44100, c.upsample);
        // One extra slot filled with −7 acts as a sentinel for writes past the stated capacity.
        std::vector<float> out(c.needed + 1, -7.0f);

        // The snapshot is taken before the refused call, so it is the baseline for proving that
        // this call changed nothing.
        const LegacyResampler before = resampler;
        // A capacity one short is refused as a whole, and none of the output is written, not even
        // a partial one.
        EXPECT_TRUE(throwsExactly<std::length_error>(
            [&] { resampler.process(signal.data(), c.count, out.data(), c.needed - 1); },
            "resampler output capacity"));
        EXPECT_EQ(out, std::vector<float>(c.needed + 1, -7.0f));

        EXPECT_EQ(resampler.process(signal.data(), c.count, out.data(), c.needed), c.needed);
        EXPECT_EQ(out[c.needed], -7.0f);

        // The refused call left the ring as it was.
        LegacyResampler reference = before;
        std::vector<float> referenceOut(c.needed);
        reference.process(signal.data(), c.count, referenceOut.data(), referenceOut.size());
        EXPECT_EQ(std::vector<float>(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(c.needed)), referenceOut);
    }
}

TEST(LegacyResampler, EmptyCallProducesNothingAndKeepsTheRing)
{
    for (const bool upsample : { true, false })
    {
        SCOPED_TRACE(upsample ? "up" : "down");
        auto resampler = preparedAt(44100, upsample);
        const auto signal = ramp(10);
        resampler.process(signal);
        LegacyResampler reference = resampler;

        // With a count of zero, null pointers and zero capacity are accepted and nothing is
        // produced.
        EXPECT_EQ(resampler.process(nullptr, 0, nullptr, 0), 0u);
        EXPECT_EQ(resampler.process(signal.data(), 0, nullptr, 0), 0u);
        EXPECT_TRUE(resampler.process(std::vector<float>()).empty());
        // Continuing after the empty calls must match the snapshot, so they moved neither the ring
        // nor the downward pairing.
        EXPECT_EQ(resampler.process(signal), reference.process(signal));
    }
}

TEST(LegacyResampler, RefusesWorkBeforePreparation)
{
    LegacyResampler resampler;
    const float input[2] = { 0.5f, 0.5f };
    float output[4] = {};
    const char* message = "resampler not prepared";
    // Even a zero-length call throws here, so the preparation check comes before the empty-input
    // shortcut.
    EXPECT_TRUE(throwsExactly<std::logic_error>([&] { resampler.process(input, 2, output, 4); }, message));
    EXPECT_TRUE(throwsExactly<std::logic_error>([&] { resampler.process(input, 0, output, 0); }, message));
    EXPECT_TRUE(throwsExactly<std::logic_error>([&] { resampler.process(std::vector<float>()); }, message));
    EXPECT_EQ(resampler.tapsPerPhase(), 0u);
}

TEST(LegacyResampler, RefusesMissingBuffers)
{
    auto resampler = preparedAt(44100, true);
    const auto signal = ramp(4);
    resampler.process(signal);
    const LegacyResampler before = resampler;
    std::vector<float> out(8, -7.0f);

    // Either buffer being null with a nonzero count is refused the same way, and the
    // sentinel-filled output stays untouched.
    EXPECT_TRUE(throwsExactly<std::invalid_argument>([&] { resampler.process(nullptr, 4, out.data(), 8); },
                                                     "null audio"));
    EXPECT_TRUE(throwsExactly<std::invalid_argument>([&] { resampler.process(signal.data(), 4, nullptr, 8); },
                                                     "null audio"));
    EXPECT_EQ(out, std::vector<float>(8, -7.0f));

    LegacyResampler reference = before;
    EXPECT_EQ(resampler.process(signal), reference.process(signal));
}

TEST(LegacyResampler, RejectsUnsupportedRatesAndKeepsItsPreparation)
{
    // The values just outside the bounds show that 8000 and 384000 themselves are accepted, as the
    // table of tap counts already uses them; NaN, the infinities, zero and negative rates fail as
    // well.
    const double rates[] = { 7999.999, 384000.5, 0.0, -44100.0, std::numeric_limits<double>::quiet_NaN(),
                             std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity() };
    const auto signal = ramp(16);
    for (const double rate : rates)
    {
        SCOPED_TRACE(rate);
        auto resampler = preparedAt(48000, false);
        resampler.process(signal);
        const LegacyResampler before = resampler;

        EXPECT_TRUE(throwsExactly<std::invalid_argument>([&] { resampler.prepare(rate, true); },
                                                         "supported reconstruction rates: 8000..384000 Hz"));

        // The failed prepare keeps the earlier 48000 Hz downward design and its history, which the
        // replay against the copy confirms.
        EXPECT_EQ(resampler.tapsPerPhase(), before.tapsPerPhase());
        EXPECT_EQ(resampler.filterBank(), before.filterBank());
        LegacyResampler reference = before;
        EXPECT_EQ(resampler.process(signal), reference.process(signal));
    }
}

TEST(LegacyResampler, PrepareRedesignsAndSilences)
{
    const auto signal = ramp(64);
    auto resampler = preparedAt(44100, true);
    resampler.process(signal);

    // Switching both the rate and the direction must rebuild the filter bank and also discard the
    // history left by the 44100 Hz upward run.
    resampler.prepare(96000, false);
    auto fresh = preparedAt(96000, false);
    EXPECT_EQ(resampler.tapsPerPhase(), 254u);
    EXPECT_EQ(resampler.filterBank(), fresh.filterBank());
    EXPECT_EQ(resampler.process(signal), fresh.process(signal));
}

TEST(LegacyResampler, ClearHistoryReturnsToSilenceWithoutRedesign)
{
    const auto signal = ramp(64);
    for (const bool upsample : { true, false })
    {
        SCOPED_TRACE(upsample ? "up" : "down");
        auto resampler = preparedAt(22050, upsample);
        const auto firstPass = resampler.process(signal);
        resampler.process(signal);

        // After the second pass has changed the ring, clearing it keeps the 22050 Hz design, so
        // the output repeats the first pass exactly.
        resampler.clearHistory();
        EXPECT_EQ(resampler.process(signal), firstPass);
    }
}

TEST(LegacyResampler, MatchesADirectConvolutionInExtendedPrecision)
{
    const auto signal = noise(20000);
    for (const bool upsample : { true, false })
    {
        SCOPED_TRACE(upsample ? "up" : "down");
        auto resampler = preparedAt(44100, upsample);
        std::vector<std::size_t> newest;
        // Blocks of 1000 are even, so downwards the pairing carries across blocks and every second
        // input produces an output.
        for (std::size_t i = 0; i < signal.size(); i += upsample ? 1 : 2)
            newest.push_back(i);
        const auto expected = directConvolution(resampler, signal, newest);

        std::vector<float> produced;
        // The buffer holds two outputs per input, which is enough for either direction.
        std::vector<float> out(2 * 1000);
        for (std::size_t offset = 0; offset < signal.size(); offset += 1000)
        {
            const std::size_t count = resampler.process(signal.data() + offset, 1000, out.data(), out.size());
            produced.insert(produced.end(), out.begin(), out.begin() + static_cast<std::ptrdiff_t>(count));
        }
        EXPECT_EQ(produced, expected);
    }
}

TEST(LegacyResampler, OddBlockDownwardsPairsTheNextBlockAfresh)
{
    // Five samples give outputs after samples 0, 2 and 4; the next block of
    // five starts its own pairs, with outputs after samples 5, 7 and 9.
    const auto signal = noise(10);
    auto resampler = preparedAt(44100, false);
    std::vector<float> produced(6);
    // A capacity of exactly 3 is enough for each block, as five inputs need (5 + 1)/2 outputs.
    EXPECT_EQ(resampler.process(signal.data(), 5, produced.data(), 3), 3u);
    EXPECT_EQ(resampler.process(signal.data() + 5, 5, produced.data() + 3, 3), 3u);
    EXPECT_EQ(produced, directConvolution(resampler, signal, { 0, 2, 4, 5, 7, 9 }));
}
