#pragma once

#include <cmath>

/** Linear gain of a level in dB: 10^(0.05 dB) above -100 dB and exactly 0 at or below it.
    Single precision; callable on any thread, no side effects. */
inline float dBtoGain (float dB) noexcept
{
    if (! (dB > -100.0f))
        return 0.0f;

    // The base-10 exponential is outside ISO C++: glibc names it exp10f, Apple's libm __exp10f.
   #if defined (__APPLE__)
    return __exp10f (0.05f * dB);
   #else
    return exp10f (0.05f * dB);
   #endif
}
