// What an open editor costs in a host. Each bundle is loaded into the in-repo VST3 host, which
// plays the music loop through it on an audio thread of its own in real time (every section at
// 0.75, the full chain's limiter on) while the host's message loop turns, and the whole process's
// CPU time (user and system, every thread: the host's message loop, the plug-in's own message
// thread and the audio thread) is taken in three states:
//   closed  no view (the bundle's JUCE then turns a message thread of its own, which polls every
//           millisecond until a host's event loop takes over when a view opens);
//   open    the view open in the host's top-level window, embedded and drawn as a host shows it;
//   hidden  that window unmapped behind JUCE's back, as hosts do that only hide a closed view.
// Each state runs for a while in every round; the figures are medians over the rounds, in per cent
// of one core, and the columns that count are open and hidden minus closed, each the median of
// the rounds' own differences. The X server's own work
// (blitting into the window) is another process's and is not counted.
//
// Usage: host_cost_bench [--seconds S] [--runs N] [--only duzedoz|master] [bundle ...]
//        host_cost_bench --hold S [--state closed|open|hidden] [--only duzedoz|master] [bundle ...]
// --hold keeps each plug-in playing in one state (open unless told) for S seconds and measures
// nothing, so that a profiler can watch, and the profiles of two states can be compared:
//        perf record -g -- host_cost_bench --hold 20 --only master   (or perf record -g -p PID)
// Without bundles, the two of this build tree. Run it under a display: xvfb-run -a ...

#include <juce_audio_processors/juce_audio_processors.h>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

#include "tests/common/MusicFeeder.h"
#include "tests/common/WindowManagerAtoms.h"
#include "tests/host/HostWindow.h"
#include "tests/host/HostedPlugin.h"
#include "tests/host/TestBundles.h"

namespace
{
constexpr int blockSize = 480;  // 10 ms

struct Options
{
    double seconds = 5.0;
    int runs = 3;
    double hold = 0.0;
    juce::String state = "open";
    juce::StringArray bundles;
};

Options parse (const juce::StringArray& args)
{
    Options options;
    juce::String only;

    for (int i = 0; i < args.size(); ++i)
    {
        const auto& arg = args[i];
        const auto value = [&] { return args[++i]; };

        if (arg == "--seconds" && i + 1 < args.size())
            options.seconds = value().getDoubleValue();
        else if (arg == "--runs" && i + 1 < args.size())
            options.runs = juce::jmax (1, value().getIntValue());
        else if (arg == "--hold" && i + 1 < args.size())
            options.hold = value().getDoubleValue();
        else if (arg == "--state" && i + 1 < args.size())
            options.state = value().toLowerCase();
        else if (arg == "--only" && i + 1 < args.size())
            only = value().toLowerCase();
        else
            options.bundles.add (arg);
    }

    if (options.bundles.isEmpty())
    {
        if (only.isEmpty() || only == "duzedoz")
            options.bundles.add (testBundles::duzedoz);
        if (only.isEmpty() || only == "master")
            options.bundles.add (testBundles::master);
    }

    return options;
}

double cpuSeconds()
{
    rusage usage {};
    getrusage (RUSAGE_SELF, &usage);
    const auto seconds = [] (timeval t) { return (double) t.tv_sec + 1.0e-6 * (double) t.tv_usec; };
    return seconds (usage.ru_utime) + seconds (usage.ru_stime);
}

/** The process's CPU time while the message loop turns for this long, in per cent of one core. */
double percentOfACore (double seconds)
{
    const auto cpuStart = cpuSeconds();
    const auto wallStart = juce::Time::getMillisecondCounterHiRes();
    turnMessageLoop ((int) (seconds * 1000.0));
    const auto wall = 0.001 * (juce::Time::getMillisecondCounterHiRes() - wallStart);
    return 100.0 * (cpuSeconds() - cpuStart) / wall;
}

double median (std::vector<double> values)
{
    std::sort (values.begin(), values.end());
    const auto middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : 0.5 * (values[middle - 1] + values[middle]);
}

/** A bundle's plug-in playing the loop, as a host holds it while its transport runs. */
struct PlayingPlugin
{
    explicit PlayingPlugin (const juce::String& bundle) : plugin (bundle)
    {
        plugin.runEverySection (0.75f);
        plugin.prepare (musicLoop::sampleRate, blockSize);
        audio = std::make_unique<MusicFeeder> (plugin.instance(), blockSize);
    }

    juce::String name() const { return plugin.description().name; }

    HostedPlugin plugin;
    std::unique_ptr<MusicFeeder> audio;
};

void measure (const juce::String& bundle, const Options& options)
{
    PlayingPlugin playing (bundle);
    std::vector<double> closed;
    std::vector<double> open;
    std::vector<double> hidden;
    std::vector<double> openCost;
    std::vector<double> hiddenCost;

    for (int run = 0; run < options.runs; ++run)
    {
        turnMessageLoop (500);
        closed.push_back (percentOfACore (options.seconds));

        HostWindow host (playing.plugin.instance());
        turnMessageLoop (1000);  // the view is up and animating
        open.push_back (percentOfACore (options.seconds));

        host.setMapped (false);
        turnMessageLoop (500);
        hidden.push_back (percentOfACore (options.seconds));
        host.setMapped (true);

        // The differences are taken within a round, whose states follow each other closely, so
        // that what the rest of a shared machine does over the minutes weighs less on them.
        openCost.push_back (open.back() - closed.back());
        hiddenCost.push_back (hidden.back() - closed.back());
    }

    std::printf ("%-32s %8.2f %8.2f %8.2f %13.2f %15.2f\n", playing.name().toRawUTF8(), median (closed), median (open),
                 median (hidden), median (openCost), median (hiddenCost));
    std::fflush (stdout);
}

void hold (const juce::String& bundle, const juce::String& state, double seconds)
{
    PlayingPlugin playing (bundle);
    std::optional<HostWindow> host;

    if (state != "closed")
    {
        host.emplace (playing.plugin.instance());
        turnMessageLoop (500);
        host->setMapped (state != "hidden");
    }

    std::printf ("%s %s for %.0f s in process %d\n", playing.name().toRawUTF8(), state.toRawUTF8(), seconds, (int) getpid());
    std::fflush (stdout);
    turnMessageLoop ((int) (seconds * 1000.0));
}
} // namespace

int main (int argc, char* argv[])
{
    juce::StringArray args;
    for (int i = 1; i < argc; ++i)
        args.add (argv[i]);
    const auto options = parse (args);

    createWindowManagerAtoms();
    juce::ScopedJuceInitialiser_GUI juce;

    if (! juce::StringArray { "closed", "open", "hidden" }.contains (options.state))
    {
        std::fprintf (stderr, "unknown state %s: closed, open or hidden\n", options.state.toRawUTF8());
        return 2;
    }

    if (options.hold > 0.0)
    {
        for (const auto& bundle : options.bundles)
            hold (bundle, options.state, options.hold);
        return 0;
    }

    std::printf ("%% of a core, whole process, median of %d runs of %.0f s each\n", options.runs, options.seconds);
    std::printf ("%-32s %8s %8s %8s %13s %15s\n", "plug-in", "closed", "open", "hidden", "open-closed", "hidden-closed");
    for (const auto& bundle : options.bundles)
        measure (bundle, options);

    return 0;
}
