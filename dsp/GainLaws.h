#pragma once

#include "dsp/Coefficients.h"

namespace veldra
{

/** One step of a peak envelope: rises toward a higher level by coefficient, otherwise decays by a fixed factor. */
double advanceEnvelope(double level, double envelope, double coefficient);

/** Gain of the knee stage for an envelope: 1 below the knee, t:1 about kneeReference inside it, 50:1 above it. */
double softKneeGain(double envelope, const Coefficients& coefficients);

/** Gain of the main stage for an envelope: 50:1 above mainThreshold, otherwise (and for NaN) 1. */
double mainGain(double envelope, const Coefficients& coefficients);

} // namespace veldra
