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

/** Keeps the window system's errors on the plug-in's own connection away from the host while an
    editor is open, its window's teardown included.

    X reports an error to one process-wide handler, which the host owns, and a GTK host exits on
    any error that reaches it. The plug-in's connection can raise errors that no care of ours
    prevents: a window that the window manager destroys between two of the framework's requests
    about it, say. From the first shield on, an error on the plug-in's connection is dropped and
    every other error goes on to the handler installed before, exactly as it did. Once the last
    shield has gone and the window system has finished with its window, or when the plug-in's
    connection closes, or at the latest when the process ends, the handler installed before is put
    back, unless someone installed one after ours, which is then left in place (and ours, which
    theirs may call, stays in force). The module's code stays mapped until the process ends once a
    shield was raised, even when the host unloads it, so that no handler chained to ours ever calls
    into unloaded code.

    Construct one before an editor's window exists and destroy it with the editor. Message thread.
    Nothing happens where X is not the window system. */
class WindowSystemErrorShield
{
public:
    WindowSystemErrorShield();
    ~WindowSystemErrorShield();

    WindowSystemErrorShield (const WindowSystemErrorShield&) = delete;
    WindowSystemErrorShield& operator= (const WindowSystemErrorShield&) = delete;
};
