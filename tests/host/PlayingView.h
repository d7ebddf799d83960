#pragma once

#include <utility>

#include "HostWindow.h"
#include "PlayingPlugin.h"
#include "TestBundles.h"

/** A bundle's plug-in playing (see PlayingPlugin) with its view open in a host's window and
    drawing. Message thread, with a display; call createWindowManagerAtoms() before the first. */
struct PlayingView
{
    explicit PlayingView (const juce::String& bundle) : playing (bundle, 256), host (playing.plugin.instance())
    {
        turnMessageLoop (500);  // the view is up and animating
    }

    /** Both bundles of this build tree, by a short name. */
    static inline const std::pair<const char*, juce::String> bundles[] = {
        { "Duzedoz", testBundles::duzedoz },
        { "Master", testBundles::master },
    };

    PlayingPlugin playing;
    HostWindow host;
};
