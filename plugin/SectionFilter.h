#pragma once

#include <array>

#include <juce_dsp/juce_dsp.h>

/** A second-order filter of the section chain: juce::dsp::IIR::Filter<float> on the same
    designed coefficients, with its state where the chain can reach it, so that a steady run of
    samples keeps coefficients and state in locals instead of fetching them for every sample.

    The arithmetic is that of JUCE 7.0.5's IIR::Filter::processSample for order 2, operation for
    operation in the same order, so the output is JUCE's to the bit.
*/
class SectionFilter
{
public:
    /** Designed by juce::dsp::IIR::Coefficients: b0 b1 b2 a1 a2, normalised; second order only. */
    juce::dsp::IIR::Coefficients<float>::Ptr coefficients;

    /** Clears the state. */
    void reset() noexcept { state = {}; }

    /** The coefficients and the state of a run of samples, copied out by beginRun. */
    struct Run
    {
        float b0, b1, b2, a1, a2;
        float s1, s2;

        /** One sample in, one out; advances the run's own copy of the state. */
        float processSample (float sample) noexcept
        {
            const float output = (b0 * sample) + s1;
            s1 = (b1 * sample) - (a1 * output) + s2;
            s2 = (b2 * sample) - (a2 * output);
            return output;
        }
    };

    /** Starts a run from the present coefficients and state. Prepared filters only. */
    Run beginRun() const noexcept
    {
        jassert (coefficients != nullptr && coefficients->coefficients.size() == 5);
        const float* c = coefficients->getRawCoefficients();
        return { c[0], c[1], c[2], c[3], c[4], state[0], state[1] };
    }

    /** Keeps the state that a run has reached. */
    void endRun (const Run& run) noexcept { state = { run.s1, run.s2 }; }

    /** One sample in, one out, as a run of one. */
    float processSample (float sample) noexcept
    {
        auto run = beginRun();
        const float output = run.processSample (sample);
        endRun (run);
        return output;
    }

private:
    std::array<float, 2> state {};
};
