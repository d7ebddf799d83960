/*
 * Tests the processor's bypassed path. While bypassed, the output must be the input delayed by
 * exactly the reported latency of six samples, for any block lengths, channel counts and rates,
 * across switches of bypass, after a new preparation, and with no delay while unprepared. run
 * feeds a signal block by block through processBlock or processBlockBypassed, following a
 * repeating pattern, and records which output samples came from bypassed blocks; delayed builds
 * the expected output. One test also checks that the chain and its motion and limiter figures go
 * on as if the bypassed blocks had never happened.
 */
#include <algorithm>

#include "CorvelleTestSupport.h"

namespace
{
// The oversampler's whole-sample latency, the same at every rate.
constexpr int reportedLatency = 6;

struct Edition
{
    const char* label;
    int index;
};
// The index goes to the Corvelle constructor; setEverySectionWorking treats any index of 0 or
// above as a single edition and -1 as the full chain.
const Edition editions[] = { { "full chain", -1 }, { "Duzedoz", 4 } };

/** One host block: its length and whether the host bypasses the plug-in for it. */
struct Block
{
    int length;
    bool bypassed;
};

/** What a run gave back, and which of its samples came from bypassed blocks. */
struct Run
{
    juce::AudioBuffer<float> output;
    std::vector<bool> bypassed;
};

/** Feeds the signal block by block, repeating the pattern until the signal ends. */
Run run (Corvelle& processor, const juce::AudioBuffer<float>& signal, const std::vector<Block>& pattern)
{
    Run result { juce::AudioBuffer<float> (signal.getNumChannels(), signal.getNumSamples()), {} };
    juce::MidiBuffer midi;

    // The loop ends once the recorded flags cover every input sample. Zero-length blocks add no
    // flags, so the pattern needs at least one positive length.
    for (size_t k = 0; (int) result.bypassed.size() < signal.getNumSamples(); ++k)
    {
        const auto& block = pattern[k % pattern.size()];
        const int start = (int) result.bypassed.size();
        // The last block is cut to what remains: 2500 samples with lengths {1000, 3} run as 1000,
        // 3, 1000, 3, 494.
        const int length = std::min (block.length, signal.getNumSamples() - start);
        auto piece = slice (signal, start, length);

        if (block.bypassed)
            processor.processBlockBypassed (piece, midi);
        else
            processor.processBlock (piece, midi);

        for (int c = 0; c < signal.getNumChannels(); ++c)
            result.output.copyFrom (c, start, piece, c, 0, length);
        // One flag per sample of this block, so the length of the flag vector is also where the
        // next block starts.
        result.bypassed.insert (result.bypassed.end(), (size_t) length, block.bypassed);
    }
    return result;
}

Run runBypassed (Corvelle& processor, const juce::AudioBuffer<float>& signal, const std::vector<int>& lengths)
{
    std::vector<Block> pattern;
    for (const int length : lengths)
        pattern.push_back ({ length, true });
    return run (processor, signal, pattern);
}

/** The signal held back by the delay, silence before it. */
juce::AudioBuffer<float> delayed (const juce::AudioBuffer<float>& signal, int delay)
{
    juce::AudioBuffer<float> result (signal.getNumChannels(), signal.getNumSamples());
    result.clear();
    for (int c = 0; c < signal.getNumChannels(); ++c)
        result.copyFrom (c, delay, signal, c, 0, signal.getNumSamples() - delay);
    return result;
}

/** Every section audible and ramping, and in the full chain the limiter working. */
void setEverySectionWorking (Corvelle& processor, int editionIndex)
{
    // A single edition only gets its ignite amount. The full chain also sets input to 9 and
    // switches the limiter on with its threshold at -6.
    if (editionIndex >= 0)
    {
        setParameter (processor, "ignite", 1.0f);
        return;
    }

    for (const auto* id : { "weight", "ignite", "heat", "air", "punch" })
        setParameter (processor, id, 0.8f);
    setParameter (processor, "in", 9.0f);
    setParameter (processor, "limiter_enabled", 1.0f);
    setParameter (processor, "limiter_threshold", -6.0f);
}

// Blocks shorter than, equal to and longer than the latency and the prepared size of 64, with
// bypass switched on and off between them.
const std::vector<Block> switching { { 100, false }, { 1, true }, { 3, false }, { 5, true }, { 0, true },
                                     { 40, false }, { 300, true }, { 7, false }, { 6, true } };
// 100 + 1 + 3 + 5 + 0 + 40 + 300 + 7 + 6 = 462, so a signal of twice this length runs the pattern
// exactly twice.
constexpr int switchingLength = 462;  // the samples of one round of the pattern
} // namespace

