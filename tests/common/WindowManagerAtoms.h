#pragma once

/** Makes a bare X server (Xvfb without a window manager) look like a desktop session to JUCE.

    JUCE 7.0.5 looks up the window manager's atoms (WM_PROTOCOLS and friends) only if they exist,
    and then sets window properties with them even when the lookup gave None, which a server
    answers with BadAtom and Xlib's default handler turns into an exit. A window manager creates
    these atoms when it starts; here the test creates them. The connection stays open until the
    program exits so that the server, which resets when its last client leaves, keeps them.
    Call it on the message thread before the first window is put on the desktop.
*/
void createWindowManagerAtoms();
