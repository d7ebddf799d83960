#pragma once

#include <array>
#include <cstdint>

namespace veldra
{

/** Deterministic noise source of the legacy engine: a lag-2/lag-3
    subtract-with-borrow generator summed with a 32-bit congruential one.
    Every seeding restarts the same sequence, so dithered output is
    reproducible from one preparation to the next. */
class LegacyRandom
{
public:
    /** Seeds the generator with the fixed legacy seed. */
    LegacyRandom();

    /** Seeds the generator again; the next value is the sequence's first. */
    void reset();

    /** Draws the next value, from -1 to 1 inclusive. Allocates nothing. */
    float next();

private:
    std::array<std::int32_t, 3> lag;   // newest first
    std::int32_t borrow;               // 0 or 1
    std::uint32_t congruential;
    std::uint64_t drawn;               // values drawn since the last seeding
};

} // namespace veldra
