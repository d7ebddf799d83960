// The two sun sheets: 36 frames of a solar disc that turns once about its tilted axis over the
// sheet, so that the last frame leads back into the first.

#include "Artwork.h"
#include "Texture.h"

#include <cmath>
#include <vector>

namespace artwork
{

namespace
{
constexpr int frameSize = 192;
constexpr int columns = 6;
constexpr int frameCount = 36;
constexpr float discRadius = 70.0f;
constexpr float groundRadius = 94.0f;  // the ground fades out before the frame's edge, so a turned frame shows no corners
constexpr float axisTilt = 0.3f;

struct Stop { float at; juce::Colour colour; };

struct Look
{
    std::vector<Stop> surface;  // colour by the surface's heat, 0 dark to 1.2 blazing
    juce::Colour ground;
    juce::Colour corona;
};

Look lookOf (SunStyle style)
{
    if (style == SunStyle::fiery)
        return { { { 0.0f, juce::Colour (0xff000000) }, { 0.3f, juce::Colour (0xff6e0800) }, { 0.55f, juce::Colour (0xffd83404) },
                   { 0.8f, juce::Colour (0xffff7a12) }, { 1.0f, juce::Colour (0xffffc050) }, { 1.25f, juce::Colour (0xfffff2c8) } },
                 juce::Colour (0xff000000), juce::Colour (0xffff4a08) };

    return { { { 0.0f, juce::Colour (0xff8a6440) }, { 0.35f, juce::Colour (0xffc49a6a) }, { 0.6f, juce::Colour (0xffe8d0a8) },
               { 0.85f, juce::Colour (0xfff8ead0) }, { 1.05f, juce::Colour (0xfffff8ea) }, { 1.25f, juce::Colour (0xffffffff) } },
             juce::Colour (0xffc29a68), juce::Colour (0xfffff0d4) };
}

juce::Colour colourAt (const std::vector<Stop>& stops, float heat)
{
    if (heat <= stops.front().at)
        return stops.front().colour;
    for (size_t i = 1; i < stops.size(); ++i)
        if (heat < stops[i].at)
            return stops[i - 1].colour.interpolatedWith (stops[i].colour, (heat - stops[i - 1].at) / (stops[i].at - stops[i - 1].at));
    return stops.back().colour;
}

/** The heat of the surface seen at a point of the unit disc, the sphere turned by `turn`. */
float surfaceHeat (const Noise& granules, const Noise& regions, float dx, float dy, float turn)
{
    const auto mu = std::sqrt (juce::jmax (0.0f, 1.0f - dx * dx - dy * dy));

    // Tip the axis toward the viewer, then turn the sphere about it.
    const auto ty = dy * std::cos (axisTilt) - mu * std::sin (axisTilt);
    const auto tz = dy * std::sin (axisTilt) + mu * std::cos (axisTilt);
    const auto px = dx * std::cos (turn) + tz * std::sin (turn);
    const auto pz = -dx * std::sin (turn) + tz * std::cos (turn);

    const auto grain = granules.fractal (px * 11.0f, ty * 11.0f, pz * 11.0f, 3, 0.5f);
    const auto active = regions.fractal (px * 2.3f, ty * 2.3f, pz * 2.3f, 4, 0.55f);
    const auto fibres = granules.fractal (px * 5.0f + 3.0f, ty * 5.0f, pz * 5.0f, 2, 0.5f);
    const auto plage = smoothstep (0.08f, 0.48f, active) * (0.65f + 0.35f * fibres) * (1.0f - smoothstep (0.85f, 1.0f, std::abs (ty)));
    const auto limb = 0.3f + 0.7f * std::pow (mu, 0.65f);
    return limb * (0.78f + 0.12f * grain + 0.45f * plage);
}

juce::Colour pixelOf (const Look& look, const Noise& granules, const Noise& regions, float x, float y, float turn)
{
    const auto distance = std::sqrt (x * x + y * y);
    const auto groundAlpha = juce::jlimit (0.0f, 1.0f, (groundRadius - distance) / 20.0f);
    const auto corona = std::exp (-juce::jmax (0.0f, distance - discRadius) / 7.0f) * 0.85f;
    const auto sky = look.ground.interpolatedWith (look.corona, corona).withMultipliedAlpha (groundAlpha);

    if (distance >= discRadius + 1.0f)
        return sky;

    const auto disc = colourAt (look.surface, surfaceHeat (granules, regions, x / discRadius, y / discRadius, turn));
    const auto inside = juce::jlimit (0.0f, 1.0f, discRadius + 0.5f - distance);
    return sky.interpolatedWith (disc, inside);
}
} // namespace

juce::Image drawSunSheet (SunStyle style)
{
    const auto look = lookOf (style);
    const Noise granules (1301), regions (1302);

    juce::Image sheet (juce::Image::ARGB, frameSize * columns, frameSize * columns, true);
    juce::Image::BitmapData pixels (sheet, juce::Image::BitmapData::writeOnly);
    for (int frame = 0; frame < frameCount; ++frame)
    {
        const auto turn = juce::MathConstants<float>::twoPi * (float) frame / (float) frameCount;
        const auto left = (frame % columns) * frameSize, top = (frame / columns) * frameSize;
        for (int y = 0; y < frameSize; ++y)
            for (int x = 0; x < frameSize; ++x)
            {
                const auto fx = (float) x + 0.5f - frameSize * 0.5f, fy = (float) y + 0.5f - frameSize * 0.5f;
                pixels.setPixelColour (left + x, top + y, pixelOf (look, granules, regions, fx, fy, turn));
            }
    }
    return sheet;
}

} // namespace artwork
