#include "HostErrorHandler.h"

#include <stdexcept>

// Xlib stays in this file: its macros (None, KeyPress...) clash with JUCE's names.
#include <X11/Xlib.h>

namespace
{
int errorsCounted = 0;

int countError (Display*, XErrorEvent*)
{
    ++errorsCounted;
    return 0;
}
} // namespace

HostErrorHandler::HostErrorHandler()
    : before (reinterpret_cast<void*> (XSetErrorHandler (countError))), ownConnection (XOpenDisplay (nullptr))
{
    if (ownConnection == nullptr)
        throw std::runtime_error ("no X display");
}

HostErrorHandler::~HostErrorHandler()
{
    XCloseDisplay (static_cast<Display*> (ownConnection));
    XSetErrorHandler (reinterpret_cast<XErrorHandler> (before));
}

int HostErrorHandler::errorsSeen() const
{
    return errorsCounted;
}

int HostErrorHandler::errorsReachingIt (void* connection) const
{
    const int seenBefore = errorsCounted;
    XWindowAttributes attributes;
    XGetWindowAttributes (static_cast<Display*> (connection != nullptr ? connection : ownConnection), 0, &attributes);  // no window
    return errorsCounted - seenBefore;
}

bool HostErrorHandler::isInstalled() const
{
    // Xlib tells which handler is installed only by installing another, so it goes back.
    const auto installed = XSetErrorHandler (countError);
    XSetErrorHandler (installed);
    return installed == countError;
}
