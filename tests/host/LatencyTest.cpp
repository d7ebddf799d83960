/*
 * Loads each edition, prepares it at three sample rates with one block size, and checks that the
 * latency it reports equals the reference oversampler's latency for that block size, which must be
 * positive.
 */
#include <gtest/gtest.h>

#include "HostedPlugin.h"
#include "ReferenceOversampler.h"
#include "TestBundles.h"

TEST (HostLatency, EachEditionReportsTheOversamplerLatencyAtEveryRate)
{
    constexpr int blockSize = 512;
    const auto expected = referenceOversampler::latency (blockSize);
    ASSERT_GT (expected, 0);

    for (const auto& bundle : { testBundles::duzedoz, testBundles::master })
    {
        HostedPlugin plugin (bundle);

        for (const auto rate : { 44100.0, 48000.0, 96000.0 })
        {
            SCOPED_TRACE (plugin.description().name + " at " + juce::String (rate) + " Hz");
            plugin.prepare (rate, blockSize);
            EXPECT_EQ (plugin.latencySamples(), expected);
        }
    }
}
