/*
 * Generates repeatable procedural texture for images: seeded lattice value noise, smoothed and
 * summed into octaves, plus two pixel passes that use it. Both passes go through a helper that
 * visits only non-transparent pixels of a clipped area and rewrites their colour channels through
 * a clamped gain and offset, keeping alpha. Grain takes fresh random offsets per pixel in row
 * order, while mottle scales each pixel by fractal noise at its coordinates.
 */
#include "Texture.h"

#include <cmath>

namespace artwork
{

namespace
{
// Quintic curve with zero slope and curvature at t=0 and t=1, so neighbouring cells join smoothly;
// for example, t=0.5 gives 0.5.
float fade (float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }

float lerp (float a, float b, float t) { return a + (b - a) * t; }

/** Applies `change` to the straight colour of every pixel of `area` whose alpha is not zero. */
template <typename Change>
void forEachVisiblePixel (juce::Image& image, juce::Rectangle<int> area, Change&& change)
{
    // Clipping keeps the bitmap access inside the image; x and y below are relative to the clipped
    // area, so its origin is added back.
    area = area.getIntersection (image.getBounds());
    juce::Image::BitmapData pixels (image, area.getX(), area.getY(), area.getWidth(), area.getHeight(),
                                    juce::Image::BitmapData::readWrite);
    for (int y = 0; y < area.getHeight(); ++y)
        for (int x = 0; x < area.getWidth(); ++x)
        {
            const auto colour = pixels.getPixelColour (x, y);
            if (colour.getAlpha() != 0)
                pixels.setPixelColour (x, y, change (colour, area.getX() + x, area.getY() + y));
        }
}

juce::Colour scaled (juce::Colour c, float gain, float offset)
{
    // Each channel becomes v*gain+offset, rounded and clamped; for example, 200 with gain 1.2
    // gives 240, and 250 gives 255.
    auto channel = [gain, offset] (juce::uint8 v)
    { return (juce::uint8) juce::jlimit (0, 255, juce::roundToInt ((float) v * gain + offset)); };
    return juce::Colour (channel (c.getRed()), channel (c.getGreen()), channel (c.getBlue()), c.getAlpha());
}
} // namespace

Noise::Noise (int seed)
{
    juce::Random random (seed);
    for (size_t i = 0; i < permutation.size(); ++i)
        permutation[i] = (std::uint8_t) i;
    // Fisher–Yates shuffle of 0..255, fixed by the seed.
    for (size_t i = permutation.size() - 1; i > 0; --i)
        std::swap (permutation[i], permutation[(size_t) random.nextInt ((int) i + 1)]);
    for (auto& v : values)
        v = random.nextFloat() * 2.0f - 1.0f;
}

float Noise::lattice (int x, int y, int z) const
{
    // Masking with 255 wraps any coordinate, negatives included, into the table, and the nested
    // lookups hash three coordinates to one value.
    auto p = [this] (int i) { return (int) permutation[(size_t) (i & 255)]; };
    return values[(size_t) p (p (p (x) + y) + z)];
}

float Noise::at (float x, float y, float z) const
{
    const auto fx = std::floor (x), fy = std::floor (y), fz = std::floor (z);
    const auto ix = (int) fx, iy = (int) fy, iz = (int) fz;
    const auto u = fade (x - fx), v = fade (y - fy), w = fade (z - fz);

    auto plane = [&] (int zz)
    {
        return lerp (lerp (lattice (ix, iy, zz), lattice (ix + 1, iy, zz), u),
                     lerp (lattice (ix, iy + 1, zz), lattice (ix + 1, iy + 1, zz), u), v);
    };
    return lerp (plane (iz), plane (iz + 1), w);
}

float Noise::fractal (float x, float y, float z, int octaves, float roughness) const
{
    float sum = 0.0f, weight = 1.0f, total = 0.0f, frequency = 1.0f;
    for (int i = 0; i < octaves; ++i)
    {
        // Each octave is shifted so that the lattices of the octaves never line up.
        sum += weight * at (x * frequency + 17.3f * (float) i, y * frequency - 9.1f * (float) i, z * frequency);
        total += weight;
        weight *= roughness;
        frequency *= 2.0f;
    }
    // Dividing by the summed weights keeps the result near -1..1; with roughness 0.5 and three
    // octaves, the total is 1.75.
    return sum / total;
}

void addGrain (juce::Image& image, int seed, float amount)
{
    juce::Random random (seed);
    forEachVisiblePixel (image, image.getBounds(), [&] (juce::Colour c, int, int)
    {
        // The sum of two uniform values minus one is triangular in -1..1 and peaks at zero.
        const auto grain = (random.nextFloat() + random.nextFloat() - 1.0f) * amount * 255.0f;
        return scaled (c, 1.0f, grain);
    });
}

void mottle (juce::Image& image, juce::Rectangle<int> area, int seed, float featureSize, float amount)
{
    const Noise noise (seed);
    forEachVisiblePixel (image, area, [&] (juce::Colour c, int x, int y)
    {
        const auto n = noise.fractal ((float) x / featureSize, (float) y / featureSize, 0.0f, 5, 0.55f);
        return scaled (c, 1.0f + amount * n, 0.0f);
    });
}

} // namespace artwork
