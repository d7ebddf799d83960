#include "WindowManagerAtoms.h"

// Xlib stays in this file: its macros (None, KeyPress...) clash with JUCE's names.
#include <X11/Xlib.h>

void createWindowManagerAtoms()
{
    static Display* const display = [] {
        auto* d = XOpenDisplay (nullptr);

        if (d != nullptr)
        {
            const char* const names[] = { "WM_PROTOCOLS", "WM_TAKE_FOCUS", "WM_DELETE_WINDOW", "_NET_WM_PING",
                                          "WM_CHANGE_STATE", "WM_STATE", "_NET_WM_WINDOW_TYPE", "_NET_WM_STATE",
                                          "_NET_WM_STATE_HIDDEN", "_NET_WM_WINDOW_TYPE_NORMAL",
                                          "_NET_WM_STATE_SKIP_TASKBAR" };

            for (auto* name : names)
                XInternAtom (d, name, False);

            XSync (d, False);
        }

        return d;
    }();

    (void) display;
}
