#pragma once

#include <memory>

#include "../common/MusicFeeder.h"
#include "HostedPlugin.h"

/** A bundle's plug-in playing the music loop in real time with every section at 0.75 and the full
    chain's limiter on, as a host holds it while its transport runs: the busiest picture. */
struct PlayingPlugin
{
    PlayingPlugin (const juce::String& bundle, int blockSize) : plugin (bundle)
    {
        plugin.runEverySection (0.75f);
        plugin.prepare (musicLoop::sampleRate, blockSize);
        audio = std::make_unique<MusicFeeder> (plugin.instance(), blockSize);
    }

    juce::String name() const { return plugin.description().name; }

    HostedPlugin plugin;
    std::unique_ptr<MusicFeeder> audio;
};
