#pragma once

#include <utility>

#include "../common/MusicFeeder.h"
#include "HostWindow.h"
#include "HostedPlugin.h"
#include "TestBundles.h"

/** A bundle's plug-in playing the music loop with every section at 0.75 (the full chain's limiter
    on), its view open in a host's window and drawing: the busiest picture a host shows. Message
    thread, with a display; call createWindowManagerAtoms() before the first. */
struct PlayingView
{
    explicit PlayingView (const juce::String& bundle, int blockSize = 256)
        : plugin (bundle),
          audio ((readyToPlay (plugin, blockSize), plugin.instance()), blockSize),
          host (plugin.instance())
    {
        turnMessageLoop (500);  // the view is up and animating
    }

    /** Both bundles of this build tree, by a short name. */
    static inline const std::pair<const char*, juce::String> bundles[] = {
        { "Duzedoz", testBundles::duzedoz },
        { "Master", testBundles::master },
    };

    HostedPlugin plugin;
    MusicFeeder audio;
    HostWindow host;

private:
    // Before the feeder starts its blocks.
    static void readyToPlay (HostedPlugin& plugin, int blockSize)
    {
        plugin.runEverySection (0.75f);
        plugin.prepare (musicLoop::sampleRate, blockSize);
    }
};
