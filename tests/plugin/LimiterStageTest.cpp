#include "CorvelleTestSupport.h"

// The full chain's limiter is checked against the engine on its own: a second processor with
// the limiter off gives the chain's output, and a freshly prepared engine (at rest, as after a
// reset) limits that output chunk by chunk. The stage must reproduce it bit for bit.
namespace
{
constexpr double rate = 48000.0;
constexpr int blockSize = 256;

struct LimiterSettings
{
    float thresholdDb;
    float release;
    int engineThreshold;  // hundredths of a dB
    int engineRelease;
};

/** A fresh engine set up as the full chain sets up its own, with the given engine values. */
struct ReferenceEngine
{
    ReferenceEngine (int channels, int threshold, int release)
        : numChannels ((size_t) channels)
    {
        engine.prepare (rate, (unsigned) channels, blockSize);
        engine.setRaw (veldra::Parameter::Reconstruction, 0);
        engine.setRaw (veldra::Parameter::DitherBypass, 1);
        engine.setRaw (veldra::Parameter::Threshold, threshold);
        engine.setRaw (veldra::Parameter::Release, release);
    }

    /** Limits one chunk in place (non-finite samples enter as 0); returns 1 - its smallest gain. */
    float limit (juce::AudioBuffer<float>& chunk)
    {
        const auto frames = (size_t) chunk.getNumSamples();
        std::vector<float> frameData (frames * numChannels);
        for (size_t c = 0; c < numChannels; ++c)
            for (size_t i = 0; i < frames; ++i)
            {
                const float x = chunk.getSample ((int) c, (int) i);
                frameData[i * numChannels + c] = std::isfinite (x) ? x : 0.0f;
            }

        engine.resetMeters();
        engine.process (frameData.data(), frames);

        for (size_t c = 0; c < numChannels; ++c)
            for (size_t i = 0; i < frames; ++i)
                chunk.setSample ((int) c, (int) i, frameData[i * numChannels + c]);
        return 1.0f - engine.minimumGain;
    }

    veldra::Processor engine;
    size_t numChannels;
};

/** The full chain at this rate and block size with its sections at their defaults. */
std::unique_ptr<Corvelle> fullChain (double sampleRate = rate)
{
    auto processor = std::make_unique<Corvelle> (-1);
    prepare (*processor, 2, sampleRate, blockSize);
    return processor;
}

void setLimiter (Corvelle& processor, bool on, float thresholdDb = -2.0f, float release = 100.0f)
{
    setParameter (processor, "limiter_enabled", on ? 1.0f : 0.0f);
    setParameter (processor, "limiter_threshold", thresholdDb);
    setParameter (processor, "limiter_release", release);
}

/** Runs one chunk through the processor; returns the output. */
juce::AudioBuffer<float> run (Corvelle& processor, const juce::AudioBuffer<float>& signal, int chunk)
{
    auto piece = slice (signal, chunk * blockSize, blockSize);
    process (processor, piece);
    return piece;
}
} // namespace

TEST (LimiterStage, LimitsTheChainOutputWithTheRoundedSettingsAndOneResetAtSwitchOn)
{
    const LimiterSettings cases[] = {
        { -2.0f, 100.0f, -200, 100 },     // the defaults
        { -30.0f, 100.0f, -3000, 100 },
        { 0.0f, 100.0f, 0, 100 },
        { -2.0f, 1000.0f, -200, 1000 },
        { -20.46f, 37.0f, -2046, 37 },    // the float product is -2045.9999: rounded, not truncated
    };
    const auto signal = noise (2, 12 * blockSize, 2.5f);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.thresholdDb);
        SCOPED_TRACE (c.release);

        auto limited = fullChain();
        auto unlimited = fullChain();
        setLimiter (*limited, true, c.thresholdDb, c.release);
        ReferenceEngine reference (2, c.engineThreshold, c.engineRelease);

        for (int chunk = 0; chunk < 12; ++chunk)
        {
            SCOPED_TRACE (chunk);
            auto expected = run (*unlimited, signal, chunk);
            const float expectedReduction = reference.limit (expected);

            EXPECT_TRUE (sameSamples (run (*limited, signal, chunk), expected));
            EXPECT_EQ (limited->limiterReduction.load(), expectedReduction);
        }
        EXPECT_GT (limited->limiterReduction.load(), 0.0f);
    }
}

TEST (LimiterStage, SwitchingOffPassesTheChainAndSwitchingOnAgainStartsFromRest)
{
    // A long loud passage far above a -30 dB threshold leaves the engine's envelope high when
    // the switch goes off. After the switch-on a quieter passage follows, which a fresh engine
    // limits far less than one whose envelope is still decaying from the loud passage.
    constexpr int loudChunks = 16, offChunks = 2, quietChunks = 6;
    auto signal = noise (2, (loudChunks + offChunks + quietChunks) * blockSize, 0.9f, 3);
    const auto quiet = noise (2, quietChunks * blockSize, 0.1f, 4);
    for (int c = 0; c < 2; ++c)
        signal.copyFrom (c, (loudChunks + offChunks) * blockSize, quiet, c, 0, quiet.getNumSamples());

    auto limited = fullChain();
    auto unlimited = fullChain();
    setLimiter (*limited, true, -30.0f);

    int chunk = 0;
    for (; chunk < loudChunks; ++chunk)
    {
        run (*unlimited, signal, chunk);
        run (*limited, signal, chunk);
    }
    ASSERT_GT (limited->limiterReduction.load(), 0.9f);

    // Off: from this very chunk no reduction and the sections' output as it is.
    setParameter (*limited, "limiter_enabled", 0.0f);
    for (; chunk < loudChunks + offChunks; ++chunk)
    {
        SCOPED_TRACE (chunk);
        EXPECT_TRUE (sameSamples (run (*limited, signal, chunk), run (*unlimited, signal, chunk)));
        EXPECT_EQ (limited->limiterReduction.load(), 0.0f);
    }

    // On again: nothing of the envelopes from before the switch-off carries over.
    setParameter (*limited, "limiter_enabled", 1.0f);
    ReferenceEngine reference (2, -3000, 100);
    for (; chunk < loudChunks + offChunks + quietChunks; ++chunk)
    {
        SCOPED_TRACE (chunk);
        auto expected = run (*unlimited, signal, chunk);
        const float expectedReduction = reference.limit (expected);
        EXPECT_TRUE (sameSamples (run (*limited, signal, chunk), expected));
        EXPECT_EQ (limited->limiterReduction.load(), expectedReduction);
    }
}