TEST (Bypass, OutputIsTheInputDelayedByTheReportedLatencyForAnyBlockLengths)
{
    // Prepared for 64 samples: 700 and 1000 are longer than that.
    const std::vector<std::vector<int>> lengthSequences { { 1 }, { 0, 1, 5, 0, 6, 7 }, { 64 }, { 1000, 3 }, { 2, 700, 0, 63 } };

    for (const auto& edition : editions)
        for (const int channels : { 1, 2 })
            for (const auto& lengths : lengthSequences)
            {
                SCOPED_TRACE (edition.label);
                SCOPED_TRACE (channels);
                SCOPED_TRACE (::testing::PrintToString (lengths));
                Corvelle processor (edition.index);
                prepare (processor, channels, 48000.0, 64);
                // A wrong latency would make the comparison with the delayed signal meaningless,
                // so the test stops here.
                ASSERT_EQ (processor.getLatencySamples(), reportedLatency);

                const auto signal = noise (channels, 2500, 0.9f);
                EXPECT_TRUE (sameSamples (runBypassed (processor, signal, lengths).output, delayed (signal, reportedLatency)));
            }
}

TEST (Bypass, DelayIsTheReportedLatencyAtEveryRate)
{
    for (const auto& edition : editions)
        for (const double rate : { 8000.0, 22050.0, 44100.0, 48000.0, 96000.0, 192000.0, 384000.0 })
        {
            SCOPED_TRACE (edition.label);
            SCOPED_TRACE (rate);
            Corvelle processor (edition.index);
            prepare (processor, 2, rate, 512);
            EXPECT_EQ (processor.getLatencySamples(), reportedLatency);

            // In 128-sample blocks these 300 samples run as 128, 128 and 44 at every rate.
            const auto signal = noise (2, 300, 0.5f);
            EXPECT_TRUE (sameSamples (runBypassed (processor, signal, { 128 }).output,
                                      delayed (signal, processor.getLatencySamples())));
        }
}

TEST (Bypass, SwitchingOnAndOffKeepsTheDryPathInTime)
{
    for (const auto& edition : editions)
        for (const int channels : { 1, 2 })
        {
            SCOPED_TRACE (edition.label);
            SCOPED_TRACE (channels);
            Corvelle processor (edition.index);
            prepare (processor, channels, 44100.0, 64);
            // With every section working, processed blocks change the signal, so any slip in
            // timing between the two paths would show in the bypassed samples.
            setEverySectionWorking (processor, edition.index);

            // Each bypassed sample is the input from exactly the latency before, even where that
            // input went through the chain.
            const auto signal = noise (channels, 2 * switchingLength, 0.7f);
            const auto result = run (processor, signal, switching);
            const auto expected = delayed (signal, reportedLatency);

            // Only bypassed samples are compared; processed samples have gone through the chain
            // and are not expected to match the input.
            for (int c = 0; c < channels; ++c)
                for (int i = 0; i < signal.getNumSamples(); ++i)
                    if (result.bypassed[(size_t) i])
                    {
                        // Exact equality with no tolerance; the first mismatch ends the test and
                        // reports its channel and position.
                        ASSERT_EQ (result.output.getSample (c, i), expected.getSample (c, i)) << "channel " << c << " sample " << i;
                    }
        }
}

