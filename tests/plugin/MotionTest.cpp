/*
 * Tests how the Corvelle processor publishes its motion record for the editor: decimated scope
 * samples, a level, three band figures, a clip flag, tempo and beat phase. The Showing rig
 * prepares a processor with motion.active set and feeds it hand-built blocks, so each test reads
 * the record's atomics straight after a process call. Several tests split a signal over calls to
 * show that the decimation phase and the filter state carry over between blocks. Tables of cases
 * pin edge values such as NaN, infinity, missing play-head data and gains just either side of full
 * scale.
 */
#include <array>
#include <cmath>
#include <optional>

#include "CorvelleTestSupport.h"

namespace
{
/** A host transport that reports whatever the test sets. */
class FakePlayHead : public juce::AudioPlayHead
{
public:
    // getPosition returns this as it stands, so an empty Optional stands for a host that reports
    // no position.
    juce::Optional<PositionInfo> position;

    juce::Optional<PositionInfo> getPosition() const override { return position; }
};

/** A processor prepared at the rate with the editor showing. */
struct Showing
{
    // Preparing with a 512-sample block means any longer block is processed in several chunks,
    // each adding one to motion.sequence.
    explicit Showing (double rate, int editionIndex = 4, int channels = 2) : processor (editionIndex)
    {
        prepare (processor, channels, rate, 512);
        // Without this flag nothing is measured, as NothingIsMeasuredWhileTheEditorIsClosed
        // checks.
        processor.motion.active = true;
    }

    void feed (const std::vector<float>& left, const std::vector<float>& right = {})
    {
        // An empty right vector makes a one-channel block; otherwise right is read at every index
        // of left, so it must be at least as long.
        juce::AudioBuffer<float> block (right.empty() ? 1 : 2, (int) left.size());
        for (size_t i = 0; i < left.size(); ++i)
        {
            block.setSample (0, (int) i, left[i]);
            if (! right.empty())
                block.setSample (1, (int) i, right[i]);
        }
        process (processor, block);
    }

    // The index counts scope samples, not host samples.
    float scope (int index) const { return processor.motion.scope[(size_t) index].load(); }
    std::uint32_t scopeWrite() const { return processor.motion.scopeWrite.load(); }

    Corvelle processor;
};

// Neighbouring samples differ by 1/64, so the value read back from the scope shows which index was
// taken; for length 3 and first 0.1 the values are 0.1, 0.1 + 1/64 and 0.1 + 2/64.
std::vector<float> numbered (int length, float first)
{
    std::vector<float> samples;
    for (int i = 0; i < length; ++i)
        samples.push_back (first + (float) i / 64.0f);
    return samples;
}
} // namespace

TEST (MotionPublishing, ScopeDecimationRunsOnAcrossChunks)
{
    Showing rig (44100.0);  // a scope sample every 4 host samples
    const auto first = numbered (10, 0.1f), second = numbered (10, -0.5f), third = numbered (1, 0.9f);

    // At step 4 a 10-sample chunk takes indices 0, 4 and 8; the next pick, 12 overall, is index 2
    // of the second chunk, then 16 is index 6, and 20 is index 0 of the third.
    rig.feed (first, first);
    ASSERT_EQ (rig.scopeWrite(), 3u);
    EXPECT_EQ (rig.scope (0), first[0]);
    EXPECT_EQ (rig.scope (1), first[4]);
    EXPECT_EQ (rig.scope (2), first[8]);

    rig.feed (second, second);
    ASSERT_EQ (rig.scopeWrite(), 5u);
    EXPECT_EQ (rig.scope (3), second[2]);
    EXPECT_EQ (rig.scope (4), second[6]);

    rig.feed (third, third);
    ASSERT_EQ (rig.scopeWrite(), 6u);
    EXPECT_EQ (rig.scope (5), third[0]);
}

TEST (MotionPublishing, ChunkShorterThanTheScopeStepStillPublishesBands)
{
    Showing rig (44100.0);
    rig.feed ({ 0.5f }, { 0.5f });  // takes its sample 0; the next is 3 samples on
    const float level = rig.processor.motion.level.load();
    const auto sequence = rig.processor.motion.sequence.load();
    const float mid = rig.processor.motion.mid.load();

    // These samples sit at positions 1 and 2, short of position 4, so no scope sample is written
    // and the level, built from scope samples, stays put, while the sequence counter and the mid
    // band still move.
    rig.feed ({ 0.25f, -0.25f }, { 0.25f, -0.25f });
    EXPECT_EQ (rig.scopeWrite(), 1u);
    EXPECT_EQ (rig.processor.motion.level.load(), level);
    EXPECT_EQ (rig.processor.motion.sequence.load(), sequence + 1);
    EXPECT_NE (rig.processor.motion.mid.load(), mid);

    rig.feed ({ 0.0f, 0.75f }, { 0.0f, 0.75f });  // the carried phase lands on its sample 1
    // Positions 3 and 4: position 4 is this chunk's index 1, written to scope slot 1.
    EXPECT_EQ (rig.scopeWrite(), 2u);
    EXPECT_EQ (rig.scope (1), 0.75f);
}

