#pragma once

#include <algorithm>

#include "plugin/DecibelGain.h"

/** The gains and section controls of one oversampled sample, shared by both channels.

    Everything is single precision; the clamps act on single-precision results, so a clamped
    factor gives the single-precision value of its end point.
*/
struct ChainControls
{
    float gIn;      ///< input gain, linear
    float gOut;     ///< output gain including the Attack make-down, linear
    float Ah;       ///< Attack's high part, 0 to 1 (amounts 0.4 to 0.75)
    float Dh;       ///< Duzedoz amount above 0.4, 0 to 0.6
    float gDen;     ///< Duzedoz level trim, linear, down to -3.72 dB
    float bLow;     ///< Body: weight of the saturated low one-pole
    float bCut;     ///< Body: weight of the subtracted 410 Hz band
    float D15;      ///< Duzedoz amount to the power 1.5
    float Dm;       ///< Duzedoz mid part, 0 to 1 (amounts 0.36 to 0.5)
    float Dt;       ///< Duzedoz drive taper, 1 down to 0.2
    float dDrive;   ///< Duzedoz small-signal boost
    float dMix;     ///< Duzedoz weight of the boosted signal minus its 4.1 kHz one-pole
    float dLift;    ///< Duzedoz level lift for loud samples
    float tDrive;   ///< Tape drive into tanh
    float tGain;    ///< Tape gain of the driven tanh
    float tDry;     ///< Tape weight of the part of y beyond tanh(y)
    float Sh;       ///< Sheen amount above 0.3
    float sDry;     ///< Sheen dry level, 0.92 to 1
    float sSat;     ///< Sheen weight of the saturated 5.2 kHz high-pass
    float sMix;     ///< Sheen weight of the 3.3 kHz band
    float Am;       ///< Attack mid part, 0 to 1 (amounts 0.25 to 0.6)
    float Al;       ///< Attack low taper, 1 down to 0.58
    float aTr;      ///< Attack weight of the transient figure
    float aHot;     ///< Attack extra push weight for quiet passages
    float aPush5;   ///< Attack 5 A^3
    float aPush22;  ///< Attack 2.2 A^3
    float aSust;    ///< Attack weight of the onset term
    float aLift;    ///< Attack lift of sustained loud input
    float aSoft;    ///< Attack softening of large gains

    /** Derives every control from the smoothed values: input and output gain in dB (I, O),
        section amounts 0 to 1 (B Body, D Duzedoz, T Tape, S Sheen, A Attack). */
    static ChainControls fromSmoothed (float I, float B, float D, float T, float S, float A, float O) noexcept
    {
        ChainControls c;
        c.gIn = dBtoGain (I);
        c.Ah = clamp01 ((A - 0.4f) / 0.35f);
        c.gOut = dBtoGain (1.55f * c.Ah + (-2.7f * A + O));
        c.Dh = std::max (D - 0.4f, 0.0f);
        c.gDen = dBtoGain (-6.2f * c.Dh);

        c.bLow = 0.37f + 0.11f * B;
        c.bCut = 0.6f - 0.1f * B;

        c.D15 = D * std::sqrt (D);
        c.Dm = clamp01 ((D - 0.36f) / 0.14f);
        c.Dt = 1.0f - 0.8f * clamp01 (4.0f * (D - 0.5f));
        c.dDrive = (1.33f + 0.43f * c.Dt * c.Dm) * c.D15 * (1.0f - 0.44f * c.Dh);
        c.dMix = (0.12f + 0.58f * c.Dm) * c.D15;
        c.dLift = 0.44f * c.D15 * c.Dm;

        c.tDrive = 1.0f + 0.85f * T;
        c.tGain = 1.0f + T * (0.68f - 0.14f * T);
        c.tDry = 1.0f - T;

        c.Sh = std::max (S - 0.3f, 0.0f);
        c.sDry = 1.0f - 0.08f * std::min (8.0f * S, 1.0f);
        c.sSat = S * (0.96f + 0.33f * S - 0.48f * c.Sh);
        c.sMix = 0.43f * S - 0.31f * c.Sh;

        const float A3 = A * A * A;
        c.Am = clamp01 ((A - 0.25f) / 0.35f);
        c.Al = 1.0f - 0.42f * clamp01 ((A - 0.22f) / 0.53f);
        c.aTr = 1.0f - 0.45f * (1.0f - c.Al);
        c.aHot = 0.45f * (1.0f - c.Al);
        c.aPush5 = 5.0f * A3;
        c.aPush22 = 2.2f * A3;
        c.aSust = 0.65f * A * c.Am;
        c.aLift = 0.7f * A * c.Am * (1.0f - c.Ah);
        c.aSoft = 0.82f * c.Ah * (0.25f + 0.75f * c.Ah * c.Ah * c.Ah);
        return c;
    }

    /** 0 below 0, 1 above 1, else v (a NaN stays NaN). */
    static float clamp01 (float v) noexcept
    {
        return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
    }
};
