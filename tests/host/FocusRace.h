#pragma once

#include <memory>

/** The race that a window manager runs with a plug-in whose window closes, provoked again and
    again from a thread and an X connection of its own while the host's message loop turns.

    When a host's window closes, the host sends the plug-in's window XEMBED focus messages, and the
    plug-in (JUCE's window system) asks the server which window has the input focus and then walks
    up from that window, one request per ancestor, while the window manager destroys its frame
    around the closing window: the walk then asks about a window that is gone, and the server
    answers with an error on the plug-in's connection. Here each round gives the input focus to the
    innermost of a deep stack of top-level windows, as a window manager's frames are, so that the
    plug-in's walk takes many round trips, sends the plug-in's window focus-in and focus-out, and
    destroys the stack at a varying moment of that walk. */
class FocusRace
{
public:
    /** Starts racing against the plug-in's own window (an X window id), the XEMBED client inside
        a host's window. */
    explicit FocusRace (unsigned long pluginWindow);
    ~FocusRace();

    /** Ends the race; returns how many rounds ran. */
    int stop();

private:
    struct Racer;
    std::unique_ptr<Racer> racer;
};
