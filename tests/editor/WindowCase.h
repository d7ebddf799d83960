#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>

/** One edition at one size: a case of the tests that paint whole windows. */
struct WindowCase
{
    int edition;
    const char* name;
    int width;
    int height;
};

// A failing case names its window instead of dumping its bytes.
inline void PrintTo (const WindowCase& w, std::ostream* os)
{
    *os << w.name << " " << w.width << " x " << w.height;
}

/** A case's test name: its name and size, such as full1200x400. */
inline std::string windowCaseName (const ::testing::TestParamInfo<WindowCase>& p)
{
    return std::string (p.param.name) + std::to_string (p.param.width) + "x" + std::to_string (p.param.height);
}
