// The sprite sheet: on a transparent field, the five scene pictures, the two tape reels, the
// fader caps and the knobs, each in the sheet pixels that the editor cuts for its design box.

#include "Artwork.h"
#include "Bevel.h"
#include "Design.h"
#include "Shadow.h"
#include "Texture.h"

#include <cmath>

namespace artwork
{

namespace
{
using Area = juce::Rectangle<float>;

/** The fiery orange-and-dark ground of a scene: flickering flame texture, fading to nothing
    towards the picture's edges. */
juce::Image fieryGround (int width, int height, int seed)
{
    // Maps each pixel centre to u and v from −1 to 1 across the picture, then takes colour and
    // alpha from that position plus flame noise built from the scene's own seed.
    const Noise flames (seed);
    juce::Image ground (juce::Image::ARGB, width, height, true);
    juce::Image::BitmapData pixels (ground, juce::Image::BitmapData::writeOnly);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            const auto u = ((float) x + 0.5f) / (float) width * 2.0f - 1.0f;
            const auto v = ((float) y + 0.5f) / (float) height * 2.0f - 1.0f;
            // Scaling v by 0.92 leaves a pixel on the top or bottom edge at edge 0.92 rather than
            // 1, so the fade there is less complete than at the sides.
            const auto edge = juce::jmax (std::abs (u), std::abs (v) * 0.92f);
            const auto fade = 1.0f - smoothstep (0.72f, 1.0f, edge);
            // The noise is sampled at 34 pixels per unit across and 22 down, and y is sheared by
            // −0.3u, so the flames stretch sideways and slant.
            const auto flame = flames.fractal ((float) x / 34.0f, (float) y / 22.0f - 0.3f * u, 0.0f, 5, 0.6f);
            // Heat falls with squared distance from the centre. With flame 0 it is 0.55 at the
            // centre, and at a corner it is 0.55 − 0.9, clamped to 0.
            const auto heat = juce::jlimit (0.0f, 1.0f, 0.55f - 0.45f * (u * u + v * v) + 0.55f * flame);
            const auto colour = juce::Colour (0xff1a0502).interpolatedWith (juce::Colour (0xffa8280a), smoothstep (0.1f, 0.55f, heat))
                                    .interpolatedWith (juce::Colour (0xffffa038), smoothstep (0.55f, 1.0f, heat));
            pixels.setPixelColour (x, y, colour.withAlpha (fade * (0.55f + 0.4f * heat)));
        }
    return ground;
}

/** A glowing line: a wide soft halo under a bright core. */
void strokeGlowing (juce::Graphics& g, const juce::Path& path, float width, juce::Colour halo, juce::Colour core)
{
    juce::Path stroked;
    // The halo is a stroke three core widths wide, blurred with a radius of four widths, so it
    // spreads well past the sharp core drawn over it.
    juce::PathStrokeType (width * 3.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded).createStrokedPath (stroked, path);
    drawBlurredShape (g, stroked, halo, width * 4.0f);
    g.setColour (core);
    g.strokePath (path, juce::PathStrokeType (width, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}

// ---------------------------------------------------------------------------------------------
// Body: a sculpted torso glowing like hot bronze.

// The torso leaves room round itself for its glow when the editor swells it.
constexpr float torsoScale = 0.88f;

juce::Path torsoOutline (Area a)
{
    // From the neck round the right shoulder and side, then back up the left, in units of the torso's height.
    const auto h = a.getHeight() * torsoScale, cx = a.getCentreX(), top = a.getY() + 0.09f * a.getHeight();
    auto p = [&] (float u, float v) { return juce::Point<float> (cx + u * h, top + v * h); };

    juce::Path torso;
    torso.startNewSubPath (p (-0.09f, 0.0f));
    torso.lineTo (p (0.09f, 0.0f));
    torso.cubicTo (p (0.1f, 0.08f), p (0.3f, 0.1f), p (0.46f, 0.16f));
    torso.cubicTo (p (0.6f, 0.2f), p (0.62f, 0.34f), p (0.56f, 0.44f));
    torso.cubicTo (p (0.5f, 0.5f), p (0.44f, 0.44f), p (0.42f, 0.5f));
    torso.cubicTo (p (0.4f, 0.62f), p (0.3f, 0.7f), p (0.31f, 0.8f));
    torso.cubicTo (p (0.32f, 0.86f), p (0.36f, 0.9f), p (0.36f, 0.94f));
    // Each left-hand curve repeats a right-hand one with u negated and its points reversed, so the
    // outline is mirror-symmetric.
    torso.lineTo (p (-0.36f, 0.94f));
    torso.cubicTo (p (-0.36f, 0.9f), p (-0.32f, 0.86f), p (-0.31f, 0.8f));
    torso.cubicTo (p (-0.3f, 0.7f), p (-0.4f, 0.62f), p (-0.42f, 0.5f));
    torso.cubicTo (p (-0.44f, 0.44f), p (-0.5f, 0.5f), p (-0.56f, 0.44f));
    torso.cubicTo (p (-0.62f, 0.34f), p (-0.6f, 0.2f), p (-0.46f, 0.16f));
    torso.cubicTo (p (-0.3f, 0.1f), p (-0.1f, 0.08f), p (-0.09f, 0.0f));
    torso.closeSubPath();
    return torso;
}

/** The carved lines of the muscles: collarbones, chest, the centre line and the abdomen. */
juce::Path torsoCarving (Area a)
{
    // This frame must match torsoOutline's, or the carved lines drift off the body.
    const auto h = a.getHeight() * torsoScale, cx = a.getCentreX(), top = a.getY() + 0.09f * a.getHeight();
    auto p = [&] (float u, float v) { return juce::Point<float> (cx + u * h, top + v * h); };

    juce::Path lines;
    for (const float side : { -1.0f, 1.0f })
    {
        lines.startNewSubPath (p (side * 0.04f, 0.13f));
        lines.quadraticTo (p (side * 0.22f, 0.12f), p (side * 0.4f, 0.17f));
        lines.startNewSubPath (p (side * 0.02f, 0.22f));
        lines.cubicTo (p (side * 0.02f, 0.4f), p (side * 0.3f, 0.42f), p (side * 0.44f, 0.36f));
        lines.startNewSubPath (p (side * 0.42f, 0.5f));
        lines.quadraticTo (p (side * 0.28f, 0.58f), p (side * 0.26f, 0.78f));
        for (const float v : { 0.5f, 0.6f, 0.7f })
        {
            lines.startNewSubPath (p (side * 0.02f, v));
            lines.quadraticTo (p (side * 0.12f, v - 0.015f), p (side * 0.2f, v + 0.005f));
        }
    }
    lines.startNewSubPath (p (0.0f, 0.22f));
    lines.lineTo (p (0.0f, 0.8f));
    lines.addEllipse (Area (0.024f * h, 0.03f * h).withCentre (p (0.0f, 0.84f)));
    return lines;
}

void paintBody (juce::Graphics& g, Area a)
{
    const auto torso = torsoOutline (a);
    // The glow is drawn before the fill, which covers its inner part so only the spill outside the
    // outline shows.
    drawBlurredShape (g, torso, juce::Colour (0xd0ff9a1c), a.getHeight() * 0.12f);

    const auto b = torso.getBounds();
    juce::ColourGradient bronze (juce::Colour (0xfffff0b0), b.getRelativePoint (0.42f, 0.3f),
                                 juce::Colour (0xff7a2a06), b.getRelativePoint (1.0f, 0.9f), true);
    bronze.addColour (0.35, juce::Colour (0xffffc45a));
    bronze.addColour (0.7, juce::Colour (0xffd86a12));
    g.setGradientFill (bronze);
    g.fillPath (torso);

    juce::Graphics::ScopedSaveState state (g);
    // From here the clip keeps the carving and the inner shadow inside the outline, until the
    // saved state restores it on return.
    g.reduceClipRegion (torso);
    // Each carved line is a soft hollow: shade falling into it, light on its far lip.
    const auto line = a.getHeight() * 0.018f;
    juce::Path hollow;
    juce::PathStrokeType (line * 1.6f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded)
        .createStrokedPath (hollow, torsoCarving (a));
    // The pale copy sits 1.3 line widths below each groove and the dark one 0.3 above. For a
    // 200-high area line is 3.6, giving 4.68 down and 1.08 up.
    drawBlurredShape (g, hollow, juce::Colour (0x60fff4c8), line * 1.4f, { 0.0f, line * 1.3f });
    drawBlurredShape (g, hollow, juce::Colour (0xb0602004), line * 1.2f, { 0.0f, -line * 0.3f });
    g.setColour (juce::Colour (0x70481402));
    g.strokePath (torsoCarving (a), juce::PathStrokeType (line * 0.45f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    // The offset moves the surround's blur down and right by 2% of the height, so the shade lies
    // inside the torso's upper and left rim.
    drawInnerShadow (g, torso, juce::Colour (0xa0501402), a.getHeight() * 0.05f, { a.getHeight() * 0.02f, a.getHeight() * 0.02f });
}

// ---------------------------------------------------------------------------------------------
// Tape: two pale reels with three cut-outs each.

void paintReel (juce::Graphics& g, Area square)
{
    const auto centre = square.getCentre();
    // Every size is a fraction of half the square's shorter side, so the reel stays round even in
    // a box that is not square.
    const auto radius = juce::jmin (square.getWidth(), square.getHeight()) * 0.5f;
    auto disc = [&] (float r) { return Area (r * 2.0f, r * 2.0f).withCentre (centre); };

    // The wound tape, seen through the cut-outs.
    g.setColour (juce::Colour (0xff2c1a0e));
    g.fillEllipse (disc (radius * 0.7f));
    g.setColour (juce::Colour (0x30ffd9a0));
    for (float r = radius * 0.3f; r < radius * 0.7f; r += radius * 0.035f)
        g.drawEllipse (disc (r), 0.6f);

    juce::Path flange;
    flange.addEllipse (disc (radius - 0.5f));
    for (int i = 0; i < 3; ++i)
    {
        const auto angle = juce::MathConstants<float>::twoPi * (float) i / 3.0f;
        juce::Path cutOut;
        // Each cut-out spans a third of a turn less 0.32 radians at both ends, leaving spokes 0.64
        // radians wide. It runs from 0.42 × 0.8 = 0.336 to 0.8 of the radius.
        cutOut.addPieSegment (disc (radius * 0.8f), angle + 0.32f, angle + juce::MathConstants<float>::twoPi / 3.0f - 0.32f, 0.42f);
        flange.addPath (cutOut);
    }
    flange.addEllipse (disc (radius * 0.12f));
    // Even-odd filling turns the cut-outs and the centre hole into gaps, and the tape painted
    // first shows through them.
    flange.setUsingNonZeroWinding (false);

    const auto d = disc (radius);
    juce::ColourGradient plastic (juce::Colour (0xfffff8ea), d.getTopLeft(), juce::Colour (0xffb29c78), d.getBottomRight(), false);
    plastic.addColour (0.45, juce::Colour (0xffeadcc0));
    g.setGradientFill (plastic);
    g.fillPath (flange);
    g.setColour (juce::Colour (0x80604828));
    g.strokePath (flange, juce::PathStrokeType (1.2f));
    g.setColour (juce::Colour (0x40000000));
    g.drawEllipse (disc (radius * 0.9f), 1.0f);

    // The hub's three teeth.
    g.setColour (juce::Colour (0xff8a7458));
    for (int i = 0; i < 3; ++i)
    {
        // Angles here and in addPieSegment both run clockwise from the top, so the teeth at 60°,
        // 180° and 300° point at the middles of the cut-outs.
        const auto angle = juce::MathConstants<float>::twoPi * ((float) i / 3.0f + 1.0f / 6.0f);
        const juce::Point<float> tip (std::sin (angle), -std::cos (angle));
        g.drawLine ({ centre + tip * radius * 0.12f, centre + tip * radius * 0.2f }, radius * 0.05f);
    }
}

// ---------------------------------------------------------------------------------------------
// Sheen: a radiant sun with long rays.

void paintRadiantSun (juce::Graphics& g, Area a)
{
    const auto centre = a.getCentre();
    const auto core = a.getHeight() * 0.2f;

    juce::Path rays;
    constexpr int rayCount = 28;
    for (int i = 0; i < rayCount; ++i)
    {
        const auto angle = juce::MathConstants<float>::twoPi * (float) i / (float) rayCount;
        // Rays alternate long and short, and every fourth is longer still: ray 0 reaches 3.4 × 1.2
        // = 4.08 core, ray 2 reaches 3.4 and ray 1 reaches 2.2.
        const auto length = core * (i % 2 == 0 ? 3.4f : 2.2f) * (i % 4 == 0 ? 1.2f : 1.0f);
        const auto spread = i % 2 == 0 ? 0.07f : 0.05f;
        const juce::Point<float> along (std::sin (angle), -std::cos (angle));
        const juce::Point<float> across (std::cos (angle), std::sin (angle));
        // Each ray is a thin triangle whose base, 0.6 core from the centre and 6 × spread core
        // wide, lies inside the disc drawn later.
        rays.startNewSubPath (centre + across * core * spread * 3.0f + along * core * 0.6f);
        rays.lineTo (centre + along * length);
        rays.lineTo (centre - across * core * spread * 3.0f + along * core * 0.6f);
        rays.closeSubPath();
    }
    drawBlurredShape (g, rays, juce::Colour (0xe0ffb040), core * 0.25f);
    // The fill is transparent from 3.6 core outward, so the longest rays, at 4.08 core, fade out
    // before their tips.
    juce::ColourGradient rayFill (juce::Colour (0xfffff4c8), centre, juce::Colour (0x00ff9a30), centre.translated (core * 3.6f, 0.0f), true);
    g.setGradientFill (rayFill);
    g.fillPath (rays);

    juce::Path disc;
    disc.addEllipse (Area (core * 2.0f, core * 2.0f).withCentre (centre));
    drawBlurredShape (g, disc, juce::Colour (0xffffc860), core * 0.9f);
    juce::ColourGradient discFill (juce::Colours::white, centre.translated (-core * 0.25f, -core * 0.25f),
                                   juce::Colour (0xffffa428), centre.translated (core, 0.0f), true);
    discFill.addColour (0.5, juce::Colour (0xffffe9a0));
    g.setGradientFill (discFill);
    g.fillPath (disc);
}

// ---------------------------------------------------------------------------------------------
// Attack: a burst of oscillation dying away along a horizontal axis.

void paintBurst (juce::Graphics& g, Area a)
{
    const auto axis = a.getCentreY();
    const auto start = a.getX() + a.getWidth() * 0.1f, end = a.getRight() - a.getWidth() * 0.06f;

    juce::Path baseline;
    baseline.startNewSubPath (a.getX() + a.getWidth() * 0.05f, axis);
    baseline.lineTo (a.getRight() - a.getWidth() * 0.05f, axis);
    g.setColour (juce::Colour (0x50ffc070));
    g.strokePath (baseline, juce::PathStrokeType (1.0f));

    juce::Path wave;
    wave.startNewSubPath (start, axis);
    for (float x = start; x <= end; x += 0.5f)
    {
        const auto t = (x - start) / (end - start);
        // The smoothstep term lifts the wave off the axis over the first 3% of t, then exp(−4.2t)
        // decays it to about 0.12 halfway and 0.015 at the end.
        const auto envelope = std::exp (-4.2f * t) * smoothstep (0.0f, 0.03f, t);
        // sin (62t) gives about 9.9 cycles over the span, each peak at most 0.4 of the height from
        // the axis, and x advances in half-unit steps.
        wave.lineTo (x, axis - a.getHeight() * 0.4f * envelope * std::sin (t * 62.0f));
    }
    strokeGlowing (g, wave, a.getHeight() * 0.014f, juce::Colour (0xd0ff8020), juce::Colour (0xfffff0c0));

    juce::Path flash;
    flash.addEllipse (Area (a.getHeight() * 0.16f, a.getHeight() * 0.16f).withCentre ({ start + a.getWidth() * 0.02f, axis }));
    drawBlurredShape (g, flash, juce::Colour (0xfffff0c0), a.getHeight() * 0.12f);
}

// ---------------------------------------------------------------------------------------------
// Density: a spiral field of glowing golden dots round a bright centre.

void paintSpiral (juce::Graphics& g, Area a)
{
    const auto centre = a.getCentre();
    const auto reach = a.getHeight() * 0.46f;
    constexpr int dots = 240;
    // Turning each dot by the golden angle (about 137.5°) while its radius grows as √(i / dots)
    // spreads the dots evenly over the field.
    constexpr float goldenAngle = 2.39996323f;

    juce::Path centreGlow;
    centreGlow.addEllipse (Area (reach * 0.5f, reach * 0.5f).withCentre (centre));
    drawBlurredShape (g, centreGlow, juce::Colour (0xffffd27a), reach * 0.35f);

    juce::Path halos;
    // The loop starts at 1 because dot 0 would sit at radius 0, where the white centre is drawn
    // last.
    for (int i = 1; i < dots; ++i)
    {
        const auto r = std::sqrt ((float) i / (float) dots);
        const auto angle = goldenAngle * (float) i;
        // x is stretched by 1.3, so the field is an ellipse wider than it is tall.
        const juce::Point<float> at (centre.x + std::cos (angle) * r * reach * 1.3f, centre.y + std::sin (angle) * r * reach);
        // Dots shrink and darken outward: 0.075 reach across with full alpha at the centre, down
        // to 0.03 reach with half alpha at r = 1.
        const auto size = reach * (0.075f - 0.045f * r);
        halos.addEllipse (Area (size * 1.8f, size * 1.8f).withCentre (at));
        g.setColour (juce::Colour (0xfffff2c4).interpolatedWith (juce::Colour (0xffe08a20), r).withAlpha (1.0f - 0.5f * r));
        g.fillEllipse (Area (size, size).withCentre (at));
    }
    // The halos are gathered into one path so that a single blur serves all 239 dots; the glow is
    // laid over the dots.
    drawBlurredShape (g, halos, juce::Colour (0x80ffa030), reach * 0.05f);

    g.setColour (juce::Colours::white);
    g.fillEllipse (Area (reach * 0.14f, reach * 0.14f).withCentre (centre));
}

// ---------------------------------------------------------------------------------------------
// Fader cap: a small square metal cap with a horizontal slot.

void paintFaderCap (juce::Graphics& g, Area a)
{
    const auto corner = a.getWidth() * 0.16f;
    const auto cap = a.reduced (a.getWidth() * 0.03f);
    // A vertical gradient; the stops at 0.45 and 0.55 put a sharp step in shade across the middle
    // of the cap.
    juce::ColourGradient metal (juce::Colour (0xfffaf4e8), cap.getTopLeft(), juce::Colour (0xff7d6c58), cap.getBottomLeft(), false);
    metal.addColour (0.45, juce::Colour (0xffd6c8b2));
    metal.addColour (0.55, juce::Colour (0xffb5a48c));
    g.setGradientFill (metal);
    g.fillRoundedRectangle (cap, corner);
    drawBevel (g, cap, corner, a.getWidth() * 0.08f, 0.5f, true);
    g.setColour (juce::Colour (0xc02a2018));
    g.drawRoundedRectangle (cap, corner, 1.0f);

    const auto slot = Area (cap.getWidth() * 0.74f, cap.getHeight() * 0.12f).withCentre (cap.getCentre());
    g.setColour (juce::Colour (0xff1e1712));
    g.fillRoundedRectangle (slot, slot.getHeight() * 0.5f);
    g.setColour (juce::Colour (0xfff6e7cc));
    // A pale strip sits inside the slot, inset 6% of its width and 36% of its height on each side
    // and nudged down by 5% of its height.
    g.fillRect (slot.reduced (slot.getWidth() * 0.06f, slot.getHeight() * 0.36f).translated (0.0f, slot.getHeight() * 0.05f));
}

/** A fiery ground of the size of the sheet pixels that the editor cuts for `design`. */
juce::Image groundFor (Area design, int seed)
{
    const auto pixels = sheetPixels (design);
    return fieryGround (pixels.getWidth(), pixels.getHeight(), seed);
}

/** A transparent picture of the size of the sheet pixels that the editor cuts for `design`. */
juce::Image blankFor (Area design)
{
    const auto pixels = sheetPixels (design);
    return { juce::Image::ARGB, pixels.getWidth(), pixels.getHeight(), true };
}

// Paints onto the given picture with an area running from 0,0 to its size, so paint functions work
// in the picture's own pixels, then returns the picture.
template <typename Paint>
juce::Image painted (juce::Image picture, Paint&& paint)
{
    juce::Graphics g (picture);
    paint (g, picture.getBounds().toFloat());
    return picture;
}

/** Lays a picture on the sheet exactly where the editor cuts `design`. */
void place (juce::Graphics& sheet, Area design, const juce::Image& picture)
{
    sheet.drawImageAt (picture, sheetPixels (design).getX(), sheetPixels (design).getY());
}
} // namespace

juce::Image drawSprites()
{
    juce::Image sheet (juce::Image::ARGB, sheetWidth, sheetHeight, true);
    juce::Graphics g (sheet);

    // Each scene passes its own seed, 301 to 305, to its ground's noise.
    place (g, sceneBoxes[0], painted (groundFor (sceneBoxes[0], 301), paintBody));

    // The reels turn in the editor, so their squares hold nothing but the reels.
    auto tapeGround = groundFor (sceneBoxes[1], 302);
    // The two reel rectangles are joined, then moved into the tape picture's coordinates by
    // subtracting the scene's position. Because a union is one rectangle, any ground between the
    // reels is cleared as well.
    tapeGround.clear (sheetPixels (reelBoxes[0]).getUnion (sheetPixels (reelBoxes[1])) - sheetPixels (sceneBoxes[1]).getPosition());
    place (g, sceneBoxes[1], tapeGround);
    for (const auto& reel : reelBoxes)
        place (g, reel, painted (blankFor (reel), paintReel));

    place (g, sceneBoxes[2], painted (groundFor (sceneBoxes[2], 303), paintRadiantSun));
    place (g, sceneBoxes[3], painted (groundFor (sceneBoxes[3], 304), paintBurst));
    place (g, sceneBoxes[4], painted (groundFor (sceneBoxes[4], 305), paintSpiral));

    for (const auto& cap : faderCapBoxes)
        place (g, cap, painted (blankFor (cap), paintFaderCap));

    // The knob image is drawn once and fitted into every knob box's rectangle; high-quality
    // resampling is set first because drawImage fits the image to each box.
    const auto knob = drawKnob();
    g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
    for (const auto& box : knobBoxes)
        g.drawImage (knob, sheetPixels (box).toFloat());
    return sheet;
}

} // namespace artwork
