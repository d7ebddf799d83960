#include "editor/TavrinEditor.h"

#include <algorithm>
#include <cmath>

namespace
{
// The pale sheet fades out and the red one in as the amount grows; at the extremes only one of
// them is drawn. Images here are stretched over their areas, drawImage's default placement.
void drawSunFrame (juce::Graphics& g, const juce::Image& pale, const juce::Image& red,
                   juce::Rectangle<float> area, float weight, float sm)
{
    if (sm < 0.999f)
    {
        g.setOpacity (weight);
        g.drawImage (pale, area);
    }

    if (sm > 0.0f)
    {
        g.setOpacity (weight * sm);
        g.drawImage (red, area);
    }
}

struct Sunspot
{
    float phaseOffset;
    float sizeFactor;
    float verticalOffset;   // times the spot radius base
};

// The phase offsets are 1.57 and 3.14 as such, not pi/2 and pi.
constexpr Sunspot sunspots[3] = {
    { 0.0f,  1.0f,   0.23f },
    { 1.57f, 0.52f, -0.11f },
    { 3.14f, 0.58f, -0.45f },
};
} // namespace

void TavrinEditor::paintSun (juce::Graphics& g, juce::Rectangle<float> r, float v, float e) const
{
    const auto h = r.getHeight();
    const auto cx = r.getX() + r.getWidth() / 2.0f;
    const auto cy = r.getY() + h / 2.0f;

    const auto sm = v * v * (3.0f - 2.0f * v);
    const auto D = (0.22f + 0.66f * sm) * h;
    const juce::Rectangle<float> S (cx - D / 2.0f, cy - D / 2.0f, D, D);
    const auto drive = (0.45f + 0.55f * sheenDrive) * v;
    const auto aE = powf (v, 0.82f) * e;

    const auto haloColour = juce::Colour (0xffffdf93).interpolatedWith (juce::Colour (0xffff3614), sm);
    const auto gs = (0.08f + 0.14f * drive) * D;
    const auto halo = S.expanded (gs);
    g.setGradientFill (juce::ColourGradient (haloColour.withAlpha ((0.32f + 0.45f * drive) * aE), cx, cy,
                                             haloColour.withAlpha (0.0f), halo.getRight(), cy, true));
    g.fillEllipse (halo);

    // The sun lies within the disc inscribed in its frames, which turning leaves where it is. Clipped
    // to that disc, the frames' empty corners are not resampled; the clip's rim lies far enough out
    // that nothing of the sun reaches it, so its antialiasing changes no pixel.
    juce::Path sunDisc;
    sunDisc.addEllipse (S.expanded (1.5f));
    g.saveState();
    g.reduceClipRegion (sunDisc);
    g.addTransform (juce::AffineTransform::rotation (sunTurn, cx, cy));

    // Frames 4 to 35 run the animation, each crossfading into its successor; over the last four
    // units frames 0 to 3 rise on top, so the wrap to 0 lands on frame 4 without a jump.
    const auto i = static_cast<int> (sunFrame);
    jassert (i >= 0 && i < 32);
    const auto frame = static_cast<size_t> (i);

    drawSunFrame (g, paleFrames[frame + 4], solarFrames[frame + 4], S, aE, sm);

    if (i <= 30)
        drawSunFrame (g, paleFrames[frame + 5], solarFrames[frame + 5], S, (sunFrame - static_cast<float> (i)) * aE, sm);

    if (sunFrame > 28.0f)
    {
        const auto j = frame - 28;
        drawSunFrame (g, paleFrames[j], solarFrames[j], S, (sunFrame - 28.0f) * 0.25f * aE, sm);
    }

    g.restoreState();

    // The spots do not turn with the sun: they slide across the disc, narrowed by cos a like marks
    // on a turning ball, and vanish on its back half.
    const auto R = 0.425f * D;
    g.saveState();
    juce::Path disc;
    disc.addEllipse (cx - R, cy - R, 2.0f * R, 2.0f * R);
    g.reduceClipRegion (disc, juce::AffineTransform());
    g.setOpacity (0.9f * aE);

    for (const auto& spot : sunspots)
    {
        const auto a = spotPhase + spot.phaseOffset;
        const auto cosA = cosf (a);

        if (cosA > 0.0f)
        {
            const auto width = 0.45f * R * cosA * spot.sizeFactor;
            const auto height = 0.3f * R * spot.sizeFactor;
            const auto x = cx + 0.86f * R * sinf (a);
            const auto y = cy + spot.verticalOffset * R;
            g.drawImage (sunspot, juce::Rectangle<float> (x - width / 2.0f, y - height / 2.0f, width, height));
        }
    }

    g.restoreState();
}

