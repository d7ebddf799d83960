// Throughput of the limiter engine on stereo 512-frame blocks at 44.1 kHz of music-like material, at the base
// rate and with the doubled-rate pass. The "realtime" counter is the real-time factor: seconds of audio per second.
// Each iteration also copies the next 4 KB block of source material, a negligible part of the time.

#include "dsp/Processor.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

namespace
{

constexpr double sampleRate = 44100.0;
constexpr std::size_t blockFrames = 512;
constexpr std::size_t materialFrames = 10 * 44100;
constexpr double twoPi = 6.283185307179586;

/** Ten seconds of interleaved stereo peaking near full scale: low-passed noise under a slow swell. */
std::vector<float> musicLikeMaterial()
{
    std::mt19937 generator(20240611u);
    std::normal_distribution<float> white(0.0f, 1.0f);
    std::vector<float> material(2 * materialFrames);
    float left = 0.0f;
    float right = 0.0f;
    for (std::size_t i = 0; i < materialFrames; ++i)
    {
        const double seconds = static_cast<double>(i) / sampleRate;
        const float swell = static_cast<float>(0.55 + 0.45 * std::sin(twoPi * 0.2 * seconds));
        const float shared = white(generator);
        left += 0.08f * ((shared + 0.5f * white(generator)) - left);
        right += 0.08f * ((shared + 0.5f * white(generator)) - right);
        material[2 * i] = swell * left;
        material[2 * i + 1] = swell * right;
    }
    return material;
}

void limitStereoBlocks(benchmark::State& state)
{
    static const std::vector<float> material = musicLikeMaterial();

    veldra::Processor processor;
    processor.prepare(sampleRate, 2, blockFrames);
    processor.setRaw(veldra::Parameter::Threshold, -1200);
    processor.setRaw(veldra::Parameter::Reconstruction, static_cast<int>(state.range(0)));

    std::vector<float> block(2 * blockFrames);
    std::size_t position = 0;
    for (auto _ : state)
    {
        if (position + blockFrames > materialFrames)
            position = 0;
        std::copy_n(material.begin() + static_cast<std::ptrdiff_t>(2 * position), block.size(), block.begin());
        position += blockFrames;

        processor.process(block.data(), blockFrames);
        benchmark::DoNotOptimize(block.data());
        benchmark::ClobberMemory();
    }
    const auto frames = static_cast<double>(state.iterations()) * static_cast<double>(blockFrames);
    state.SetItemsProcessed(static_cast<std::int64_t>(frames));
    state.counters["realtime"] = benchmark::Counter(frames / sampleRate, benchmark::Counter::kIsRate);
}

} // namespace

BENCHMARK(limitStereoBlocks)->ArgName("reconstruction")->Arg(0)->Arg(1);