TEST (LimiterStage, NonFiniteChainOutputEntersTheEngineAsSilence)
{
    // +24 dB of input gain takes a huge but finite host sample past the float range inside the chain.
    auto signal = noise (2, 3 * blockSize, 0.9f, 5);
    signal.setSample (0, blockSize + 40, 3.0e38f);

    auto limited = fullChain();
    auto unlimited = fullChain();
    for (auto* processor : { limited.get(), unlimited.get() })
        setParameter (*processor, "in", 24.0f);
    setLimiter (*limited, true);
    ReferenceEngine reference (2, -200, 100);

    bool sawNonFinite = false;
    for (int chunk = 0; chunk < 3; ++chunk)
    {
        SCOPED_TRACE (chunk);
        auto expected = run (*unlimited, signal, chunk);
        for (int i = 0; i < blockSize; ++i)
            sawNonFinite |= ! std::isfinite (expected.getSample (0, i));

        const float expectedReduction = reference.limit (expected);
        EXPECT_TRUE (sameSamples (run (*limited, signal, chunk), expected));
        EXPECT_EQ (limited->limiterReduction.load(), expectedReduction);
    }
    EXPECT_TRUE (sawNonFinite);
}

TEST (LimiterStage, AnEmptyChunkWithTheSwitchOnReportsNoReduction)
{
    auto limited = fullChain();
    setLimiter (*limited, true);
    auto loud = noise (2, blockSize, 2.5f);
    process (*limited, loud);
    ASSERT_GT (limited->limiterReduction.load(), 0.0f);

    juce::AudioBuffer<float> empty (2, 0);
    CorvelleTestAccess::processChain (*limited, empty);
    EXPECT_EQ (limited->limiterReduction.load(), 0.0f);
}

TEST (LimiterStage, ASingleSectionEditionNeverTouchesTheEngine)
{
    const veldra::Processor untouched;

    for (int edition = 0; edition < 5; ++edition)
    {
        SCOPED_TRACE (edition);
        Corvelle processor (edition);
        prepare (processor, 2, rate, blockSize);
        setParameter (processor, tavrinSections[edition].amountId, 1.0f);
        auto loud = noise (2, 4 * blockSize, 2.5f);
        process (processor, loud);

        const auto& engine = CorvelleTestAccess::engine (processor);
        EXPECT_EQ (processor.limiterReduction.load(), 0.0f);
        EXPECT_EQ (CorvelleTestAccess::limiterChannels (processor), 0u);
        EXPECT_EQ (CorvelleTestAccess::interleavedSize (processor), 0u);
        EXPECT_EQ (engine.minimumGain, 1.0f);
        // Preparing or running the engine would have derived its coefficients.
        const auto& coefficients = engine.currentCoefficients();
        EXPECT_EQ (coefficients.mainThreshold, 0.0);
        EXPECT_EQ (coefficients.makeupHalf, 0.0);
        EXPECT_EQ (coefficients.ceiling, 0.0f);
        for (auto parameter : { veldra::Parameter::Threshold, veldra::Parameter::Reconstruction, veldra::Parameter::DitherBypass })
            EXPECT_EQ (engine.raw (parameter), untouched.raw (parameter));
    }
}

TEST (LimiterStage, StandsAsideWhileTheEngineRefusesTheHostRate)
{
    for (const double refusedRate : { 4000.0, 705600.0 })
    {
        SCOPED_TRACE (refusedRate);
        const auto signal = noise (2, 3 * blockSize, 2.5f, 7);

        // Refused from the start, and refused after an accepted preparation.
        for (const bool preparedBefore : { false, true })
        {
            SCOPED_TRACE (preparedBefore);
            auto limited = std::make_unique<Corvelle> (-1);
            if (preparedBefore)
                prepare (*limited, 2, rate, blockSize);
            EXPECT_NO_THROW (prepare (*limited, 2, refusedRate, blockSize));
            auto unlimited = fullChain (refusedRate);
            setLimiter (*limited, true);

            for (int chunk = 0; chunk < 3; ++chunk)
            {
                SCOPED_TRACE (chunk);
                EXPECT_TRUE (sameSamples (run (*limited, signal, chunk), run (*unlimited, signal, chunk)));
                EXPECT_EQ (limited->limiterReduction.load(), 0.0f);
            }

            // A preparation the engine accepts brings the limiter back.
            prepare (*limited, 2, rate, blockSize);
            run (*limited, signal, 0);
            EXPECT_GT (limited->limiterReduction.load(), 0.0f);
        }
    }
}
