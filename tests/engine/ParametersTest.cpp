/*
 * Tests the conversions between integer parameter values and normalized float positions.
 * toNormalized clamps a value and returns the position as a float widened to double, and
 * fromNormalized truncates a position back to an integer value, snapping values very close to the
 * top to the maximum. The round trip can therefore lose a step, and the tests fix which error is
 * reported first when both the ID and the value are bad.
 */
#include "dsp/Parameters.h"
#include "tests/engine/Expectations.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

using veldra::Parameter;
using veldra::testing::throwsExactly;

namespace
{

// These two casts name no valid parameter; every conversion given them must throw out_of_range.
const auto invalidId = static_cast<Parameter>(10);
const auto farInvalidId = static_cast<Parameter>(12);

struct NormalizedCase
{
    Parameter parameter;
    int value;
    double normalized;
};

struct RawCase
{
    Parameter parameter;
    double normalized;
    int value;
};

} // namespace

TEST(ParameterConversions, RawToNormalizedGivesFloatPositions)
{
    // Each expected position is a float widened to double, for instance 7 becoming the float
    // nearest to 7/11, 0.63636362…, so EXPECT_EQ needs these exact digits.
    const NormalizedCase cases[] = {
        { Parameter::Threshold, -200, 0.9333333373069763 },
        { Parameter::Release, 0, 0.0 }, // clamped to 1 first
        { Parameter::Release, 100000, 1.0 },
        { Parameter::Release, 100, 0.09954637289047241 },
        { Parameter::AuxSelector, 7, 0.6363636255264282 },
        { Parameter::Ceiling, -150, static_cast<double>(0.95f) },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "parameter " << static_cast<int>(c.parameter) << " value " << c.value);
        EXPECT_EQ(veldra::toNormalized(c.parameter, c.value), c.normalized);
    }
}

TEST(ParameterConversions, NormalizedToRawTruncatesAndSnapsTheTop)
{
    // Release is not linear: a position of 0.25 gives 463 and a position of 0.5 gives 3066, far
    // below half of 100000.
    const RawCase cases[] = {
        { Parameter::Release, 0.5, 3066 },
        { Parameter::Release, 0.25, 463 },
        { Parameter::Release, 0.0, 1 },
        { Parameter::Release, 1.0, 100000 },
        { Parameter::Release, 0.9999999, 100000 }, // through the snap
        { Parameter::Release, 0.9999995, 99999 },
        { Parameter::Threshold, 0.5, -1500 },
        { Parameter::AuxSelector, 0.5, 5 },
        { Parameter::AuxSelector, 7.5, 11 },
        { Parameter::AuxSelector, -3.0, 0 },
        { Parameter::AuxSelector, -0.0, 0 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "parameter " << static_cast<int>(c.parameter) << " position "
                                        << c.normalized);
        EXPECT_EQ(veldra::fromNormalized(c.parameter, c.normalized), c.value);
    }
}

TEST(ParameterConversions, ThereAndBackCanLandOneStepLow)
{
    struct RoundTrip
    {
        Parameter parameter;
        int value;
        int back;
    };
    // The float position falls just below the exact ratio, so truncation drops a step: 0.63636362
    // × 11 = 6.99999988, which becomes 6, while Threshold −200 survives intact.
    const RoundTrip cases[] = {
        { Parameter::Release, 100, 99 },
        { Parameter::AuxSelector, 7, 6 },
        { Parameter::Ceiling, -150, -151 },
        { Parameter::Threshold, -200, -200 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "parameter " << static_cast<int>(c.parameter) << " value " << c.value);
        EXPECT_EQ(veldra::fromNormalized(c.parameter, veldra::toNormalized(c.parameter, c.value)), c.back);
    }
}

TEST(ParameterConversions, NonFiniteValueIsReportedBeforeTheId)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();

    // NaN with a bad ID still reports the value, so the finiteness check comes before the ID
    // check.
    EXPECT_TRUE(throwsExactly<std::invalid_argument>([&] { veldra::fromNormalized(farInvalidId, nan); },
                                                     "nonfinite normalized value"));
    EXPECT_TRUE(throwsExactly<std::out_of_range>([&] { veldra::fromNormalized(farInvalidId, 0.5); }, "parameter ID"));
    // Infinities are rejected outright rather than clamped to an end of the range.
    EXPECT_TRUE(throwsExactly<std::invalid_argument>([&] { veldra::fromNormalized(Parameter::Release, infinity); },
                                                     "nonfinite normalized value"));
    EXPECT_TRUE(throwsExactly<std::invalid_argument>([&] { veldra::fromNormalized(Parameter::Release, -infinity); },
                                                     "nonfinite normalized value"));
}

TEST(ParameterConversions, InvalidIdThrowsWhateverTheValue)
{
    for (const int value : { -100000, -200, 0, 7, 100000 })
    {
        SCOPED_TRACE(value);
        // The ID is refused for every value, including values far outside any parameter's range,
        // so no clamping happens before the check.
        EXPECT_TRUE(throwsExactly<std::out_of_range>([&] { veldra::toNormalized(invalidId, value); }, "parameter ID"));
    }
}
