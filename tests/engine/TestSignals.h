#pragma once

#include <cmath>
#include <cstddef>
#include <random>
#include <vector>

namespace veldra::testing
{

/** Interleaved noise of the given peak level; the same seed always gives the same block. */
inline std::vector<float> noiseBlock(std::size_t frames, unsigned channels, float peak, unsigned seed)
{
    std::mt19937 generator(seed);
    std::uniform_real_distribution<float> uniform(-peak, peak);
    std::vector<float> block(frames * channels);
    for (float& sample : block)
        sample = uniform(generator);
    return block;
}

} // namespace veldra::testing
