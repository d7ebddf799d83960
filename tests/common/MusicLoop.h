#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <cmath>
#include <cstdint>

/** A loop of kick, bass, off-beat hats and a chord at 122 BPM, sampled at 48 kHz: music enough to
    move every light and scene of the editor. */
namespace musicLoop
{
inline constexpr double sampleRate = 48000.0;
inline constexpr double tempo = 122.0;

/** Sample n of one channel (0 or 1), within about -1.3 to 1.3. */
inline float sample (std::int64_t n, int channel)
{
    const auto t = (double) n / sampleRate;
    const auto beat = t * tempo / 60.0;
    const auto inBeat = beat - std::floor (beat);
    const auto beatTime = inBeat * 60.0 / tempo;
    const auto twoPi = juce::MathConstants<double>::twoPi;

    const auto kick = std::exp (-beatTime * 18.0) * std::sin (twoPi * (48.0 * beatTime + 6.0 * (1.0 - std::exp (-beatTime * 30.0)))) * 0.9;
    const auto bassNotes = std::array<double, 4> { 55.0, 55.0, 65.41, 49.0 };
    const auto bass = 0.28 * std::sin (twoPi * bassNotes[(size_t) ((std::int64_t) beat % 4)] * t) * (1.0 - 0.6 * inBeat);
    const auto offBeat = std::fmod (inBeat + 0.5, 1.0) * 60.0 / tempo;
    const auto hat = std::exp (-offBeat * 60.0) * 0.18 * std::sin (twoPi * 7919.0 * t + 3.1 * std::sin (twoPi * 5231.0 * t));
    const auto chord = 0.06 * (std::sin (twoPi * 261.63 * t) + std::sin (twoPi * 329.63 * t + channel) + std::sin (twoPi * 392.0 * t));

    return (float) (kick + bass + hat + chord);
}
} // namespace musicLoop
