#include <cstring>
#include <limits>

#include "CorvelleTestSupport.h"

// While no smoother ramps the chain derives its controls once per piece and runs each channel
// in a loop made for the sections that are on; while any ramps it goes sample by sample. The
// per-sample path is the reference: with the steady path allowed, every output bit, every bit of
// the section state and every reduction figure must stay as the per-sample path alone gives them.
namespace
{
/** A parameter change at the start of a host block. */
struct Change
{
    int block;
    const char* id;
    float value;
};

struct Scenario
{
    const char* label;
    int editionIndex;
    int channels;
    double sampleRate;
    int preparedBlock;
    int hostBlock;
    int numBlocks;
    std::vector<ParameterSetting> initial;  // set before preparation, so the smoothers start there
    std::vector<Change> changes;
    bool faultyInput = false;
};

/** Noise in quiet, loud and middling stretches, so that Attack's envelopes and gates all move. */
juce::AudioBuffer<float> burstyNoise (int channels, int samples, bool faulty)
{
    auto signal = noise (channels, samples, 1.0f, 7);
    const float levels[] = { 0.02f, 0.9f, 0.45f };
    for (int c = 0; c < channels; ++c)
        for (int i = 0; i < samples; ++i)
            signal.setSample (c, i, signal.getSample (c, i) * levels[(i / 700) % 3]);

    if (faulty)
    {
        // Silenced on the way in, or (the huge one, with input gain) overflowing inside the chain.
        const float faults[] = { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                                 -std::numeric_limits<float>::infinity(), 3.0e38f };
        for (int k = 0; k < 4; ++k)
            signal.setSample (k % channels, 900 + 1300 * k, faults[k]);
    }
    return signal;
}

/** What one pass over a scenario leaves behind. */
struct Outcome
{
    juce::AudioBuffer<float> output;
    std::vector<float> sectionState;
    std::vector<float> reductions;  // after every host block
    int blocksStartingSteady = 0;
};

bool anyRamp (const Corvelle& processor)
{
    for (int slot = 0; slot < 7; ++slot)
        if (CorvelleTestAccess::isRamping (processor, slot))
            return true;
    return false;
}

Outcome runScenario (const Scenario& s, bool steadyPathAllowed)
{
    Corvelle processor (s.editionIndex);
    for (const auto& setting : s.initial)
        setParameter (processor, setting.id, setting.value);
    prepare (processor, s.channels, s.sampleRate, s.preparedBlock);
    if (! steadyPathAllowed)
        CorvelleTestAccess::usePerSamplePathOnly (processor);

    const auto signal = burstyNoise (s.channels, s.numBlocks * s.hostBlock, s.faultyInput);
    Outcome outcome { juce::AudioBuffer<float> (s.channels, signal.getNumSamples()), {}, {}, 0 };

    for (int block = 0; block < s.numBlocks; ++block)
    {
        for (const auto& change : s.changes)
            if (change.block == block)
                setParameter (processor, change.id, change.value);

        if (! anyRamp (processor))
            ++outcome.blocksStartingSteady;

        auto piece = slice (signal, block * s.hostBlock, s.hostBlock);
        process (processor, piece);
        for (int c = 0; c < s.channels; ++c)
            outcome.output.copyFrom (c, block * s.hostBlock, piece, c, 0, s.hostBlock);
        outcome.reductions.push_back (processor.limiterReduction.load());
    }

    outcome.sectionState = CorvelleTestAccess::sectionState (processor);
    return outcome;
}

bool sameBits (float a, float b)
{
    return std::memcmp (&a, &b, sizeof (float)) == 0;
}

::testing::AssertionResult sameBits (const std::vector<float>& a, const std::vector<float>& b)
{
    if (a.size() != b.size())
        return ::testing::AssertionFailure() << "sizes differ";
    for (size_t i = 0; i < a.size(); ++i)
        if (! sameBits (a[i], b[i]))
            return ::testing::AssertionFailure() << "entry " << i << ": " << a[i] << " vs " << b[i];
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult sameBits (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
{
    for (int c = 0; c < a.getNumChannels(); ++c)
        for (int i = 0; i < a.getNumSamples(); ++i)
            if (! sameBits (a.getSample (c, i), b.getSample (c, i)))
                return ::testing::AssertionFailure() << "channel " << c << " sample " << i << ": "
                                                     << a.getSample (c, i) << " vs " << b.getSample (c, i);
    return ::testing::AssertionSuccess();
}

void expectSameAsPerSamplePath (const Scenario& s)
{
    const auto steady = runScenario (s, true);
    const auto reference = runScenario (s, false);

    // Otherwise the comparison would prove nothing.
    ASSERT_GT (steady.blocksStartingSteady, 0);

    EXPECT_TRUE (sameBits (steady.output, reference.output));
    EXPECT_TRUE (sameBits (steady.sectionState, reference.sectionState));
    EXPECT_TRUE (sameBits (steady.reductions, reference.reductions));
}

std::vector<ParameterSetting> everySectionAt (float amount)
{
    return { { "weight", amount }, { "ignite", amount }, { "heat", amount }, { "air", amount }, { "punch", amount } };
}
} // namespace

TEST (ChainEquivalence, SteadyPiecesGiveThePerSamplePathsBits)
{
    // 25 ms ramps never line up with these blocks, so most ramps end inside a chunk.
    const Scenario scenarios[] = {
        { "Duzedoz edition at 1 throughout", 4, 2, 48000.0, 512, 512, 20, { { "ignite", 1.0f } }, {} },
        { "Duzedoz edition moved, switched off and on again", 4, 2, 44100.0, 512, 300, 48, { { "ignite", 0.6f } },
          { { 5, "ignite", 1.0f }, { 15, "density_enabled", 0.0f }, { 25, "density_enabled", 1.0f }, { 35, "ignite", 0.42f } } },
        { "Duzedoz edition in mono, host blocks longer than the prepared size", 4, 1, 96000.0, 37, 100, 60,
          { { "ignite", 0.45f } }, { { 10, "ignite", 0.9f } } },
        { "Body edition", 0, 2, 48000.0, 256, 256, 24, { { "weight", 0.8f } }, { { 8, "weight", 0.3f } } },
        { "Tape edition", 1, 2, 48000.0, 256, 256, 24, { { "heat", 1.0f } }, { { 8, "tape_enabled", 0.0f } } },
        { "Sheen edition", 2, 1, 44100.0, 256, 256, 24, { { "air", 0.7f } }, { { 8, "air", 0.2f } } },
        { "Attack edition", 3, 2, 48000.0, 512, 512, 24, { { "punch", 1.0f } }, { { 8, "punch", 0.5f } } },
        { "full chain at 1 with the limiter", -1, 2, 48000.0, 512, 512, 20,
          { { "weight", 1.0f }, { "ignite", 1.0f }, { "heat", 1.0f }, { "air", 1.0f }, { "punch", 1.0f },
            { "limiter_enabled", 1.0f }, { "limiter_threshold", -6.0f } },
          { { 10, "limiter_threshold", -12.0f } } },
        { "full chain in mono with gains, sections switched off and on", -1, 1, 22050.0, 256, 1000, 20,
          [] { auto s = everySectionAt (0.5f); s.push_back ({ "in", -6.0f }); s.push_back ({ "out", 4.0f }); return s; }(),
          { { 3, "body_enabled", 0.0f }, { 3, "sheen_enabled", 0.0f }, { 8, "body_enabled", 1.0f }, { 10, "in", 6.0f },
            { 14, "sheen_enabled", 1.0f }, { 14, "attack_enabled", 0.0f } } },
        { "full chain with non-finite and overflowing input", -1, 2, 48000.0, 256, 256, 24,
          [] { auto s = everySectionAt (0.7f); s.push_back ({ "in", 24.0f }); s.push_back ({ "limiter_enabled", 1.0f }); return s; }(),
          {}, true },
        { "full chain one sample per chunk", -1, 2, 48000.0, 0, 64, 60, everySectionAt (0.3f), { { 20, "punch", 0.9f } } },
        { "full chain automated every block, then still", -1, 2, 192000.0, 128, 128, 120, everySectionAt (0.6f),
          { { 0, "weight", 0.1f }, { 1, "weight", 0.2f }, { 2, "heat", 0.9f }, { 3, "out", -3.0f }, { 4, "ignite", 0.3f },
            { 5, "air", 0.0f }, { 6, "punch", 0.25f }, { 7, "in", 3.0f } } },
    };

    for (const auto& s : scenarios)
    {
        SCOPED_TRACE (s.label);
        expectSameAsPerSamplePath (s);
    }
}

TEST (ChainEquivalence, EveryCombinationOfRunningSectionsGivesThePerSamplePathsBits)
{
    struct Section
    {
        const char* amountId;
        const char* enableId;
        float amount;
    };
    // Amounts that reach into the middle parts of each section's controls.
    const Section sections[] = { { "weight", "body_enabled", 0.9f }, { "ignite", "density_enabled", 0.55f },
                                 { "heat", "tape_enabled", 0.35f }, { "air", "sheen_enabled", 0.8f },
                                 { "punch", "attack_enabled", 0.65f } };

    for (int running = 0; running < 32; ++running)
    {
        SCOPED_TRACE (running);
        Scenario s { "", -1, 2, 48000.0, 512, 512, 12, {}, {} };
        for (int k = 0; k < 5; ++k)
        {
            const bool on = (running >> k & 1) != 0;
            s.initial.push_back ({ sections[k].amountId, sections[k].amount });
            s.initial.push_back ({ sections[k].enableId, on ? 1.0f : 0.0f });
            // Half-way every section changes over, so each fades in or out and the others come to rest.
            s.changes.push_back ({ 6, sections[k].enableId, on ? 0.0f : 1.0f });
        }
        expectSameAsPerSamplePath (s);
    }
}
