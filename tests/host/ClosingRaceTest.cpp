#include <gtest/gtest.h>

#include "../common/NativeWindows.h"
#include "../common/WindowManagerAtoms.h"
#include "FocusRace.h"
#include "PlayingView.h"
#include "ServerRecords.h"

// After JUCE's headers, whose names Xlib's macros (None...) would otherwise replace.
#include <X11/Xlib.h>

namespace
{
int errorsSeenByHost = 0;

// A GTK host's handler exits the program on any error; this one counts them.
int hostHandler (Display*, XErrorEvent*)
{
    ++errorsSeenByHost;
    return 0;
}

/** The host's handler, installed for the test's duration; installed before any view opens, as a
    host's is. */
struct HostErrorHandler
{
    HostErrorHandler() : previous (XSetErrorHandler (hostHandler)) { errorsSeenByHost = 0; }
    ~HostErrorHandler() { XSetErrorHandler (previous); }

    XErrorHandler previous;
};
} // namespace

// Closing a plug-in's window in a GTK host under a window manager races the plug-in's focus
// handling against the window manager's teardown, and the plug-in's connection gets an error
// (BadWindow on QueryTree). The host must never see it.
TEST (HostClosingRace, NoErrorOfThePluginsConnectionReachesTheHostsHandlerAndTheViewDrawsOn)
{
    createWindowManagerAtoms();
    const HostErrorHandler handler;

    for (const auto& [label, bundle] : PlayingView::bundles)
    {
        SCOPED_TRACE (label);
        PlayingView playing (bundle);
        const auto& host = playing.host;

        const auto pluginWindow = nativeWindows::embeddedClient (host.nativeWindow());
        ASSERT_NE (pluginWindow, 0ul);

        // The server's own record of the errors it sends the plug-in shows that the race fired.
        ErrorCounter pluginErrors (pluginWindow);
        FocusRace race (host.nativeWindow(), pluginWindow);
        turnMessageLoop (2000);
        const int rounds = race.stop();
        turnMessageLoop (200);
        const int errorsRaised = pluginErrors.stop();

        EXPECT_GT (errorsRaised, 0) << "the race never fired in " << rounds << " rounds";
        EXPECT_EQ (errorsSeenByHost, 0) << errorsRaised << " errors raised on the plug-in's connection in " << rounds << " rounds";
        std::printf ("%s: %d rounds, %d errors raised on the plug-in's connection, %d reached the host\n", label,
                     rounds, errorsRaised, errorsSeenByHost);

        ImageUploadCounter uploads (nativeWindows::below (host.nativeWindow()));
        turnMessageLoop (500);
        EXPECT_GT (uploads.stop(), 0);
    }
}
