/*
 * Tests what preparation settles on and how processing honours it: the reported latency, the
 * splitting of host blocks into chunks of the prepared size, scope decimation and analysis band
 * corners that follow the sample rate, and parameter smoothers that start at the present settings.
 * Most tests compare a processor with a twin fed differently, through the figures snapshot of the
 * motion record or through sameSamples on the audio, and CorvelleTestAccess reads the smoother
 * slots. The last test checks that a released processor passes audio through untouched until it is
 * prepared again.
 */
#include <cmath>

#include "CorvelleTestSupport.h"

namespace
{
// Two half-band polyphase IIR stages at maximum quality, padded to a whole host sample.
constexpr int oversamplerLatency = 6;

juce::AudioBuffer<float> sine (int channels, int samples, double sampleRate, double frequency)
{
    juce::AudioBuffer<float> buffer (channels, samples);
    for (int c = 0; c < channels; ++c)
        for (int i = 0; i < samples; ++i)
            buffer.setSample (c, i, (float) std::sin (juce::MathConstants<double>::twoPi * frequency * i / sampleRate));
    return buffer;
}

struct MotionFigures
{
    std::int32_t sequence;
    std::uint32_t scopeWrite;
    float level, high, low, mid;
};

// Loads each atomic once, so two processors can be compared field by field.
MotionFigures figures (const Corvelle& processor)
{
    const auto& m = processor.motion;
    return { m.sequence.load(), m.scopeWrite.load(), m.level.load(), m.high.load(), m.low.load(), m.mid.load() };
}
} // namespace

TEST (Preparation, ReportsTheOversamplersWholeSampleLatencyAtEveryRate)
{
    for (const double rate : { 44100.0, 48000.0, 96000.0 })
    {
        SCOPED_TRACE (rate);
        Corvelle processor (4);
        prepare (processor, 2, rate, 512);
        // The same count at every rate, so the latency is a fixed number of host samples, not a
        // fixed time.
        EXPECT_EQ (processor.getLatencySamples(), oversamplerLatency);
    }
}

TEST (Preparation, LongHostBlocksRunInChunksOfThePreparedSize)
{
    struct Case
    {
        int hostBlock;
        std::vector<int> chunks;
    };
    // With 256 prepared, 1000 host samples run as three full chunks and one of 232; 100 samples
    // fit in one chunk.
    const Case cases[] = { { 1000, { 256, 256, 256, 232 } }, { 100, { 100 } } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.hostBlock);
        // A rising ramp makes every band and level figure depend on where the last chunk starts.
        juce::AudioBuffer<float> signal (2, c.hostBlock);
        for (int i = 0; i < c.hostBlock; ++i)
            for (int ch = 0; ch < 2; ++ch)
                signal.setSample (ch, i, (float) i / (float) c.hostBlock);

        Corvelle whole (-1), chunked (-1);
        for (auto* p : { &whole, &chunked })
        {
            prepare (*p, 2, 48000.0, 256);
            p->motion.active = true;
        }

        auto wholeOutput = signal;
        // whole gets the full block and must split it itself; chunked gets the same pieces by
        // hand.
        process (whole, wholeOutput);

        juce::AudioBuffer<float> chunkedOutput (2, c.hostBlock);
        int start = 0;
        for (const int length : c.chunks)
        {
            auto piece = slice (signal, start, length);
            process (chunked, piece);
            for (int ch = 0; ch < 2; ++ch)
                chunkedOutput.copyFrom (ch, start, piece, ch, 0, length);
            start += length;
        }

        const auto a = figures (whole);
        const auto b = figures (chunked);
        // sequence counts chunks, so it shows how the whole block was split.
        EXPECT_EQ (a.sequence, (std::int32_t) c.chunks.size());
        EXPECT_EQ (a.sequence, b.sequence);
        EXPECT_EQ (a.scopeWrite, b.scopeWrite);
        // Exact equality: the two runs must match bit for bit.
        EXPECT_EQ (a.level, b.level);
        EXPECT_EQ (a.high, b.high);
        EXPECT_EQ (a.low, b.low);
        EXPECT_EQ (a.mid, b.mid);
        EXPECT_TRUE (sameSamples (wholeOutput, chunkedOutput));
    }
}

