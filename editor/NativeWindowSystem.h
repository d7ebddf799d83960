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

/** Keeps the window system's errors on the plug-in's own connection away from the host.

    X reports an error to one process-wide handler, which the host owns, and a GTK host exits on
    any error that reaches it. The plug-in's connection can raise errors that no care of ours
    prevents: a window that the window manager destroys between two of the framework's requests
    about it, say. From the first call on, an error on the plug-in's connection is dropped and
    every other error goes on to the handler installed before, exactly as it did; the host's
    handler is put back when the module goes (if nobody installed one after ours, whose handler
    is then left in place), and the module stays loaded until the process ends, so that no
    handler chained to ours ever calls into unloaded code. Call it whenever an editor opens,
    before its window exists. Message thread. Nothing happens where X is not the window system. */
void shieldHostFromWindowSystemErrors();
