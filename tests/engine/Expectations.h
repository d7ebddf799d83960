#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <typeinfo>

namespace veldra::testing
{

/** Number of significant digits written in a decimal figure such as "0.630957344480" or "1.2871851337e-09". */
inline int significantDigitsOf(const std::string& figure)
{
    int digits = 0;
    bool leading = true;
    for (const char ch : figure)
    {
        if (ch == 'e' || ch == 'E')
            break;
        if (!std::isdigit(static_cast<unsigned char>(ch)))
            continue;
        if (leading && ch == '0')
            continue;
        leading = false;
        ++digits;
    }
    return digits;
}

/** Passes when actual, rounded to as many significant digits as the figure is written with, reads as the figure. */
inline ::testing::AssertionResult agreesWith(double actual, const std::string& figure)
{
    const int digits = significantDigitsOf(figure);
    char rounded[64];
    char expected[64];
    std::snprintf(rounded, sizeof rounded, "%.*e", digits - 1, actual);
    std::snprintf(expected, sizeof expected, "%.*e", digits - 1, std::strtod(figure.c_str(), nullptr));
    if (std::string(rounded) == expected)
        return ::testing::AssertionSuccess();
    char full[64];
    std::snprintf(full, sizeof full, "%.17g", actual);
    return ::testing::AssertionFailure() << full << " rounds to " << rounded << ", not " << figure << " ("
                                         << digits << " digits)";
}

/** Passes when calling action throws exactly the exception type E with exactly the given message. */
template <typename E, typename Action>
::testing::AssertionResult throwsExactly(Action&& action, const std::string& message)
{
    try
    {
        action();
    }
    catch (const std::exception& thrown)
    {
        if (typeid(thrown) != typeid(E))
            return ::testing::AssertionFailure() << "threw " << typeid(thrown).name() << " \"" << thrown.what()
                                                 << "\" instead of " << typeid(E).name();
        if (message != thrown.what())
            return ::testing::AssertionFailure() << "message \"" << thrown.what() << "\" instead of \"" << message
                                                 << "\"";
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "nothing thrown";
}

} // namespace veldra::testing
