/*
 * Reaches X windows through one Xlib connection of the program's own, opened on the first call and
 * never closed. Every function gets it from display(), which throws while no server can be
 * reached. The calls that change the server (mapping, creating, destroying) end with XSync, so the
 * change is done when they return. below gathers the window tree depth first, embeddedClient
 * searches that list for a property, and capture reads the pixels of a viewable window.
 */
#include "NativeWindows.h"

#include <stdexcept>

// Xlib stays in this file: its macros (None, KeyPress...) clash with JUCE's names.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace
{
// One connection for the program's life: closing it could be the last client's leave, which
// resets a bare X server.
Display* display()
{
    // The static is opened once; if that first open fails it stays null and every later call
    // throws rather than retrying.
    static Display* const connection = XOpenDisplay (nullptr);

    if (connection == nullptr)
        throw std::runtime_error ("no X display");

    return connection;
}

void collectBelow (Display* d, Window window, std::vector<nativeWindows::Id>& found)
{
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;

    // Zero means the query failed, for example on a window that is already gone; then nothing is
    // added for it.
    if (XQueryTree (d, window, &root, &parent, &children, &count) == 0)
        return;

    // Each child goes in before its own descendants, so the list is depth first, with siblings in
    // the order XQueryTree gives them.
    for (unsigned int i = 0; i < count; ++i)
    {
        found.push_back (children[i]);
        collectBelow (d, children[i], found);
    }

    if (children != nullptr)
        XFree (children);
}
} // namespace

namespace nativeWindows
{
void setMapped (Id window, bool mapped)
{
    auto* d = display();

    if (mapped)
        XMapRaised (d, window);
    else
        XUnmapWindow (d, window);

    XSync (d, False);
}

std::vector<Id> below (Id window)
{
    std::vector<Id> found;
    collectBelow (display(), window, found);
    return found;
}

Id embeddedClient (Id window)
{
    auto* d = display();
    const auto info = XInternAtom (d, "_XEMBED_INFO", False);

    for (const auto candidate : below (window))
    {
        Atom type = 0;
        int format = 0;
        unsigned long items = 0;
        unsigned long remaining = 0;
        unsigned char* value = nullptr;

        // Asks for at most two 32-bit items; a type of 0 means the window lacks the property, so
        // only windows that carry it match.
        if (XGetWindowProperty (d, candidate, info, 0, 2, False, AnyPropertyType, &type, &format, &items,
                                &remaining, &value) == Success)
        {
            if (value != nullptr)
                XFree (value);
            if (type != 0)
                return candidate;
        }
    }

    return 0;
}

std::vector<std::uint32_t> capture (Id window)
{
    auto* d = display();
    XWindowAttributes attributes;

    // IsViewable needs the window and every ancestor mapped; an unmapped window gives an empty
    // vector rather than an error.
    if (XGetWindowAttributes (d, window, &attributes) == 0 || attributes.map_state != IsViewable)
        return {};

    auto* image = XGetImage (d, window, 0, 0, (unsigned int) attributes.width, (unsigned int) attributes.height,
                             AllPlanes, ZPixmap);
    if (image == nullptr)
        return {};

    std::vector<std::uint32_t> pixels;
    pixels.reserve ((size_t) attributes.width * (size_t) attributes.height);

    for (int y = 0; y < attributes.height; ++y)
        for (int x = 0; x < attributes.width; ++x)
            pixels.push_back ((std::uint32_t) XGetPixel (image, x, y));

    XDestroyImage (image);
    return pixels;
}

Id create (Id parent, int width, int height)
{
    auto* d = display();
    const auto window = XCreateSimpleWindow (d, parent != 0 ? parent : DefaultRootWindow (d), 0, 0,
                                             (unsigned int) width, (unsigned int) height, 0, 0, 0);
    XMapWindow (d, window);
    XSync (d, False);
    return window;
}

void destroy (Id window)
{
    auto* d = display();
    XDestroyWindow (d, window);
    XSync (d, False);
}
} // namespace nativeWindows
