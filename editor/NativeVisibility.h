#pragma once

namespace juce
{
class Component;
}

// Whether anyone can see a component comes in two parts of very different cost; a component is on
// the screen when both say so.

/** Whether the component and every parent are visible on a window of the desktop (one that is not
    minimised, where the window system is not asked below). Costs nothing. Message thread. */
bool isShownOnDesktop (const juce::Component&);

/** Whether the window system shows the component's window, asked of the window system itself.
    Unlike juce::Component::isShowing(), this turns false when a host hides the plug-in's window by
    unmapping one of its own windows around it, as some hosts do when their plug-in window is
    closed. Costs one round trip to the window system where there is one to ask (X11); true
    elsewhere, where isShownOnDesktop already tells. Message thread. */
bool isShownByWindowSystem (const juce::Component&);