void TavrinEditor::paintAttack (juce::Graphics& g, juce::Rectangle<float> r, float v, float e) const
{
    const auto w = r.getWidth();
    const auto h = r.getHeight();
    const auto x0 = r.getX() + 0.035f * w;
    const auto iw = std::max (0.0f, w - 2.0f * (0.035f * w));
    const auto ih = std::max (0.0f, h - 2.0f * (0.17f * h));
    const auto yc = r.getY() + 0.17f * h + ih / 2.0f;

    // From here the section's fade reaches the trace through its colours' alphas.
    g.setOpacity (1.0f);
    g.setColour (juce::Colour (0xffffbd65).withAlpha (0.14f * e));
    g.drawHorizontalLine (roundHalfEven (yc), x0, x0 + iw);

    if (glow < 0.003f)
        return;

    auto m = 0.0f;
    for (const auto sample : scopeHistory)
        m = std::max (m, std::abs (sample));

    // Loud material fills a fixed share of the height; quiet material is lifted by at most a gain
    // of ten times that share.
    const auto gain = (0.5f + 0.42f * v) / std::max (m, 0.1f);

    juce::Path trace;
    trace.startNewSubPath (x0, yc);

    for (size_t i = 1; i < scopeHistory.size(); ++i)
    {
        const auto u = static_cast<float> (i) / 255.0f;
        const auto window = std::min (1.0f, 12.0f * std::min (u, 1.0f - u));
        const auto s = juce::jlimit (-1.0f, 1.0f, gain * scopeHistory[i]);
        trace.lineTo (x0 + u * iw, yc - 0.48f * ih * window * s);
    }

    const auto a = e * juce::jlimit (0.0f, 1.0f, 1.65f * glow);
    const juce::PathStrokeType glowStroke (4.3f, juce::PathStrokeType::curved, juce::PathStrokeType::butt);
    const juce::PathStrokeType coreStroke (1.15f, juce::PathStrokeType::curved, juce::PathStrokeType::butt);

    g.setColour (juce::Colour (0xffff8a28).withAlpha ((0.12f + 0.16f * transient) * a));
    g.strokePath (trace, glowStroke, juce::AffineTransform());
    g.setColour (juce::Colour (0xffffce72).withAlpha (a));
    g.strokePath (trace, coreStroke, juce::AffineTransform());
}

std::array<TavrinEditor::SphereDot, 72> TavrinEditor::sphereDots (juce::Rectangle<float> r, float v, float e,
                                                                  float flash, float spin)
{
    const auto h = r.getHeight();
    const auto cx = r.getX() + r.getWidth() / 2.0f;
    const auto cy = r.getY() + h / 2.0f;

    const auto f = (0.35f + 0.65f * v) * flash;
    const auto R = (0.42f - 0.13f * v + 0.14f * f) * h;
    const auto dot = (0.017f + 0.011f * v + 0.008f * f) * h;
    const auto E = (0.25f + 0.75f * v) * e;
    const auto haloA = 0.12f + 0.23f * f;
    const auto bright = 0.11f * f;
    const auto sA = sinf (spin);
    const auto cA = cosf (spin);

    // Dots are drawn in index order without depth sorting; the first one sits at the bottom.
    std::array<SphereDot, 72> dots;
    for (size_t i = 0; i < dots.size(); ++i)
    {
        const auto fi = static_cast<float> (i);
        const auto t = 1.0f - 2.0f * (fi + 0.5f) / 72.0f;
        const auto rho = sqrtf (1.0f - t * t);
        // 2.399963 as such, not the exact golden angle.
        const auto phi = 2.399963f * fi;
        const auto px = cosf (phi) * rho;
        const auto pz = sinf (phi) * rho;

        const auto z = px * sA + pz * cA;
        const auto xTurned = px * cA - pz * sA;
        const auto flick = sinf (2.0f * spin + 1.7f * fi);
        const auto G = (0.58f + 0.31f * z + bright) * E;
        const auto I = 1.0f / (1.0f - 0.25f * z);
        const auto J = dot * I;

        // The sphere is drawn 1.2 times wider than tall; near dots are larger and further out.
        const auto spread = 0.93f + 0.07f * flick;
        const juce::Rectangle<float> square (cx + 1.2f * R * xTurned * I * spread - J / 2.0f,
                                             cy + R * t * I * spread - J / 2.0f, J, J);

        const auto core = juce::Colour (0xffffcc73).interpolatedWith (juce::Colour (0xfffff0c7),
                                                                      juce::jlimit (0.0f, 1.0f, 0.6f * (z + f)));
        dots[i] = { square.expanded (0.64f * J), juce::Colour (0xffff8326).withAlpha (haloA * G),
                    square, core.withAlpha (G) };
    }

    return dots;
}

void TavrinEditor::paintDensity (juce::Graphics& g, juce::Rectangle<float> r, float v, float e) const
{
    g.setOpacity (1.0f);

    // The dots are laid on a canvas of their own and drawn in one go: the same picture as filling
    // 144 ellipses one by one, at a small part of the cost.
    densityCanvas.begin (r.getSmallestIntegerContainer(), g.getInternalContext().getPhysicalPixelScaleFactor());
    for (const auto& dot : sphereDots (r, v, e, densityFlash, densitySpin))
    {
        densityCanvas.fill (dot.halo, dot.haloColour);
        densityCanvas.fill (dot.core, dot.coreColour);
    }
    densityCanvas.drawInto (g);
}