TEST (Preparation, BlockSizeZeroProcessesEverySampleAsItsOwnChunk)
{
    const auto signal = noise (2, 300, 0.8f);
    Corvelle perSample (-1), perBlock (-1);
    // A prepared block size of 0 makes every sample its own chunk, so 300 samples give a sequence
    // of 300.
    prepare (perSample, 2, 48000.0, 0);
    prepare (perBlock, 2, 48000.0, 512);
    for (auto* p : { &perSample, &perBlock })
    {
        setParameter (*p, "weight", 0.6f);
        setParameter (*p, "heat", 0.8f);
        setParameter (*p, "punch", 0.9f);
    }
    // Only perSample publishes motion, yet its audio must equal the 512-block twin exactly, so
    // neither chunk size nor measuring may change the output.
    perSample.motion.active = true;

    auto a = signal, b = signal;
    process (perSample, a);
    process (perBlock, b);

    EXPECT_EQ (perSample.motion.sequence.load(), 300);
    EXPECT_TRUE (sameSamples (a, b));
}

TEST (Preparation, ScopeDecimatesToAboutTenKilohertz)
{
    struct Case
    {
        double rate;
        // The step is rate / 10000 rounded to nearest: 44100 gives 4.41, so 4; 48000 gives 4.8, so
        // 5; 192000 gives 19.2, so 19.
        int step;
    };
    // 25000 Hz sits on a tie, which goes to the even step.
    const Case cases[] = { { 8000, 1 }, { 11025, 1 }, { 22050, 2 }, { 25000, 2 }, { 44100, 4 },
                           { 48000, 5 }, { 96000, 10 }, { 192000, 19 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.rate);
        Corvelle processor (4);
        prepare (processor, 2, c.rate, 64);
        processor.motion.active = true;

        // Channel 0 carries the sample's index; channel 1 is silent, so channel 0 is always the louder.
        juce::AudioBuffer<float> block (2, 40);
        block.clear();
        for (int i = 0; i < 40; ++i)
            block.setSample (0, i, (float) (i + 1) / 64.0f);
        process (processor, block);

        // The ceiling of 40 / step: step 19 takes indices 0, 19 and 38, three samples.
        const int expectedCount = (40 + c.step - 1) / c.step;
        ASSERT_EQ (processor.motion.scopeWrite.load(), (std::uint32_t) expectedCount);
        for (int k = 0; k < expectedCount; ++k)
            EXPECT_EQ (processor.motion.scope[(size_t) k].load(), (float) (k * c.step + 1) / 64.0f) << k;
    }
}

TEST (Preparation, AnalysisBandsHaveTheirCornersAtEveryRate)
{
    enum Band { high, low, mid };
    struct Case
    {
        double rate;
        double frequency;
        Band band;
        float expectedRms;
    };
    // A fourth-order Butterworth edge passes a unit sine at its corner with an RMS of 0.5; the
    // mid band's peak passes it whole (RMS 0.7071). The high corner is min (0.4 rate, 4 kHz).
    const Case cases[] = {
        { 8000, 3200, high, 0.5f }, { 10000, 4000, high, 0.5f }, { 48000, 4000, high, 0.5f },
        { 96000, 4000, high, 0.5f }, { 48000, 180, low, 0.5f }, { 48000, 1700, mid, 0.70711f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.rate);
        SCOPED_TRACE (c.frequency);
        Corvelle processor (4);
        prepare (processor, 1, c.rate, 4096);
        processor.motion.active = true;

        // Half a second of lead lets the filters settle before the 4096-sample window is measured.
        const auto settled = (int) c.rate / 2;
        const auto signal = sine (1, settled + 4096, c.rate, c.frequency);
        auto lead = slice (signal, 0, settled);
        auto measured = slice (signal, settled, 4096);
        processInBlocks (processor, lead, 4096);
        process (processor, measured);

        const float figure = c.band == high ? processor.motion.high.load()
                           : c.band == low  ? processor.motion.low.load()
                                            : processor.motion.mid.load();
        // At a Butterworth corner the power halves, so a unit sine's RMS of 0.7071 falls to 0.5;
        // at 8000 Hz, 0.4 of the rate is 3200, below 4 kHz, and at 10000 Hz both limits are 4000.
        EXPECT_NEAR (figure, c.expectedRms, 0.005f);
    }
}

