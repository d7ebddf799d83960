#pragma once

#include <array>
#include <atomic>
#include <cstdint>

/** Figures that the audio thread measures on the incoming audio and the editor animates from.

    One writer per field: the audio thread publishes every figure with relaxed stores and then
    increments `sequence` with release ordering; the editor reads `sequence` with acquire ordering.
    The editor writes only `active` and clears `clip` with an exchange. No lock anywhere.
*/
struct TavrinMotion
{
    /** Number of entries of the scope ring. */
    static constexpr std::uint32_t scopeSize = 256;

    /** True while the editor is showing; publishing happens only then. Written by the editor. */
    std::atomic<bool> active { false };
    /** 0.7 RMS + 0.3 peak of the last chunk's scope samples, 0 to 2. */
    std::atomic<float> level { 0.0f };
    /** RMS of the high band (above min (0.4 rate, 4 kHz)) of the last chunk, linear. */
    std::atomic<float> high { 0.0f };
    /** Host tempo in beats per minute; 0 when the host gives none. */
    std::atomic<float> tempo { 0.0f };
    /** Fractional quarter-note position while the host plays, 0 to 1; -1 otherwise. */
    std::atomic<float> beatPhase { -1.0f };
    /** RMS of the low band (below 180 Hz) of the last chunk, linear. */
    std::atomic<float> low { 0.0f };
    /** RMS of the mid band (around 1.7 kHz) of the last chunk, linear. */
    std::atomic<float> mid { 0.0f };
    /** Set by the audio thread when the gained input reached full scale (full chain); the editor clears it. */
    std::atomic<bool> clip { false };
    /** Number of publications so far; incremented last, with release ordering. Wraps. */
    std::atomic<std::int32_t> sequence { 0 };
    /** Number of scope samples written since construction, as of the last publication. Wraps. */
    std::atomic<std::uint32_t> scopeWrite { 0 };
    /** Ring of decimated input samples (about 10 kHz, clamped to -2..2); sample k sits at k % scopeSize. */
    std::array<std::atomic<float>, scopeSize> scope {};
};

static_assert (std::atomic<bool>::is_always_lock_free
                   && std::atomic<float>::is_always_lock_free
                   && std::atomic<std::int32_t>::is_always_lock_free
                   && std::atomic<std::uint32_t>::is_always_lock_free,
               "the editor and the audio thread share these figures without locks");
