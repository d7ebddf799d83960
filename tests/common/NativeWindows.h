#pragma once

#include <cstdint>
#include <vector>

/** X11 windows reached as a host or a window manager reaches them: through a connection of this
    program's own, never through JUCE. Ids are X window ids; a JUCE peer's native handle is one.
    Call on the message thread, with a display. */
namespace nativeWindows
{
using Id = unsigned long;

/** Maps (and raises) or unmaps a window behind its owner's back, as a host shows or hides its own
    window; returns once the server has done it. */
void setMapped (Id window, bool mapped);

/** Every window below a window, at any depth. */
std::vector<Id> below (Id window);

/** The first window below a window that says it is an XEMBED client (it carries _XEMBED_INFO),
    at any depth: the plug-in's own window inside a host's; 0 when there is none. */
Id embeddedClient (Id window);

/** A window's pixels as the screen shows them (its children's included), row by row; empty when
    the window is not viewable. */
std::vector<std::uint32_t> capture (Id window);

/** A new mapped window of this size at the parent's origin (0: on the root window). */
Id create (Id parent, int width, int height);

void destroy (Id window);
} // namespace nativeWindows
