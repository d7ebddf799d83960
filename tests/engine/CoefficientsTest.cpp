/*
 * Checks veldra::recoverCoefficients, which builds a Coefficients record from a sample rate and
 * one raw value per Parameter. Each expected value is a decimal figure, and agreesWith compares
 * the result to as many significant digits as that figure is written with. Fields are reached
 * through pointers to members, so a single table row names a field, says where to read it and
 * gives its figure. The tests cover whole records at two rates and for an extreme raw set, the
 * attack fields as Release grows, the accepted rate range with its exact error message, and rates
 * that differ only below float precision.
 */
#include "dsp/Coefficients.h"
#include "tests/engine/Expectations.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

using veldra::Coefficients;
using veldra::Parameter;
using veldra::testing::agreesWith;
using veldra::testing::throwsExactly;

namespace
{

using RawValues = std::array<int, veldra::parameterCount>;

// Indexed by Parameter. withRelease copies this set and changes only the Release slot.
const RawValues defaults { -200, -200, 100, 0, 0, 1, 0, 0, 1, 0 };
// Used only by the third set, whose table leaves out threshold and releaseComplement, so those two
// fields go unchecked for it.
const RawValues extremes { -3000, 0, 1, -600, -1200, 0, -100, 0, 0, 0 };

// One checked field: a name for the trace, the double member to read from a record, and the figure
// it must match.
struct Field
{
    const char* name;
    double Coefficients::*member;
    // Kept as text because agreesWith counts its significant digits. For example, "0.794328234724"
    // asks for agreement to 12 digits.
    std::string figure;
};

// One record to rebuild: the rate and raw values passed in, the fields to compare, and the exact
// float expected in ceiling.
struct CoefficientSet
{
    const char* name;
    double rate;
    RawValues raw;
    std::vector<Field> fields;
    float ceiling;
};

RawValues withRelease(int release)
{
    RawValues raw = defaults;
    raw[static_cast<std::size_t>(Parameter::Release)] = release;
    return raw;
}

// The default sets share every figure across rates except the two attack coefficients, which each
// rate passes in.
std::vector<Field> defaultFields(const std::string& kneeAttack, const std::string& mainAttack)
{
    return {
        { "inputGainLeft", &Coefficients::inputGainLeft, "1.00000000000" },
        { "inputGainRight", &Coefficients::inputGainRight, "1.00000000000" },
        { "threshold", &Coefficients::threshold, "0.794328234724" },
        { "mainThreshold", &Coefficients::mainThreshold, "0.630957344480" },
        { "kneeReference", &Coefficients::kneeReference, "0.501187233627" },
        { "kneeAttack", &Coefficients::kneeAttack, kneeAttack },
        { "mainAttack", &Coefficients::mainAttack, mainAttack },
        { "releaseComplement", &Coefficients::releaseComplement, "0.0001841764560172" },
        { "gainScale", &Coefficients::gainScale, "0.636795520908" },
        { "kneeLow", &Coefficients::kneeLow, "0.281838293126" },
        { "kneeHigh", &Coefficients::kneeHigh, "0.891250938134" },
        { "makeupHalf", &Coefficients::makeupHalf, "1.12201845430" },
    };
}

} // namespace

TEST(CoefficientRecovery, ReproducesTheReferenceRecords)
{
    const CoefficientSet sets[] = {
        { "defaults at 44100 Hz", 44100.0, defaults, defaultFields("1.2871851337e-09", "2.80985462526e-05"), 1.0f },
        { "defaults at 48000 Hz", 48000.0, defaults, defaultFields("1.1826013441e-09", "2.58167185885e-05"), 1.0f },
        { "extreme raw values at 44100 Hz",
          44100.0,
          extremes,
          {
              { "inputGainLeft", &Coefficients::inputGainLeft, "0.501187233627" },
              { "inputGainRight", &Coefficients::inputGainRight, "0.251188643151" },
              { "mainThreshold", &Coefficients::mainThreshold, "0.00100000000000" },
              { "kneeReference", &Coefficients::kneeReference, "3.16227766017e-05" },
              { "kneeAttack", &Coefficients::kneeAttack, "6.78482877415e-04" },
              { "mainAttack", &Coefficients::mainAttack, "7.48698540311e-04" },
              { "gainScale", &Coefficients::gainScale, "0.00114815362150" },
              { "kneeLow", &Coefficients::kneeLow, "1.77827941004e-05" },
              { "kneeHigh", &Coefficients::kneeHigh, "5.62341325190e-05" },
              { "makeupHalf", &Coefficients::makeupHalf, "5.30884444231" },
          },
          0.891250908f },
    };
    for (const auto& set : sets)
    {
        SCOPED_TRACE(set.name);
        const Coefficients record = veldra::recoverCoefficients(set.rate, set.raw);
        for (const auto& field : set.fields)
        {
            SCOPED_TRACE(field.name);
            // record.*field.member reads the member the row points at. The inner trace names that
            // field if its figure disagrees.
            EXPECT_TRUE(agreesWith(record.*field.member, field.figure));
        }
        // ceiling is a float and is compared bit for bit, not by digits.
        EXPECT_EQ(record.ceiling, set.ceiling);
    }
}

