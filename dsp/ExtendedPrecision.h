#pragma once

#include <limits>

// The engine reproduces its reference bit for bit only when long double is the x86-64 80-bit
// extended format: a port to a platform where long double is double (ARM64, MSVC) or binary128
// would still compile and run, with results that differ in the last bits. Stop it here instead.
static_assert(std::numeric_limits<long double>::digits == 64,
              "the limiter engine needs long double with a 64-bit significand (x86-64 extended precision)");
