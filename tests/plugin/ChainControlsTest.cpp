/*
 * Checks the values that ChainControls::fromSmoothed derives from its seven arguments, and
 * dBtoGain's conversion. Table rows reach fields through pointers to members and compare them with
 * reference figures at half and full amounts, with exact single-precision end points, and with
 * decibel figures turned into gains. The last test pins dBtoGain's floor at -100 dB.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "plugin/ChainControls.h"

TEST (ChainControls, DerivedValuesMatchTheirReferenceFiguresAtHalfAndFullAmounts)
{
    struct Row
    {
        const char* name;
        // A pointer to a float member, so one loop can read any field of either result through .*.
        float ChainControls::*field;
        float atHalf;
        float atFull;
    };
    const Row rows[] = {
        { "Ah", &ChainControls::Ah, 0.285714f, 1.0f },
        { "gOut", &ChainControls::gOut, 0.900830f, 0.875992f },
        { "gDen", &ChainControls::gDen, 0.931108f, 0.651628f },
        { "bLow", &ChainControls::bLow, 0.425f, 0.48f },
        { "bCut", &ChainControls::bCut, 0.55f, 0.5f },
        { "D15", &ChainControls::D15, 0.353553f, 1.0f },
        { "Dm", &ChainControls::Dm, 1.0f, 1.0f },
        { "Dt", &ChainControls::Dt, 1.0f, 0.2f },
        { "dDrive", &ChainControls::dDrive, 0.594875f, 1.042176f },
        { "dMix", &ChainControls::dMix, 0.247487f, 0.7f },
        { "dLift", &ChainControls::dLift, 0.155563f, 0.44f },
        { "tDrive", &ChainControls::tDrive, 1.425f, 1.85f },
        { "tGain", &ChainControls::tGain, 1.305f, 1.54f },
        { "tDry", &ChainControls::tDry, 0.5f, 0.0f },
        { "Sh", &ChainControls::Sh, 0.2f, 0.7f },
        { "sDry", &ChainControls::sDry, 0.92f, 0.92f },
        { "sSat", &ChainControls::sSat, 0.5145f, 0.954f },
        { "sMix", &ChainControls::sMix, 0.153f, 0.213f },
        { "Am", &ChainControls::Am, 0.714286f, 1.0f },
        { "Al", &ChainControls::Al, 0.778113f, 0.58f },
        { "aTr", &ChainControls::aTr, 0.900151f, 0.811f },
        { "aHot", &ChainControls::aHot, 0.099849f, 0.189f },
        { "aPush5", &ChainControls::aPush5, 0.625f, 5.0f },
        { "aPush22", &ChainControls::aPush22, 0.275f, 2.2f },
        { "aSust", &ChainControls::aSust, 0.232143f, 0.65f },
        { "aLift", &ChainControls::aLift, 0.178571f, 0.0f },
        { "aSoft", &ChainControls::aSoft, 0.062670f, 0.82f },
    };

    // The first and last arguments stay at 0 and the five between them are set to 0.5, then to 1.
    const auto half = ChainControls::fromSmoothed (0.0f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.0f);
    const auto full = ChainControls::fromSmoothed (0.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 0.0f);

    // The figures are given to six decimals.
    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.name);
        EXPECT_NEAR (half.*row.field, row.atHalf, 1.0e-6f);
        EXPECT_NEAR (full.*row.field, row.atFull, 1.0e-6f);
    }
}

TEST (ChainControls, ClampedFactorsTakeTheSinglePrecisionValueOfTheirEndPoint)
{
    const auto full = ChainControls::fromSmoothed (0.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 0.0f);
    // Exact comparisons: 1.0f - 0.8f is 0.19999999f in float, and the field must be that value,
    // not the nearest float to 0.2.
    EXPECT_EQ (full.Dt, 1.0f - 0.8f);
    EXPECT_EQ (full.Dt, 0.19999999f);
    EXPECT_EQ (full.Al, 1.0f - 0.42f);
    EXPECT_EQ (full.Al, 0.58000004f);
}

TEST (ChainControls, GainsFollowTheirDecibelFigures)
{
    struct Case
    {
        const char* label;
        float I, D, A, O;
        float ChainControls::*field;
        double expectedDb;
    };
    // Each case moves one or two arguments away from zero and reads one gain. Attack at 1 with
    // output at -6 dB expects -1.15 - 6 = -7.15 dB, so the output gain adds to Attack's in
    // decibels.
    const Case cases[] = {
        { "input at -24 dB", -24.0f, 0.0f, 0.0f, 0.0f, &ChainControls::gIn, -24.0 },
        { "input at +24 dB", 24.0f, 0.0f, 0.0f, 0.0f, &ChainControls::gIn, 24.0 },
        { "Duzedoz at 0.4 leaves the level", 0.0f, 0.4f, 0.0f, 0.0f, &ChainControls::gDen, 0.0 },
        { "Duzedoz at 1 lowers it 3.72 dB", 0.0f, 1.0f, 0.0f, 0.0f, &ChainControls::gDen, -3.72 },
        { "Attack at 0.4", 0.0f, 0.0f, 0.4f, 0.0f, &ChainControls::gOut, -1.08 },
        { "Attack at 0.75", 0.0f, 0.0f, 0.75f, 0.0f, &ChainControls::gOut, -0.475 },
        { "Attack at 1", 0.0f, 0.0f, 1.0f, 0.0f, &ChainControls::gOut, -1.15 },
        { "Attack at 1 with output at -6 dB", 0.0f, 0.0f, 1.0f, -6.0f, &ChainControls::gOut, -7.15 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.label);
        const auto controls = ChainControls::fromSmoothed (c.I, 0.0f, c.D, 0.0f, 0.0f, c.A, c.O);
        // Gain is 10^(dB/20): -3.72 dB gives about 0.6516, the figure gDen reaches at full.
        EXPECT_NEAR (controls.*c.field, std::pow (10.0, c.expectedDb / 20.0), 2.0e-6);
    }

    EXPECT_NEAR (ChainControls::fromSmoothed (-24.0f, 0, 0, 0, 0, 0, 0).gIn, 0.0631f, 0.00005f);
}

TEST (ChainControls, DecibelsAtOrBelowMinusHundredGiveExactSilence)
{
    // At -100 dB and below, and for minus infinity and NaN, the gain is exactly zero, while -99.99
    // dB still gives about 1.00115e-5, so the cut is a step, not a fade.
    EXPECT_EQ (dBtoGain (-100.0f), 0.0f);
    EXPECT_EQ (dBtoGain (-140.0f), 0.0f);
    EXPECT_EQ (dBtoGain (-std::numeric_limits<float>::infinity()), 0.0f);
    EXPECT_EQ (dBtoGain (std::nanf ("")), 0.0f);
    EXPECT_NEAR (dBtoGain (-99.99f), 1.00115e-5f, 1.0e-9f);
    EXPECT_EQ (dBtoGain (0.0f), 1.0f);
}
