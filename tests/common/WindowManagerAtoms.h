#pragma once

#include <X11/Xlib.h>

/** Makes a bare X server (Xvfb without a window manager) look like a desktop session to JUCE.

    JUCE 7.0.5 looks up the window manager's atoms (WM_PROTOCOLS and friends) only if they exist,
    and then sets window properties with them even when the lookup gave None, which a server
    answers with BadAtom and Xlib's default handler turns into an exit. A window manager creates
    these atoms when it starts; here the test creates them. The connection stays open for the
    program's life so that the server, which resets when its last client leaves, keeps them.
    Call it on the message thread before the first window is put on the desktop.
*/
inline void createWindowManagerAtoms()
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