// At 44100 Hz the attack fields shrink as Release grows. Knee attack must still read 4.1e-21 at
// Release 300 and be exactly zero from 1000 on. Main attack must read 9.6e-20 at 1100 and be zero
// at 2000.
TEST(CoefficientRecovery, ExtendedPrecisionKeepsTinyRiseCoefficients)
{
    struct Case
    {
        int release;
        double Coefficients::*member;
        std::string figure; // empty: exactly 0
    };
    const Case cases[] = {
        { 1, &Coefficients::kneeAttack, "6.78482877415e-04" },
        { 1, &Coefficients::mainAttack, "7.48698540311e-04" },
        { 300, &Coefficients::kneeAttack, "4.1e-21" },    // 0 in double arithmetic
        { 1000, &Coefficients::kneeAttack, "" },
        { 1000, &Coefficients::mainAttack, "2.70e-18" },
        { 1100, &Coefficients::mainAttack, "9.6e-20" },   // 0 in double arithmetic
        { 2000, &Coefficients::kneeAttack, "" },
        { 2000, &Coefficients::mainAttack, "" },
    };
    for (const auto& c : cases)
    {
        // Only two members appear in the table, so any row that is not kneeAttack is labelled
        // main.
        const char* const stage = c.member == &Coefficients::kneeAttack ? " knee" : " main";
        SCOPED_TRACE(testing::Message() << "Release " << c.release << stage);
        // Each row rebuilds a whole record from the defaults with only Release changed, then reads
        // the one member under test.
        const double coefficient = veldra::recoverCoefficients(44100.0, withRelease(c.release)).*c.member;
        // An empty figure requires exactly 0.0, not agreement to some number of digits.
        if (c.figure.empty())
            EXPECT_EQ(coefficient, 0.0);
        else
            EXPECT_TRUE(agreesWith(coefficient, c.figure));
    }
}

// Both ends of the range are accepted. Values just outside, zero, a negative rate, NaN and both
// infinities must all throw std::invalid_argument with this exact message.
TEST(CoefficientRecovery, AcceptsOnlyFiniteRatesFrom8000To384000)
{
    for (const double rate : { 8000.0, 384000.0 })
    {
        SCOPED_TRACE(rate);
        EXPECT_NO_THROW(veldra::recoverCoefficients(rate, defaults));
    }
    const double refused[] = { 7999.999, 384000.01, 0.0, -44100.0, std::numeric_limits<double>::quiet_NaN(),
                               std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity() };
    for (const double rate : refused)
    {
        SCOPED_TRACE(rate);
        EXPECT_TRUE(throwsExactly<std::invalid_argument>([&] { veldra::recoverCoefficients(rate, defaults); },
                                                         "supported reconstruction rates: 8000..384000 Hz"));
    }
}

// The float step near 44100 is 1/256, so 44100.001 rounds to the same float as 44100 and must give
// identical attack coefficients.
TEST(CoefficientRecovery, UsesTheRateAtTheNearestFloat)
{
    const Coefficients exact = veldra::recoverCoefficients(44100.0, defaults);
    const Coefficients nearby = veldra::recoverCoefficients(44100.001, defaults);
    EXPECT_EQ(nearby.kneeAttack, exact.kneeAttack);
    EXPECT_EQ(nearby.mainAttack, exact.mainAttack);
}