TEST (MotionPublishing, ScopeTakesTheLouderChannelClampedAndFinite)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case
    {
        const char* label;
        float left, right, expected;
    };
    // Each case is one sample of a single stereo block, so case i lands in scope slot i. As the
    // table fixes it, the larger magnitude wins, a tie keeps left, results clamp to ±2, a
    // non-finite left sample yields the right channel's value and a NaN on the right yields 0.
    const Case cases[] = {
        { "right louder", 0.3f, -0.5f, -0.5f },  { "left louder", -0.6f, 0.5f, -0.6f },
        { "tie goes to left", 0.3f, -0.3f, 0.3f }, { "above 2 clamps", 3.0f, 0.0f, 2.0f },
        { "below -2 clamps", -5.0f, 1.0f, -2.0f }, { "infinity", inf, 0.0f, 0.0f },
        { "NaN on the right", 0.2f, nan, 0.0f },   { "NaN on the left", nan, 0.2f, 0.2f },
    };

    Showing rig (8000.0);  // every sample is a scope sample
    std::vector<float> left, right;
    for (const auto& c : cases)
    {
        left.push_back (c.left);
        right.push_back (c.right);
    }
    rig.feed (left, right);

    for (size_t i = 0; i < std::size (cases); ++i)
    {
        SCOPED_TRACE (cases[i].label);
        EXPECT_EQ (rig.scope ((int) i), cases[i].expected);
    }
    // The NaN and infinity fed in must not leave the high band figure non-finite.
    EXPECT_TRUE (std::isfinite (rig.processor.motion.high.load()));

    // A one-channel rig takes its scope straight from that channel, still clamped: 3.0 reads as
    // 2.0.
    Showing mono (8000.0, 4, 1);
    mono.feed ({ -0.4f, 3.0f });
    EXPECT_EQ (mono.scope (0), -0.4f);
    EXPECT_EQ (mono.scope (1), 2.0f);
}

TEST (MotionPublishing, ConstantFullScaleGivesLevelOne)
{
    Showing rig (48000.0);
    rig.feed (std::vector<float> (512, 1.0f), std::vector<float> (512, 1.0f));
    // A constant 1.0 has RMS and peak both 1, and the weights 0.7 and 0.3 sum to exactly 1.
    EXPECT_FLOAT_EQ (rig.processor.motion.level.load(), 1.0f);
}

TEST (MotionPublishing, LevelWeighsTheRmsAndThePeakOfTheScopeSamples)
{
    // Only where RMS and peak differ do their weights show. At 8000 Hz every sample is a scope sample.
    std::vector<float> sine;
    for (int i = 0; i < 64; ++i)
        sine.push_back (0.6f * std::sin (juce::MathConstants<float>::twoPi * (float) i / 8.0f));

    struct Case
    {
        const char* label;
        std::vector<float> samples;
        double rms, peak;
    };
    // Impulse: RMS is sqrt (0.64 / 4) = 0.4 and peak 0.8, so the level is 0.7 × 0.4 + 0.3 × 0.8 =
    // 0.52. The sine has period 8 and 64 samples cover eight whole periods, so its RMS is 0.6 / √2
    // ≈ 0.424 and sample 2 hits the peak 0.6, giving about 0.477.
    const Case cases[] = {
        { "impulse", { 0.8f, 0.0f, 0.0f, 0.0f }, 0.4, 0.8 },
        { "sine over whole periods", sine, 0.6 / std::sqrt (2.0), 0.6 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.label);
        Showing rig (8000.0, 4, 1);
        rig.feed (c.samples);
        EXPECT_NEAR (rig.processor.motion.level.load(), 0.7 * c.rms + 0.3 * c.peak, 1.0e-6);
    }
}

