#pragma once

#include "dsp/Parameters.h"

#include <array>

namespace veldra
{

/** Everything the gain stages need, derived from the sample rate and the ten raw values; all zeros until derived. */
struct Coefficients
{
    double inputGainLeft = 0.0;     ///< linear gain of channel 0
    double inputGainRight = 0.0;    ///< linear gain of channel 1
    double threshold = 0.0;         ///< the threshold level itself; informational
    double mainThreshold = 0.0;     ///< level (twice the threshold in dB) where the main stage starts
    double kneeReference = 0.0;     ///< level (three times the threshold in dB) at the knee's centre
    double kneeAttack = 0.0;        ///< rise coefficient of the knee-stage envelope
    double mainAttack = 0.0;        ///< rise coefficient of the main-stage envelope
    double releaseComplement = 0.0; ///< 1 minus the envelope decay factor; informational
    double gainScale = 0.0;         ///< mainThreshold to the power 0.98, the 50:1 law's scale
    double kneeLow = 0.0;           ///< lower knee edge, 5 dB below kneeReference
    double kneeHigh = 0.0;          ///< upper knee edge, 5 dB above kneeReference
    double makeupHalf = 0.0;        ///< half the makeup gain from threshold to ceiling, applied twice
    float ceiling = 0.0f;           ///< output clip level
};

/** Derives the record for 8000..384000 Hz (used at the nearest float); throws std::invalid_argument otherwise. */
Coefficients recoverCoefficients(double sampleRate, const std::array<int, parameterCount>& raw);

} // namespace veldra
