#pragma once

#include <juce_core/juce_core.h>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <vector>

#include "plugin/TavrinMotion.h"

/** Stands in for the audio thread of a playing host: once per 60 Hz frame it publishes figures
    shaped like a mixed song at 120 BPM into a motion record, as the processor does (relaxed
    stores, then the counter with release).

    A kick on every beat drives the level and the low band, a snare on beats 2 and 4 the mid band,
    hats on the eighths the high band; about 167 scope samples arrive per frame (10 kHz), a clip
    is reported every four seconds and the limiter's reduction pumps with the kick. */
class MusicLikeMotion
{
public:
    MusicLikeMotion (TavrinMotion& record, std::atomic<float>& limiterReduction)
        : motion (record), reduction (limiterReduction), wave (scopeRate * 2)
    {
        // Two seconds of a bass line under a tone, with the kick's envelope.
        for (size_t i = 0; i < wave.size(); ++i)
        {
            const double t = (double) i / scopeRate;
            const double kick = std::exp (-6.0 * std::fmod (2.0 * t, 1.0));
            wave[i] = (float) (0.55 * kick * std::sin (juce::MathConstants<double>::twoPi * 55.0 * t)
                               + 0.12 * std::sin (juce::MathConstants<double>::twoPi * 440.0 * t));
        }
    }

    /** Publishes the next frame's figures. */
    void publishFrame()
    {
        constexpr auto relaxed = std::memory_order_relaxed;

        const double beats = (double) frame * tempo / 60.0 / frameRate;
        const auto phase = (float) (beats - std::floor (beats));
        const bool backBeat = ((std::int64_t) beats) % 2 == 1;
        const auto eighth = (float) (2.0 * beats - std::floor (2.0 * beats));

        const float kick = std::exp (-6.0f * phase);
        const float snare = backBeat ? std::exp (-9.0f * phase) : 0.0f;
        const float hat = std::exp (-14.0f * eighth);

        motion.level.store (0.12f + 0.3f * kick + 0.12f * snare, relaxed);
        motion.low.store (0.02f + 0.2f * kick, relaxed);
        motion.mid.store (0.015f + 0.12f * snare, relaxed);
        motion.high.store (0.004f + 0.02f * hat, relaxed);
        motion.tempo.store ((float) tempo, relaxed);
        motion.beatPhase.store (phase, relaxed);

        const auto due = (std::uint32_t) ((frame + 1) * scopeRate / frameRate - frame * scopeRate / frameRate);
        for (std::uint32_t i = 0; i < due; ++i, ++scopeWritten)
            motion.scope[scopeWritten % TavrinMotion::scopeSize].store (wave[scopeWritten % wave.size()], relaxed);
        motion.scopeWrite.store (scopeWritten, relaxed);

        if (frame % (4 * frameRate) == 0)
            motion.clip.store (true, relaxed);

        reduction.store (0.04f + 0.18f * kick, relaxed);
        motion.sequence.fetch_add (1, std::memory_order_release);
        ++frame;
    }

    /** Milliseconds between two frames. */
    static constexpr double frameMs = 1000.0 / 60.0;

private:
    static constexpr std::int64_t frameRate = 60;
    static constexpr std::int64_t scopeRate = 10000;
    static constexpr double tempo = 120.0;

    TavrinMotion& motion;
    std::atomic<float>& reduction;
    std::vector<float> wave;
    std::int64_t frame = 0;
    std::uint32_t scopeWritten = 0;
};
