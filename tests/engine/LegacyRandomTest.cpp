#include "dsp/LegacyRandom.h"

#include <gtest/gtest.h>

namespace
{

// The legacy sequence after seeding, each value the exact float it must be.
const double firstValues[] = { -0.562636137008667,   -0.9785465598106384, -0.6574706435203552,
                               -0.052581269294023514, -0.4269961416721344, 0.48831120133399963 };

} // namespace

TEST(LegacyRandom, DrawsTheLegacySequenceAfterSeeding)
{
    veldra::LegacyRandom random;
    for (const double expected : firstValues)
    {
        SCOPED_TRACE(expected);
        EXPECT_EQ(static_cast<double>(random.next()), expected);
    }
}

TEST(LegacyRandom, ResetRestartsTheSameSequence)
{
    veldra::LegacyRandom random;
    for (int i = 0; i < 1000; ++i)
        random.next();

    random.reset();
    for (const double expected : firstValues)
    {
        SCOPED_TRACE(expected);
        EXPECT_EQ(static_cast<double>(random.next()), expected);
    }
}

TEST(LegacyRandom, StaysWithinFullScaleOverALongRun)
{
    veldra::LegacyRandom random;
    float lowest = 0.0f;
    float highest = 0.0f;
    for (int i = 0; i < 1000000; ++i)
    {
        const float value = random.next();
        lowest = value < lowest ? value : lowest;
        highest = value > highest ? value : highest;
    }
    EXPECT_GE(lowest, -1.0f);
    EXPECT_LE(highest, 1.0f);
    // Both signs of the full range are reached, not one half of it.
    EXPECT_LT(lowest, -0.999f);
    EXPECT_GT(highest, 0.999f);
}
