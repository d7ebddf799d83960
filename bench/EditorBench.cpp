#include <benchmark/benchmark.h>

#include <chrono>

#include "tests/editor/MusicLikeMotion.h"
#include "tests/editor/ShownEditor.h"

// The editor's costs on the message thread, with the editor showing in a window. Each benchmark
// sets the editor up the same way: every section of its edition switched on and running, the
// full chain's limiter on, and a music-like publication before every 60 Hz frame.
// "frame_ppm" is the time per iteration in millionths of one 60 Hz frame (16.7 ms).
namespace
{
constexpr double frameSeconds = 1.0 / 60.0;

/** Runs the step once per iteration and reports its share of a frame. The loop is timed here
    too, because the framework's own rate counters print with a unit that misleads. */
template <typename Step>
void runFrames (benchmark::State& state, Step&& step)
{
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
        step();
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    state.counters["frame_ppm"] = elapsed.count() / (double) state.iterations() / frameSeconds * 1.0e6;
}

/** One steady animation step, its publication included. */
void SteadyTick (benchmark::State& state, int edition)
{
    ShownEditor shown (edition);
    shown.runEverySection();
    MusicLikeMotion music (shown.motion(), shown.rig.processor.limiterReduction);
    for (int i = 0; i < 60; ++i)
    {
        music.publishFrame();
        shown.tick();
    }

    runFrames (state, [&]
    {
        music.publishFrame();
        benchmark::DoNotOptimize (shown.tick().size());
    });
}

/** The publication alone, the part of SteadyTick that the audio thread would do. */
void PublicationOnly (benchmark::State& state)
{
    TavrinMotion motion;
    std::atomic<float> reduction { 0.0f };
    MusicLikeMotion music (motion, reduction);

    runFrames (state, [&]
    {
        music.publishFrame();
        benchmark::ClobberMemory();
    });
}
} // namespace

BENCHMARK_CAPTURE (SteadyTick, FullChain, -1);
BENCHMARK_CAPTURE (SteadyTick, Duzedoz, 4);
BENCHMARK (PublicationOnly);
