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
// Two threads are also taken on their own, from the kernel's count of each thread's time on a
// CPU: the host's message thread (the program's main thread, where the host's event loop runs
// the plug-in's view and timer callbacks) and the plug-in's timer thread (the bundle's own "JUCE
// Timer", told from the host's by being new once the bundle is loaded), which wakes for every
// timer callback the bundle's editor asks for.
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
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "tests/common/WindowManagerAtoms.h"
#include "tests/host/HostWindow.h"
#include "tests/host/PlayingPlugin.h"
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

/** A thread of this process: its name and its time on a CPU so far, in seconds. */
struct ThreadTime
{
    juce::String name;
    double seconds = 0.0;
};

/** Every thread of the process by its id, as the kernel counts it (schedstat, in nanoseconds). */
std::map<int, ThreadTime> threadTimes()
{
    std::map<int, ThreadTime> threads;

    for (const auto& task : juce::File ("/proc/self/task").findChildFiles (juce::File::findDirectories, false))
    {
        const auto onCpu = task.getChildFile ("schedstat").loadFileAsString().upToFirstOccurrenceOf (" ", false, false);
        threads[task.getFileName().getIntValue()] = { task.getChildFile ("comm").loadFileAsString().trim(),
                                                      1.0e-9 * (double) onCpu.getLargeIntValue() };
    }

    return threads;
}

// The host's own threads, taken before any bundle is loaded: a "JUCE Timer" not among them is a
// bundle's.
std::set<int> hostThreads;

bool isBundleTimer (int id, const ThreadTime& thread)
{
    return thread.name.startsWith ("JUCE Timer") && hostThreads.count (id) == 0;
}

/** What one state cost, in per cent of one core: the whole process and two of its threads. */
struct Cost
{
    double process = 0.0;
    double hostMessageThread = 0.0;
    double pluginTimerThread = 0.0;
};

/** What the process spends while the message loop turns for this long. */
Cost percentOfACore (double seconds)
{
    const auto threadsBefore = threadTimes();
    const auto cpuStart = cpuSeconds();
    const auto wallStart = juce::Time::getMillisecondCounterHiRes();
    turnMessageLoop ((int) (seconds * 1000.0));
    const auto wall = 0.001 * (juce::Time::getMillisecondCounterHiRes() - wallStart);
    const auto cpu = cpuSeconds() - cpuStart;

    Cost cost;
    cost.process = 100.0 * cpu / wall;

    for (const auto& [id, thread] : threadTimes())
    {
        const auto before = threadsBefore.find (id);
        const auto spent = 100.0 * (thread.seconds - (before != threadsBefore.end() ? before->second.seconds : 0.0)) / wall;

        if (id == (int) getpid())
            cost.hostMessageThread += spent;
        else if (isBundleTimer (id, thread))
            cost.pluginTimerThread += spent;
    }

    return cost;
}

double median (std::vector<double> values)
{
    std::sort (values.begin(), values.end());
    const auto middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : 0.5 * (values[middle - 1] + values[middle]);
}

void measure (const juce::String& bundle, const Options& options)
{
    PlayingPlugin playing (bundle, blockSize);
    std::vector<Cost> closed;
    std::vector<Cost> open;
    std::vector<Cost> hidden;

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
    }

    // The differences are taken within a round, whose states follow each other closely, so that
    // what the rest of a shared machine does over the minutes weighs less on them.
    const auto row = [&] (const char* what, double Cost::*figure)
    {
        std::vector<double> c, o, h, openCost, hiddenCost;
        for (size_t run = 0; run < closed.size(); ++run)
        {
            c.push_back (closed[run].*figure);
            o.push_back (open[run].*figure);
            h.push_back (hidden[run].*figure);
            openCost.push_back (o.back() - c.back());
            hiddenCost.push_back (h.back() - c.back());
        }

        std::printf ("  %-30s %8.2f %8.2f %8.2f %13.2f %15.2f\n", what, median (c), median (o), median (h),
                     median (openCost), median (hiddenCost));
    };

    std::printf ("%s\n", playing.name().toRawUTF8());
    row ("whole process", &Cost::process);
    row ("host's message thread", &Cost::hostMessageThread);
    row ("plug-in's timer thread", &Cost::pluginTimerThread);
    std::fflush (stdout);
}

void hold (const juce::String& bundle, const juce::String& state, double seconds)
{
    PlayingPlugin playing (bundle, blockSize);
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

    // The host's own timer thread starts with its first timer.
    turnMessageLoop (10);
    for (const auto& [id, thread] : threadTimes())
        hostThreads.insert (id);

    std::printf ("%% of a core, median of %d runs of %.0f s each\n", options.runs, options.seconds);
    std::printf ("  %-30s %8s %8s %8s %13s %15s\n", "", "closed", "open", "hidden", "open-closed", "hidden-closed");
    for (const auto& bundle : options.bundles)
        measure (bundle, options);

    return 0;
}