TEST (MotionPublishing, BandFiguresAreTheRmsOverEverySampleOfEveryChannel)
{
    // The analysis filters designed for 48 kHz, run on over three chunks here: fourth-order high
    // and low bands, second-order mid band. Every band carries its state from chunk to chunk.
    using Coefficients = juce::dsp::IIR::Coefficients<float>;
    // Each band edge runs section [0] then section [1] on every sample; the two Q values are the
    // sections of a fourth-order Butterworth cascade.
    juce::dsp::IIR::Filter<float> high[] = { { Coefficients::makeHighPass (48000.0, 4000.0f, 0.5411961f) },
                                             { Coefficients::makeHighPass (48000.0, 4000.0f, 1.306563f) } };
    juce::dsp::IIR::Filter<float> low[] = { { Coefficients::makeLowPass (48000.0, 180.0f, 0.5411961f) },
                                            { Coefficients::makeLowPass (48000.0, 180.0f, 1.306563f) } };
    juce::dsp::IIR::Filter<float> mid { Coefficients::makeBandPass (48000.0, 1700.0f, 1.1f) };

    constexpr int chunk = 512;
    constexpr int chunks = 3;
    const auto signal = noise (1, chunks * chunk, 0.7f, 21);
    std::vector<std::vector<float>> samples (chunks);
    std::vector<std::array<double, 3>> expected;

    for (int c = 0; c < chunks; ++c)
    {
        double highSum = 0.0, lowSum = 0.0, midSum = 0.0;
        for (int i = 0; i < chunk; ++i)
        {
            const float s = signal.getSample (0, c * chunk + i);
            samples[(size_t) c].push_back (s);
            highSum += juce::square ((double) high[1].processSample (high[0].processSample (s)));
            lowSum += juce::square ((double) low[1].processSample (low[0].processSample (s)));
            midSum += juce::square ((double) mid.processSample (s));
        }
        // Each chunk's figure is the RMS of its own 512 filtered samples, while the filter state
        // runs on from the chunk before.
        expected.push_back ({ std::sqrt (highSum / chunk), std::sqrt (lowSum / chunk), std::sqrt (midSum / chunk) });
    }

    // The same signal on both channels of a stereo chunk has the figures of the mono chunk.
    for (const int channels : { 1, 2 })
    {
        SCOPED_TRACE (channels);
        Showing rig (48000.0, 4, channels);

        for (size_t c = 0; c < (size_t) chunks; ++c)
        {
            // Stereo feeds the same vector to both channels and expects the mono figures, so the
            // sum of squares must be divided by every channel-sample, not by the chunk length
            // alone.
            rig.feed (samples[c], channels == 2 ? samples[c] : std::vector<float> {});

            const auto& m = rig.processor.motion;
            const float figures[] = { m.high.load(), m.low.load(), m.mid.load() };
            for (size_t band = 0; band < 3; ++band)
                EXPECT_NEAR (figures[band], expected[c][band], 1.0e-4 * expected[c][band]) << "chunk " << c << ", band " << band;
        }
    }
}

TEST (MotionPublishing, ClipFollowsTheGainedInputReachingFullScale)
{
    struct Case
    {
        const char* label;
        int editionIndex;
        float inputDb;
        float peak;
        bool clips;
    };
    // +6.021 dB is a gain of about 2.00007, lifting 0.5 just past 1; +6.02 dB is about 1.99986,
    // leaving 0.99993. Since 1.0 at 0 dB clips, reaching full scale counts, and the -1.0 case
    // shows the magnitude is compared.
    const Case cases[] = {
        { "+6.021 dB on a 0.5 peak", -1, 6.021f, 0.5f, true },
        { "+6.02 dB on a 0.5 peak", -1, 6.02f, 0.5f, false },
        { "0 dB on a full-scale peak", -1, 0.0f, 1.0f, true },
        { "0 dB just below full scale", -1, 0.0f, 0.9999f, false },
        { "negative peak", -1, 0.0f, -1.0f, true },
        { "single-section edition", 4, 0.0f, 1.5f, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.label);
        Showing rig (48000.0, c.editionIndex);
        // The raw value itself, so that 0 dB is a gain of exactly 1.
        if (c.editionIndex < 0)
            rig.processor.parameters.getRawParameterValue ("in")->store (c.inputDb);

        // The peak sits on the second channel, between scope samples.
        std::vector<float> quiet (64, 0.0f), loud (64, 0.0f);
        // At 48000 Hz the scope takes every fifth sample (30, 35, …), so index 33 is never a scope
        // sample and the flag cannot come from the scope samples alone.
        loud[33] = c.peak;
        rig.feed (quiet, loud);
        EXPECT_EQ (rig.processor.motion.clip.load(), c.clips);

        // The processor only ever sets the flag; the editor clears it.
        rig.feed (quiet, quiet);
        // exchange reads the flag and clears it in one step, as the editor does.
        EXPECT_EQ (rig.processor.motion.clip.exchange (false), c.clips);
    }
}

