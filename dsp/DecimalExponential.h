#pragma once

#include <cmath>

namespace veldra
{

/**
 * 10 to the power x from the C library's own base-10 exponential. Results must match the reference to the
 * last bit, and pow(10, x) differs from exp10 in the last bit for many arguments, so never substitute it.
 */
inline double decimalExponential(double x)
{
#if defined(__APPLE__)
    return __exp10(x);
#else
    return ::exp10(x);
#endif
}

} // namespace veldra
