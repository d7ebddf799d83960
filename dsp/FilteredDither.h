#pragma once

#include "dsp/LegacyRandom.h"

#include <cstddef>
#include <vector>

namespace veldra
{

/** Shaped dither of the legacy engine: noise through a 48 dB peaking cut
    around 3 kHz, limited to 2^-16 of full scale and added equally to every
    channel of a frame after the audio is scaled by 1 - 2^-16, so that
    full-scale samples stay within full scale. */
class FilteredDither
{
public:
    /** The normalised peaking filter (leading feedback coefficient 1). */
    struct FilterCoefficients
    {
        float b0; ///< feed-forward coefficient of the current input
        float b1; ///< feed-forward coefficient of the previous input
        float b2; ///< feed-forward coefficient of the input before that
        float a1; ///< feedback coefficient of the previous output
        float a2; ///< feedback coefficient of the output before that
    };

    /** Designs the filter for the rate (8000 to 384000 Hz), silences it,
        reseeds the noise and sizes the block buffer for maxFrames frames.
        Allocates; throws std::invalid_argument for an unsupported rate and
        then changes nothing. */
    void prepare(double sampleRate, std::size_t maxFrames);

    /** Adds dither in place to frames interleaved frames of 1 or 2 channels.
        Allocates nothing; a throw leaves object and audio unchanged. */
    void process(float* audio, std::size_t frames, unsigned channels);

    /** The coefficients of the last preparation (all 0 before it). */
    FilterCoefficients filterCoefficients() const;

private:
    LegacyRandom random;
    float b0 = 0.0f;
    float b1 = 0.0f;   // always equal to a1
    float b2 = 0.0f;
    float a1 = 0.0f;
    float a2 = 0.0f;
    float x1 = 0.0f;
    float x2 = 0.0f;
    float y1 = 0.0f;
    float y2 = 0.0f;
    std::vector<float> noise;      // per frame of the current block; maxFrames long
    bool singleFrameSeen = false;  // kept for diagnosis; no processing reads it
};

} // namespace veldra