TEST (MotionPublishing, TempoAndBeatPhaseComeFromThePlayHead)
{
    struct Case
    {
        const char* label;
        bool hasPlayHead, hasPosition, playing;
        std::optional<double> ppq, bpm;
        float tempo, beatPhase;
    };
    const double inf = std::numeric_limits<double>::infinity();
    // Beat phase is the fractional part of the ppq position: 7.25 gives 0.25 and -0.25 wraps to
    // 0.75. It is -1 when stopped, with no finite position, or with no play head. Tempo is the bpm
    // when finite and positive, else 0, and the phase is still published when the tempo is 0.
    const Case cases[] = {
        { "playing at 7.25", true, true, true, 7.25, 120.0, 120.0f, 0.25f },
        { "playing before the start", true, true, true, -0.25, 96.5, 96.5f, 0.75f },
        { "stopped with a position", true, true, false, 7.25, 120.0, 120.0f, -1.0f },
        { "playing without a position", true, true, true, std::nullopt, 120.0, 120.0f, -1.0f },
        { "playing at an infinite position", true, true, true, inf, 120.0, 120.0f, -1.0f },
        { "no tempo", true, true, true, 3.5, std::nullopt, 0.0f, 0.5f },
        { "zero tempo", true, true, true, 3.5, 0.0, 0.0f, 0.5f },
        { "infinite tempo", true, true, true, 3.5, inf, 0.0f, 0.5f },
        { "no position at all", true, false, false, std::nullopt, std::nullopt, 0.0f, -1.0f },
        { "no play head", false, false, false, std::nullopt, std::nullopt, 0.0f, -1.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.label);
        FakePlayHead head;
        if (c.hasPosition)
        {
            juce::AudioPlayHead::PositionInfo info;
            info.setIsPlaying (c.playing);
            if (c.ppq)
                info.setPpqPosition (*c.ppq);
            if (c.bpm)
                info.setBpm (*c.bpm);
            head.position = info;
        }

        Showing rig (48000.0);
        // A previous publication's figures must be overwritten, not kept.
        rig.processor.motion.tempo = 33.0f;
        rig.processor.motion.beatPhase = 0.125f;
        // nullptr leaves the processor with no play head at all, the last case.
        rig.processor.setPlayHead (c.hasPlayHead ? &head : nullptr);
        rig.feed (std::vector<float> (16, 0.1f), std::vector<float> (16, 0.1f));

        EXPECT_EQ (rig.processor.motion.tempo.load(), c.tempo);
        EXPECT_EQ (rig.processor.motion.beatPhase.load(), c.beatPhase);
    }
}

TEST (MotionPublishing, NothingIsMeasuredWhileTheEditorIsClosed)
{
    Showing rig (48000.0, -1);
    rig.processor.motion.active = false;
    // +24 dB on a 0.9 signal is far above full scale, so the clip flag would be set if anything
    // were measured.
    setParameter (rig.processor, "in", 24.0f);
    rig.feed (std::vector<float> (600, 0.9f), std::vector<float> (600, 0.9f));

    const auto& m = rig.processor.motion;
    EXPECT_EQ (m.sequence.load(), 0);
    EXPECT_EQ (m.scopeWrite.load(), 0u);
    EXPECT_EQ (m.level.load(), 0.0f);
    EXPECT_EQ (m.high.load(), 0.0f);
    EXPECT_FALSE (m.clip.load());

    rig.processor.motion.active = true;
    // 600 samples at the prepared 512 run as two chunks, 512 and 88.
    rig.feed (std::vector<float> (600, 0.9f), std::vector<float> (600, 0.9f));
    EXPECT_EQ (m.sequence.load(), 2);  // two chunks of at most 512
    EXPECT_TRUE (m.clip.load());
}

TEST (MotionPublishing, FreshRecordReadsAsSilence)
{
    Corvelle processor (-1);
    const auto& m = processor.motion;
    EXPECT_FALSE (m.active.load());
    EXPECT_EQ (m.scopeWrite.load(), 0u);
    EXPECT_EQ (m.sequence.load(), 0);
    // The fresh beat phase matches what a stopped or missing transport publishes.
    EXPECT_EQ (m.beatPhase.load(), -1.0f);
    for (const auto& entry : m.scope)
        EXPECT_EQ (entry.load(), 0.0f);
}
