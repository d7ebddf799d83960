// The sunspot photograph: an orange solar disc on black with one large spot group below and
// left of its centre, inside the pixel rectangle (272, 442, 110, 76) that the editor cuts out.

#include "Artwork.h"
#include "Shadow.h"
#include "Texture.h"

#include <cmath>

namespace artwork
{

namespace
{
constexpr int size = 768;
constexpr float centre = size * 0.5f;
constexpr float discRadius = 352.0f;

struct Spot { float x, y, rx, ry; };

// The group stays clear of the cut-out's edges, where the editor fades the spot away.
constexpr Spot group[] { { 320.0f, 482.0f, 34.0f, 25.0f }, { 360.0f, 465.0f, 12.0f, 9.0f },
                         { 289.0f, 503.0f, 9.0f, 7.0f }, { 364.0f, 497.0f, 7.0f, 6.0f }, { 296.0f, 461.0f, 5.0f, 4.0f } };

/** How much light the spot group lets through at a pixel: 1 on the open disc. */
float spotTransmission (const Noise& noise, float x, float y)
{
    float light = 1.0f;
    for (const auto& spot : group)
    {
        const auto dx = (x - spot.x) / spot.rx, dy = (y - spot.y) / spot.ry;
        const auto angle = std::atan2 (dy, dx);
        const auto d = std::sqrt (dx * dx + dy * dy) + 0.12f * noise.at (angle * 2.0f, spot.x, 0.0f);
        const auto filaments = 0.5f + 0.12f * noise.at (angle * 14.0f, d * 2.5f, spot.y);
        const auto penumbra = 1.0f - (1.0f - filaments) * (1.0f - smoothstep (0.85f, 1.05f, d));
        const auto umbra = juce::jmap (smoothstep (0.32f, 0.5f, d), 0.1f, 1.0f);
        light = juce::jmin (light, d < 1.05f ? penumbra * umbra : 1.0f);
    }
    return light;
}
} // namespace

juce::Image drawSunspotPhoto()
{
    const Noise granules (2201), faculae (2202), spots (2203);
    juce::Image photo (juce::Image::RGB, size, size, true);
    {
        juce::Image::BitmapData pixels (photo, juce::Image::BitmapData::writeOnly);
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
            {
                const auto px = (float) x + 0.5f, py = (float) y + 0.5f;
                const auto dx = (px - centre) / discRadius, dy = (py - centre) / discRadius;
                const auto r = std::sqrt (dx * dx + dy * dy);
                const auto sky = juce::Colour (0xff050302);
                if (r >= 1.0f + 1.0f / discRadius)
                {
                    pixels.setPixelColour (x, y, sky);
                    continue;
                }
                const auto mu = std::sqrt (juce::jmax (0.0f, 1.0f - r * r));
                const auto limb = 0.25f + 0.75f * std::pow (mu, 0.55f);
                const auto grain = granules.fractal (px / 5.0f, py / 5.0f, 0.0f, 2, 0.5f);
                const auto facula = smoothstep (0.15f, 0.6f, faculae.fractal (px / 60.0f, py / 60.0f, 0.0f, 5, 0.6f)) * std::pow (1.0f - mu, 1.5f);
                const auto light = limb * (1.0f + 0.05f * grain + 0.35f * facula) * spotTransmission (spots, px, py);

                const auto disc = juce::Colour::fromFloatRGBA (juce::jmin (1.0f, 1.08f * light),
                                                              juce::jmin (1.0f, 0.78f * light * light),
                                                              juce::jmin (1.0f, 0.36f * light * light * light), 1.0f);
                pixels.setPixelColour (x, y, sky.interpolatedWith (disc, juce::jlimit (0.0f, 1.0f, (1.0f - r) * discRadius + 0.5f)));
            }
    }
    blur (photo, 1.6f);
    addGrain (photo, 2204, 0.02f);
    return photo;
}

} // namespace artwork
