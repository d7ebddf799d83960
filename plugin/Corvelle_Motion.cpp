#include "plugin/Corvelle.h"

#include <algorithm>
#include <cmath>

#include "plugin/DecibelGain.h"

namespace
{
// One bad host sample must not poison the analysis filters or the scope.
float finiteOrZero (float sample) noexcept
{
    return std::isfinite (sample) ? sample : 0.0f;
}
} // namespace

void Corvelle::publishMotion (const juce::AudioBuffer<float>& buffer)
{
    constexpr auto relaxed = std::memory_order_relaxed;

    const int n = buffer.getNumSamples();
    const int ch = buffer.getNumChannels();

    if (n == 0 || ch == 0)
        return;

    // Scope and level: about 10 kHz of the louder channel, the decimation running on across chunks.
    const float* left = buffer.getReadPointer (0);
    const float* right = buffer.getReadPointer (ch >= 2 ? 1 : 0);
    float sumOfSquares = 0.0f;
    float peak = 0.0f;
    int taken = 0;

    int p = scopePhase;
    for (; p < n; p += scopeStep)
    {
        const float l = left[p];
        const float r = right[p];
        const float louder = (std::abs (r) > std::abs (l) || std::isnan (l) || std::isnan (r)) ? r : l;
        const float u = std::isfinite (louder) ? juce::jlimit (-2.0f, 2.0f, louder) : 0.0f;

        motion.scope[scopeCounter % TavrinMotion::scopeSize].store (u, relaxed);
        ++scopeCounter;

        sumOfSquares += u * u;
        peak = std::max (peak, std::abs (u));
        ++taken;
    }
    scopePhase = p - n;

    if (taken > 0)
        motion.level.store (0.7f * std::sqrt (sumOfSquares / (float) taken) + 0.3f * peak, relaxed);

    // Bands: fourth-order high and low, second-order mid, over every sample of up to two channels.
    const int bandChannels = std::min (ch, 2);
    float highSum = 0.0f;
    float lowSum = 0.0f;
    float midSum = 0.0f;

    // Each filter's coefficients and state stay in locals over the chunk, not fetched per sample.
    for (int c = 0; c < bandChannels; ++c)
    {
        auto& filters = motionFilters[(size_t) c];
        auto highA = filters[0].beginRun();
        auto highB = filters[1].beginRun();
        auto lowA = filters[2].beginRun();
        auto lowB = filters[3].beginRun();
        auto mid = filters[4].beginRun();
        const float* samples = buffer.getReadPointer (c);

        for (int j = 0; j < n; ++j)
        {
            const float s = finiteOrZero (samples[j]);
            const float highBand = highB.processSample (highA.processSample (s));
            const float lowBand = lowB.processSample (lowA.processSample (s));
            const float midBand = mid.processSample (s);
            highSum += highBand * highBand;
            lowSum += lowBand * lowBand;
            midSum += midBand * midBand;
        }

        filters[0].endRun (highA);
        filters[1].endRun (highB);
        filters[2].endRun (lowA);
        filters[3].endRun (lowB);
        filters[4].endRun (mid);
    }

    const float r = 1.0f / (float) (bandChannels * n);
    motion.high.store (std::sqrt (highSum * r), relaxed);
    motion.low.store (std::sqrt (lowSum * r), relaxed);
    motion.mid.store (std::sqrt (r * midSum), relaxed);

    // Clip: the host's input scaled by the present (not smoothed) input gain reaching full scale.
    if (editionIndex < 0)
    {
        const float gain = dBtoGain (values[0]->load());
        float magnitude = 0.0f;

        if (! buffer.hasBeenCleared())
        {
            for (int c = 0; c < ch; ++c)
            {
                const auto range = juce::FloatVectorOperations::findMinAndMax (buffer.getReadPointer (c), n);
                magnitude = std::max ({ magnitude, std::abs (range.getStart()), std::abs (range.getEnd()) });
            }
        }

        if (gain * magnitude >= 1.0f)
            motion.clip.store (true, relaxed);
    }

    // Tempo and beat phase, as far as the host tells them.
    float tempo = 0.0f;
    float beatPhase = -1.0f;

    if (auto* head = getPlayHead())
    {
        if (const auto position = head->getPosition())
        {
            const auto bpm = position->getBpm();
            if (bpm.hasValue() && *bpm > 0.0 && std::isfinite (*bpm))
                tempo = (float) *bpm;

            const auto ppq = position->getPpqPosition();
            if (position->getIsPlaying() && ppq.hasValue() && std::isfinite (*ppq))
                beatPhase = (float) (*ppq - std::floor (*ppq));
        }
    }

    motion.tempo.store (tempo, relaxed);
    motion.beatPhase.store (beatPhase, relaxed);
    motion.scopeWrite.store (scopeCounter, relaxed);

    // Last: an editor that sees the new count sees every figure above.
    motion.sequence.fetch_add (1, std::memory_order_release);
}
