#pragma once

namespace juce
{
class Component;
}

/** Whether anyone can see a component: it and every parent visible, on a window that the window
    system puts on the screen.

    Unlike juce::Component::isShowing(), this also turns false when a host hides the plug-in's
    window by unmapping one of its own windows around it, as some hosts do when their plug-in
    window is closed. Costs at most one round trip to the window system. Message thread. */
bool isOnScreen (const juce::Component&);