TEST (Preparation, SmoothersRampOverTwentyFiveMillisecondsOfOversampledSamples)
{
    struct Case
    {
        double rate;
        int rampLength;
    };
    // 25 ms at four times the host rate: 44100 × 4 × 0.025 = 4410, and 11025 gives 1102.5, taken
    // as 1102.
    const Case cases[] = { { 44100, 4410 }, { 48000, 4800 }, { 11025, 1102 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.rate);
        Corvelle processor (-1);
        prepare (processor, 2, c.rate, 2048);
        setParameter (processor, "weight", 1.0f);

        // 100 host samples are 400 steps of the ramp towards 1.
        juce::AudioBuffer<float> silence (2, 100);
        silence.clear();
        process (processor, silence);
        // Slot 1 holds the weight, 400 steps into a ramp from 0 to 1.
        EXPECT_NEAR (CorvelleTestAccess::smoothedValue (processor, 1), 400.0f / (float) c.rampLength, 2.0e-6f);

        // The last host sample whose four steps still fall short of the ramp's end, then the one that lands on it.
        juce::AudioBuffer<float> rest (2, (c.rampLength - 1) / 4 - 100);
        rest.clear();
        process (processor, rest);
        EXPECT_TRUE (CorvelleTestAccess::isRamping (processor, 1));

        juce::AudioBuffer<float> last (2, 1);
        last.clear();
        process (processor, last);
        EXPECT_FALSE (CorvelleTestAccess::isRamping (processor, 1));
        EXPECT_EQ (CorvelleTestAccess::smoothedValue (processor, 1), 1.0f);
    }
}

TEST (Preparation, SmoothersStartAtThePresentSettingsWithoutARamp)
{
    struct Case
    {
        const char* label;
        int editionIndex;
        std::vector<ParameterSetting> settings;
        std::array<float, 7> expected;
    };
    // From the cases, slot 0 holds "in", 1 "weight", 3 "heat", 5 "punch" and 6 "out". Switching
    // Body off holds the weight slot at 0, and the empty expected array value-initialises to seven
    // zeros.
    const Case cases[] = {
        { "full chain; Body switched off", -1,
          { { "in", 6.0f }, { "weight", 0.5f }, { "body_enabled", 0.0f }, { "heat", 0.3f }, { "out", -3.0f } },
          { 6.0f, 0.0f, 0.0f, 0.3f, 0.0f, 0.0f, -3.0f } },
        { "Body edition", 0, { { "weight", 0.7f } }, { 0.0f, 0.7f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f } },
        { "Body edition switched off", 0, { { "weight", 0.7f }, { "body_enabled", 0.0f } }, {} },
        { "Attack edition", 3, { { "punch", 0.25f } }, { 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.25f, 0.0f } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.label);
        Corvelle processor (c.editionIndex);
        for (const auto& s : c.settings)
            setParameter (processor, s.id, s.value);
        // The parameters are set before prepare, so each smoother must start on its value rather
        // than ramp to it.
        prepare (processor, 2, 48000.0, 256);

        for (int slot = 0; slot < 7; ++slot)
        {
            EXPECT_NEAR (CorvelleTestAccess::smoothedValue (processor, slot), c.expected[(size_t) slot], 1.0e-5f) << slot;
            EXPECT_FALSE (CorvelleTestAccess::isRamping (processor, slot)) << slot;
        }
    }
}

TEST (Preparation, ReleasedProcessorPassesAudioThroughUntilPreparedAgain)
{
    Corvelle processor (-1);
    prepare (processor, 2, 48000.0, 256);
    setParameter (processor, "heat", 1.0f);
    processor.motion.active = true;
    auto warm = noise (2, 256, 0.5f);
    process (processor, warm);
    const auto sequence = processor.motion.sequence.load();

    // After release the block must come back unchanged, nothing is published and the reported
    // latency stays as it was.
    processor.releaseResources();
    const auto signal = noise (2, 300, 0.5f, 7);
    auto block = signal;
    process (processor, block);
    EXPECT_TRUE (sameSamples (block, signal));
    EXPECT_EQ (processor.motion.sequence.load(), sequence);
    EXPECT_EQ (processor.getLatencySamples(), oversamplerLatency);

    processor.prepareToPlay (48000.0, 256);
    process (processor, block);
    EXPECT_FALSE (sameSamples (block, signal));
    // 300 samples at the prepared 256 run as two chunks.
    EXPECT_EQ (processor.motion.sequence.load(), sequence + 2);
}
