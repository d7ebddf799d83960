/*
 * Runs the race on its own thread and X connection: the constructor opens the display, interns the
 * _XEMBED atom and starts race(), which repeats rounds until finish() sets stopping. Each round
 * builds a nested window stack, focuses its innermost window, sends the plug-in window focus-in
 * then focus-out, and destroys the stack after a random delay. stop() joins the thread and returns
 * the rounds counted.
 */
#include "FocusRace.h"

#include <atomic>
#include <chrono>
#include <random>
#include <stdexcept>
#include <thread>

// Xlib stays in this file: its macros (None, KeyPress...) clash with JUCE's names.
#include <X11/Xlib.h>

namespace
{
// Deep enough that the plug-in's walk up from the focus takes a few milliseconds.
constexpr int stackDepth = 100;

enum XEmbedMessage : long
{
    focusIn = 4,
    focusOut = 5
};
} // namespace

struct FocusRace::Racer
{
    explicit Racer (unsigned long pluginWindowIn)
        : pluginWindow (pluginWindowIn), display (XOpenDisplay (nullptr))
    {
        if (display == nullptr)
            throw std::runtime_error ("no X display");

        xembed = XInternAtom (display, "_XEMBED", False);
        // The atom is interned before the thread starts because send() reads it on that thread.
        thread = std::thread ([this] { race(); });
    }

    ~Racer()
    {
        finish();
        XCloseDisplay (display);
    }

    void finish()
    {
        stopping = true;
        if (thread.joinable())
            thread.join();
    }

    void race()
    {
        // A fixed seed gives every run the same sequence of delays, so a failing run repeats its
        // timings.
        std::mt19937 random (21);
        std::uniform_int_distribution<int> destroyAfterMicroseconds (0, 6000);

        while (! stopping)
        {
            const auto stack = XCreateSimpleWindow (display, DefaultRootWindow (display), 0, 0, 20, 20, 0, 0, 0);
            auto focus = stack;
            for (int depth = 1; depth < stackDepth; ++depth)
            {
                focus = XCreateSimpleWindow (display, focus, 0, 0, 20, 20, 0, 0, 0);
                XMapWindow (display, focus);
            }
            // The root is mapped after its descendants so that the innermost window is viewable
            // when it takes the focus; XSetInputFocus fails on an unviewable window.
            XMapWindow (display, stack);
            XSetInputFocus (display, focus, RevertToParent, CurrentTime);
            // Syncing makes the focus change land before the plug-in gets the messages and asks
            // for the focus.
            XSync (display, False);

            send (focusIn);
            send (focusOut);
            XFlush (display);

            std::this_thread::sleep_for (std::chrono::microseconds (destroyAfterMicroseconds (random)));
            // Destroying the root also destroys every descendant, the focused window included.
            XDestroyWindow (display, stack);
            XSync (display, False);
            ++rounds;

            std::this_thread::sleep_for (std::chrono::milliseconds (5));
        }
    }

    void send (XEmbedMessage message)
    {
        XEvent event {};
        event.xclient.type = ClientMessage;
        event.xclient.window = pluginWindow;
        event.xclient.message_type = xembed;
        event.xclient.format = 32;
        event.xclient.data.l[0] = CurrentTime;
        event.xclient.data.l[1] = message;
        XSendEvent (display, pluginWindow, False, NoEventMask, &event);
    }

    const Window pluginWindow;
    Display* const display;
    Atom xembed = 0;
    std::atomic<bool> stopping { false };
    std::atomic<int> rounds { 0 };
    std::thread thread;
};

FocusRace::FocusRace (unsigned long pluginWindow)
    : racer (std::make_unique<Racer> (pluginWindow))
{
}

FocusRace::~FocusRace() = default;

int FocusRace::stop()
{
    racer->finish();
    return racer->rounds.load();
}
