#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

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

/** Paints regions of a window the way its peer does: the window, the editor and the controls that
    meet the regions, into one software image of the window clipped to the regions. */
class WindowPainter
{
public:
    explicit WindowPainter (juce::Component& windowToPaint) : window (windowToPaint) {}

    void paint (const std::vector<juce::Rectangle<int>>& regions)
    {
        juce::RectangleList<int> clip;
        for (const auto& region : regions)
            clip.add (region);
        clip.clipTo (window.getLocalBounds());
        if (clip.isEmpty())
            return;

        // Like a peer, the image follows the window's size and is otherwise kept.
        if (image.getBounds() != window.getLocalBounds())
            image = juce::Image (juce::Image::RGB, window.getWidth(), window.getHeight(), true);

        juce::LowLevelGraphicsSoftwareRenderer context (image, {}, clip);
        juce::Graphics g (context);
        window.paintEntireComponent (g, true);
    }

private:
    juce::Component& window;
    juce::Image image;
};

/** An edition's editor at a size, every section running, one second into a song. */
struct PlayingEditor
{
    PlayingEditor (int edition, int width, int height)
        : shown (edition), music (shown.motion(), shown.rig.processor.limiterReduction)
    {
        shown.editor().setSize (width, height);
        shown.window.setSize (width, height);
        shown.runEverySection();
        for (int i = 0; i < 60; ++i)
        {
            music.publishFrame();
            painter.paint (shown.tick());
        }
    }

    ShownEditor shown;
    MusicLikeMotion music;
    WindowPainter painter { shown.window };
};

void reportPercent (benchmark::State& state)
{
    state.counters["frame_percent"] = state.counters["frame_ppm"].value / 1.0e4;
}

/** One repaint of the whole window. */
void FullRepaint (benchmark::State& state, int edition, int width, int height)
{
    PlayingEditor playing (edition, width, height);
    const std::vector<juce::Rectangle<int>> everything { playing.shown.window.getLocalBounds() };

    runFrames (state, [&] { playing.painter.paint (everything); });
    reportPercent (state);
}

/** One steady 60 Hz frame: the publication, the animation step and the repaint of exactly the
    regions it invalidated. */
void SteadyFrame (benchmark::State& state, int edition, int width, int height)
{
    PlayingEditor playing (edition, width, height);

    runFrames (state, [&]
    {
        playing.music.publishFrame();
        playing.painter.paint (playing.shown.tick());
    });
    reportPercent (state);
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
BENCHMARK_CAPTURE (FullRepaint, FullChain1200x400, -1, 1200, 400)->Unit (benchmark::kMillisecond);
BENCHMARK_CAPTURE (FullRepaint, FullChain1920x640, -1, 1920, 640)->Unit (benchmark::kMillisecond);
BENCHMARK_CAPTURE (FullRepaint, Duzedoz330x440, 4, 330, 440)->Unit (benchmark::kMillisecond);
BENCHMARK_CAPTURE (FullRepaint, Duzedoz660x880, 4, 660, 880)->Unit (benchmark::kMillisecond);
// A few hundred frames, so that the figure is the average over the beats and the lights.
BENCHMARK_CAPTURE (SteadyFrame, FullChain1200x400, -1, 1200, 400)->Unit (benchmark::kMillisecond)->Iterations (600);
BENCHMARK_CAPTURE (SteadyFrame, FullChain1920x640, -1, 1920, 640)->Unit (benchmark::kMillisecond)->Iterations (600);
BENCHMARK_CAPTURE (SteadyFrame, Duzedoz330x440, 4, 330, 440)->Unit (benchmark::kMillisecond)->Iterations (600);
BENCHMARK_CAPTURE (SteadyFrame, Duzedoz660x880, 4, 660, 880)->Unit (benchmark::kMillisecond)->Iterations (600);