TEST (Bypass, ChainAndMotionRecordResumeWhereTheyStopped)
{
    for (const auto& edition : editions)
    {
        SCOPED_TRACE (edition.label);
        const auto signal = noise (2, 2 * switchingLength, 0.9f);

        // One processor is bypassed now and then; the other sees only the blocks that were not.
        Corvelle switched (edition.index), reference (edition.index);
        // Both processors get the same preparation, settings and motion, so they can differ only
        // in the blocks that the switched one spent bypassed.
        for (auto* p : { &switched, &reference })
        {
            prepare (*p, 2, 44100.0, 64);
            setEverySectionWorking (*p, edition.index);
            p->motion.active = true;
        }

        const auto result = run (switched, signal, switching);

        // The reference gets the processed lengths in their original order, 100, 3, 40 and 7 per
        // round, so its chunking matches the switched run.
        std::vector<Block> processedBlocks;
        for (const auto& block : switching)
            if (! block.bypassed)
                processedBlocks.push_back (block);

        const auto processedCount = (int) std::count (result.bypassed.begin(), result.bypassed.end(), false);
        juce::AudioBuffer<float> processedInput (2, processedCount), switchedOutput (2, processedCount);
        // j counts only the processed samples, so processedInput and switchedOutput line up sample
        // for sample: 150 per round, 300 in all.
        for (int i = 0, j = 0; i < signal.getNumSamples(); ++i)
            if (! result.bypassed[(size_t) i])
            {
                for (int c = 0; c < 2; ++c)
                {
                    processedInput.setSample (c, j, signal.getSample (c, i));
                    switchedOutput.setSample (c, j, result.output.getSample (c, i));
                }
                ++j;
            }

        EXPECT_TRUE (sameSamples (switchedOutput, run (reference, processedInput, processedBlocks).output));
        // The motion and limiter figures must match exactly as well, so the bypassed blocks may
        // not have moved any of this state.
        EXPECT_EQ (switched.motion.sequence.load(), reference.motion.sequence.load());
        EXPECT_EQ (switched.motion.scopeWrite.load(), reference.motion.scopeWrite.load());
        EXPECT_EQ (switched.motion.level.load(), reference.motion.level.load());
        EXPECT_EQ (switched.motion.high.load(), reference.motion.high.load());
        EXPECT_EQ (switched.motion.low.load(), reference.motion.low.load());
        EXPECT_EQ (switched.motion.mid.load(), reference.motion.mid.load());
        EXPECT_EQ (switched.limiterReduction.load(), reference.limiterReduction.load());
    }
}

TEST (Bypass, NewPreparationStartsFromSilence)
{
    struct Case
    {
        const char* label;
        bool bypassedBefore;
        bool released;
    };
    const Case cases[] = { { "bypassed, prepared again", true, false },
                           { "processed, prepared again", false, false },
                           { "bypassed, released, prepared again", true, true } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.label);
        Corvelle processor (4);
        prepare (processor, 2, 48000.0, 64);
        // Leaves 50 samples of history behind, either bypassed or processed, at 48 kHz with blocks
        // of 64.
        run (processor, noise (2, 100, 1.0f, 7), { { 50, c.bypassedBefore } });

        if (c.released)
            processor.releaseResources();
        // Prepared again at another rate and block size; only the third case releases first.
        processor.prepareToPlay (96000.0, 32);

        const auto signal = noise (2, 80, 0.5f);
        // Three-sample blocks are shorter than the latency, so the first six outputs must be
        // silence and not samples left over from the earlier run.
        EXPECT_TRUE (sameSamples (runBypassed (processor, signal, { 3 }).output, delayed (signal, reportedLatency)));
    }
}

TEST (Bypass, PassesAudioUnchangedWhileUnprepared)
{
    Corvelle neverPrepared (4), released (4);
    prepare (released, 2, 48000.0, 64);
    runBypassed (released, noise (2, 50, 1.0f, 3), { 50 });
    released.releaseResources();

    for (auto* processor : { &neverPrepared, &released })
    {
        const auto signal = noise (2, 40, 0.5f);
        // Unprepared, the output must equal the input with no delay at all, unlike the six samples
        // once prepared.
        EXPECT_TRUE (sameSamples (runBypassed (*processor, signal, { 40 }).output, signal));
    }
}
