/*
 * Checks SectionFilter against juce::dsp::IIR::Filter with the same coefficients, demanding
 * identical bits for every output whether samples go through processSample one at a time or
 * through a run taken with beginRun and handed back with endRun. Each of three band designs is run
 * at four oversampled rates, with denormal flushing on and off.
 */
#include <cstring>
#include <limits>

#include "CorvelleTestSupport.h"
#include "plugin/SectionFilter.h"

namespace
{
using Coefficients = juce::dsp::IIR::Coefficients<float>;

/** Noise, then an impulse left to ring down into the denormal range, then a NaN. */
std::vector<float> probe()
{
    std::vector<float> samples;
    juce::Random random (11);
    for (int i = 0; i < 4000; ++i)
        samples.push_back (0.9f * (2.0f * random.nextFloat() - 1.0f));
    samples.push_back (1.0f);
    // 60000 zeros after the impulse let the ring-down decay into denormals; the NaN and the 0.5
    // after it check that outputs still match once a NaN has entered the filter.
    samples.resize (samples.size() + 60000, 0.0f);
    samples.push_back (std::numeric_limits<float>::quiet_NaN());
    samples.push_back (0.5f);
    return samples;
}
} // namespace

TEST (SectionFilter, GivesJuceFiltersBitsOneByOneAndInRuns)
{
    struct Design
    {
        const char* label;
        Coefficients::Ptr (*make) (double rate);
    };
    // The chain's three designs.
    const Design designs[] = {
        { "Body band-pass", [] (double rate) { return Coefficients::makeBandPass (rate, 410.0f, 1.35f); } },
        { "Sheen high-pass", [] (double rate) { return Coefficients::makeHighPass (rate, 5200.0f); } },
        { "Sheen band-pass", [] (double rate) { return Coefficients::makeBandPass (rate, 3300.0f, 0.85f); } },
    };
    const auto input = probe();

    for (const bool flushDenormals : { true, false })
    {
        SCOPED_TRACE (flushDenormals);
        // Held in a unique_ptr so that flushing is in force only for the true pass.
        std::unique_ptr<juce::ScopedNoDenormals> noDenormals;
        if (flushDenormals)
            noDenormals = std::make_unique<juce::ScopedNoDenormals>();

        for (const auto& design : designs)
        {
            for (const double rate : { 4 * 22050.0, 4 * 44100.0, 4 * 48000.0, 4 * 192000.0 })
            {
                SCOPED_TRACE (design.label);
                SCOPED_TRACE (rate);
                juce::dsp::IIR::Filter<float> reference;
                reference.coefficients = design.make (rate);
                reference.reset();
                SectionFilter filter;
                filter.coefficients = design.make (rate);
                filter.reset();

                // Alternately sample by sample and in runs of growing length.
                size_t i = 0;
                // length cycles 1, 2, …, 700 and back to 1; even lengths go through a run, odd
                // ones sample by sample.
                for (size_t length = 1; i < input.size(); length = length % 700 + 1)
                {
                    const bool asRun = length % 2 == 0;
                    auto run = filter.beginRun();
                    for (const size_t end = std::min (i + length, input.size()); i < end; ++i)
                    {
                        const float expected = reference.processSample (input[i]);
                        const float actual = asRun ? run.processSample (input[i]) : filter.processSample (input[i]);
                        // memcmp compares bit patterns, so NaN outputs match each other and +0
                        // differs from -0, which float equality would not give.
                        ASSERT_EQ (std::memcmp (&actual, &expected, sizeof (float)), 0) << "sample " << i;
                    }
                    if (asRun)
                        filter.endRun (run);
                }
            }
        }
    }
}
