#include "WindowManagerAtoms.h"

#include <memory>

// Xlib stays in this file: its macros (None, KeyPress...) clash with JUCE's names.
#include <X11/Xlib.h>

namespace
{
Display* openWithAtoms()
{
    auto* display = XOpenDisplay (nullptr);

    if (display != nullptr)
    {
        const char* const names[] = { "WM_PROTOCOLS", "WM_TAKE_FOCUS", "WM_DELETE_WINDOW", "_NET_WM_PING",
                                      "WM_CHANGE_STATE", "WM_STATE", "_NET_WM_WINDOW_TYPE", "_NET_WM_STATE",
                                      "_NET_WM_STATE_HIDDEN", "_NET_WM_WINDOW_TYPE_NORMAL",
                                      "_NET_WM_STATE_SKIP_TASKBAR" };

        for (auto* name : names)
            XInternAtom (display, name, False);

        XSync (display, False);
    }

    return display;
}
} // namespace

void createWindowManagerAtoms()
{
    // Closed when the program exits, before the leak checker of a checked build looks: a pointer
    // that nothing reads would be optimised away and the open connection reported as leaked.
    static const std::unique_ptr<Display, decltype (&XCloseDisplay)> display { openWithAtoms(), XCloseDisplay };
}
