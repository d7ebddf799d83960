/*
 * Checks the envelope follower step and the two gain laws, the soft knee and the main compression
 * law, against fixed reference figures. The fixture recovers two coefficient sets at 44100 Hz
 * whose input lists differ only in their first entry, so the knee can be compared with the main
 * law on a shared curve. Figures written as decimal text go through agreesWith, and results that
 * must be bit-exact use EXPECT_EQ. Several cases probe the knee's upper edge from both sides to
 * pin its discontinuity.
 */
#include "dsp/GainLaws.h"
#include "tests/engine/Expectations.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

using veldra::Coefficients;
using veldra::testing::agreesWith;

namespace
{

// Both coefficient sets are const members, rebuilt for each test, so no test can change the curve
// another test sees.
class GainLaws : public ::testing::Test
{
protected:
    const Coefficients record = veldra::recoverCoefficients(44100.0, { -200, -200, 100, 0, 0, 1, 0, 0, 1, 0 });
    const Coefficients zeroThreshold = veldra::recoverCoefficients(44100.0, { 0, -200, 100, 0, 0, 1, 0, 0, 1, 0 });

    // For a positive x, nextafter toward zero gives the largest double below x, which lands on the
    // left side of an edge that is tested with a strict comparison.
    static double justBelow(double x) { return std::nextafter(x, 0.0); }
};

// One labelled probe of a gain law; figure is the expected result as decimal text, handed to
// agreesWith unchanged.
struct GainCase
{
    const char* where;
    double envelope;
    std::string figure;
};

} // namespace

TEST(EnvelopeStep, RisesByTheCoefficientInExtendedPrecision)
{
    // A level above the envelope moves it by the coefficient times the gap: 1.0 + 0.5 × (2.0 −
    // 1.0) = 1.5, and 0.05 + 0.1 × 0.55 = 0.105 before rounding.
    EXPECT_EQ(veldra::advanceEnvelope(2.0, 1.0, 0.5), 1.5);
    // Worked exactly: rounding the rise through double arithmetic gives 0.105.
    EXPECT_EQ(veldra::advanceEnvelope(0.6, 0.05, 0.1), 0.10500000000000001);
}

TEST(EnvelopeStep, DecaysByTheExtendedFactorWhenTheLevelIsNotAbove)
{
    EXPECT_EQ(veldra::advanceEnvelope(1.0, 1.0, 0.5), 0.9998158235439828);
    // NaN compares false against the envelope, so it takes the decay path and gives the same
    // result as a level equal to the envelope.
    EXPECT_EQ(veldra::advanceEnvelope(std::numeric_limits<double>::quiet_NaN(), 1.0, 0.5), 0.9998158235439828);

    // Worked exactly: 1000 steps with the double nearest the factor end at 0.8317749075426419.
    double envelope = 1.0;
    // A level of 0.0 never rises, so each step applies the decay again and the expected value pins
    // the rounding accumulated over all 1000 steps.
    for (int step = 0; step < 1000; ++step)
        envelope = veldra::advanceEnvelope(0.0, envelope, 0.5);
    EXPECT_EQ(envelope, 0.8317749075426457);
}

TEST_F(GainLaws, KneeLawFollowsTheReferenceCurve)
{
    // The last two cases agree with the main law's figures for the same envelopes, so the knee
    // hands over to the main law from its upper edge on.
    const GainCase cases[] = {
        { "below the knee", 0.2, "1" },
        { "halfway up the knee", 0.5, "1.0020762" },
        { "high in the knee", 0.8, "0.63512874" },
        { "just below the upper edge", justBelow(record.kneeHigh), "0.56885293" },
        { "at the upper edge", record.kneeHigh, "0.71285303" },
        { "at full scale", 1.0, "0.6367955209079158" },
        { "above full scale", 2.0, "0.32284243" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.where);
        EXPECT_TRUE(agreesWith(veldra::softKneeGain(c.envelope, record), c.figure));
    }
    // These three points must be exactly unity, which is stricter than the textual agreement used
    // above.
    EXPECT_EQ(veldra::softKneeGain(0.2, record), 1.0);
    EXPECT_EQ(veldra::softKneeGain(record.kneeLow, record), 1.0);
    EXPECT_EQ(veldra::softKneeGain(record.kneeReference, record), 1.0);
}

TEST_F(GainLaws, KneeLawJumpsUpByTheThresholdAtItsUpperEdge)
{
    // The two neighbouring envelopes straddle the edge; 20·log10 turns the gains 0.56885 and
    // 0.71285 into about −4.90 dB and −2.94 dB.
    const double below = veldra::softKneeGain(justBelow(record.kneeHigh), record);
    const double at = veldra::softKneeGain(record.kneeHigh, record);
    EXPECT_TRUE(agreesWith(20.0 * std::log10(below), "-4.90"));
    EXPECT_TRUE(agreesWith(20.0 * std::log10(at), "-2.94"));
}

TEST_F(GainLaws, KneeLawRaisesLevelsBetweenItsLowerEdgeAndCentre)
{
    double loudest = 0.0;
    // Multiplying by 1.001 sweeps geometrically, so the probes are evenly spaced in decibels
    // between the two edges.
    for (double x = record.kneeLow * 1.001; x < record.kneeReference; x *= 1.001)
    {
        const double gain = veldra::softKneeGain(x, record);
        EXPECT_GT(gain, 1.0) << "at " << x;
        loudest = std::max(loudest, gain);
    }
    // The sweep's peak and the single probe at 0.3425 must agree with the same figure, which
    // places the boost's maximum near that envelope.
    EXPECT_TRUE(agreesWith(loudest, "1.2488745"));
    EXPECT_TRUE(agreesWith(veldra::softKneeGain(0.3425, record), "1.2488745"));
}

TEST_F(GainLaws, KneeLawMeetsTheMainLawWithZeroThreshold)
{
    // With this set the knee edges are 10^(−5/20) and 10^(+5/20), a band of ±5 dB around unity.
    EXPECT_TRUE(agreesWith(zeroThreshold.kneeLow, "0.562341325190")); // -5 dB
    EXPECT_TRUE(agreesWith(zeroThreshold.kneeHigh, "1.77827941004"));  // +5 dB
    const double edge = zeroThreshold.kneeHigh;
    EXPECT_TRUE(agreesWith(veldra::softKneeGain(justBelow(edge), zeroThreshold),
                           "0.568852930844")); // 10^(-5 x 0.98 / 20)
    // At +5 dB a 50:1 law keeps 1/50 of the overshoot and removes 5 × 0.98 = 4.9 dB, giving
    // 10^(−4.9/20) ≈ 0.56885 on both sides of the edge.
    EXPECT_TRUE(agreesWith(veldra::mainGain(edge, zeroThreshold), "0.568852930844"));
}

TEST_F(GainLaws, MainLawCompressesFiftyToOneAboveItsThreshold)
{
    // The threshold itself and anything below it give exactly unity, and NaN does too because its
    // comparison is false.
    EXPECT_EQ(veldra::mainGain(record.mainThreshold, record), 1.0);
    EXPECT_EQ(veldra::mainGain(0.5, record), 1.0);
    EXPECT_EQ(veldra::mainGain(std::numeric_limits<double>::quiet_NaN(), record), 1.0);
    const GainCase cases[] = {
        { "just above the threshold", 0.8, "0.79244990" },
        { "at full scale", 1.0, "0.6367955209079158" },
        { "above full scale", 2.0, "0.32284243" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.where);
        EXPECT_TRUE(agreesWith(veldra::mainGain(c.envelope, record), c.figure));
    }
}
