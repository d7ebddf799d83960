#pragma once

/** JUCE's own connection to the X server (an Xlib Display*), opened on first use. Kept apart from
    the tests because the declarations of JUCE's window system bring Xlib's macros, which clash
    with JUCE's audio headers. */
void* juceDisplay();
