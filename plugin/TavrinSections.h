#pragma once

#include <cstdint>

/** One section of the chain, as the editions and the editor key on it. */
struct TavrinSection
{
    const char* name;      ///< display name
    const char* amountId;  ///< ID of the amount parameter
    const char* enableId;  ///< ID of the enable switch
    std::uint64_t slot;    ///< index in Corvelle::ids and place in the processing order
};

/** The five sections; the row index is the edition index of the section's own edition. */
inline constexpr TavrinSection tavrinSections[5] = {
    { "Body",    "weight", "body_enabled",    1 },
    { "Tape",    "heat",   "tape_enabled",    3 },
    { "Sheen",   "air",    "sheen_enabled",   4 },
    { "Attack",  "punch",  "attack_enabled",  5 },
    { "Duzedoz", "ignite", "density_enabled", 2 },
};
