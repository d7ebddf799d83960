#pragma once

#include "dsp/Processor.h"
#include "tests/engine/TestSignals.h"

#include <gtest/gtest.h>

#include <vector>

namespace veldra::testing
{

/**
 * Two stereo processors prepared alike (48 kHz, threshold -12 dB, fastest rise) that have limited one loud block:
 * whatever is done to the tested one only must show, or must not show, in the blocks that follow.
 */
class ProcessorPair : public ::testing::Test
{
protected:
    static constexpr std::size_t frames = 256;

    veldra::Processor tested;
    veldra::Processor control;

    void SetUp() override
    {
        for (veldra::Processor* processor : { &tested, &control })
        {
            processor->prepare(48000.0, 2, frames);
            processor->setRaw(veldra::Parameter::Threshold, -1200);
            processor->setRaw(veldra::Parameter::Release, 1); // fast rise, so the envelopes matter within a block
        }
        runBoth(1);
    }

    void runBoth(unsigned seed)
    {
        std::vector<float> a = noiseBlock(frames, 2, 1.5f, seed);
        std::vector<float> b = a;
        tested.process(a.data(), frames);
        control.process(b.data(), frames);
        ASSERT_EQ(a, b);
    }

    /** Processes the same block with both and reports whether they answered alike. */
    bool answerAlike(unsigned seed)
    {
        std::vector<float> a = noiseBlock(frames, 2, 1.5f, seed);
        std::vector<float> b = a;
        tested.process(a.data(), frames);
        control.process(b.data(), frames);
        return a == b;
    }
};

} // namespace veldra::testing
