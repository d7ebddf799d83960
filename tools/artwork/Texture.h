#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <cstdint>

namespace artwork
{

/** Smooth lattice noise, fixed by its seed so that every run draws the same pixels. */
class Noise
{
public:
    explicit Noise (int seed);

    /** Noise at a point of space, in -1..1, with features about one unit apart. */
    float at (float x, float y, float z = 0.0f) const;

    /** Octaves of noise, each twice as fine and `roughness` times as strong as the last; in about -1..1. */
    float fractal (float x, float y, float z, int octaves, float roughness = 0.5f) const;

private:
    float lattice (int x, int y, int z) const;

    std::array<std::uint8_t, 256> permutation {};
    std::array<float, 256> values {};
};

/** 0 below edge0, 1 above edge1 and a smooth S-curve between. */
inline float smoothstep (float edge0, float edge1, float x)
{
    const auto t = juce::jlimit (0.0f, 1.0f, (x - edge0) / (edge1 - edge0));
    return t * t * (3.0f - 2.0f * t);
}

/** Adds per-pixel monochrome grain of up to `amount` (0..1 of full scale) to every visible pixel. */
void addGrain (juce::Image& image, int seed, float amount);

/** Darkens and lightens the pixels of `area` by a soft blotchy field, as enamel or leather varies. */
void mottle (juce::Image& image, juce::Rectangle<int> area, int seed, float featureSize, float amount);

} // namespace artwork
