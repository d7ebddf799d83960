#include <gtest/gtest.h>

#include "../common/HostErrorHandler.h"
#include "../common/NativeWindows.h"
#include "../common/WindowManagerAtoms.h"
#include "FocusRace.h"
#include "PlayingView.h"
#include "ServerRecords.h"

namespace
{
/** Races a view's plug-in for a second: the race must fire (the server's own record of the errors
    it sends the plug-in tells), none of its errors may reach the host, and the view draws on. */
void race (const char* label, const PlayingView& view, const HostErrorHandler& host)
{
    SCOPED_TRACE (label);
    const auto hostWindow = view.host.nativeWindow();
    const auto pluginWindow = nativeWindows::embeddedClient (hostWindow);
    ASSERT_NE (pluginWindow, 0ul);

    const int errorsBefore = host.errorsSeen();
    ErrorCounter pluginErrors (pluginWindow);
    FocusRace race (pluginWindow);
    turnMessageLoop (1000);
    const int rounds = race.stop();
    turnMessageLoop (200);
    const int errorsRaised = pluginErrors.stop();
    const int errorsReachingHost = host.errorsSeen() - errorsBefore;

    EXPECT_GT (errorsRaised, 0) << "the race never fired in " << rounds << " rounds";
    EXPECT_EQ (errorsReachingHost, 0) << errorsRaised << " errors raised on the plug-in's connection in " << rounds << " rounds";
    std::printf ("%s: %d rounds, %d errors raised on the plug-in's connection, %d reached the host\n", label, rounds,
                 errorsRaised, errorsReachingHost);

    ImageUploadCounter uploads (nativeWindows::below (hostWindow));
    turnMessageLoop (500);
    EXPECT_GT (uploads.stop(), 0);
}
} // namespace

// Closing a plug-in's window in a GTK host under a window manager races the plug-in's focus
// handling against the window manager's teardown, and the plug-in's connection gets an error
// (BadWindow on QueryTree). The host must never see it: with both bundles open at once, each with
// its own copy of JUCE, its own connection and its own handler (the second chained to the first),
// and as they close in either order; the host's own errors reach it all along. Once both have
// closed in the reverse order of their opening, the host's handler is installed again; in the
// other order the first bundle's stays, passing the host's errors on, until its connection closes.
TEST (HostClosingRace, NoErrorOfAPluginsConnectionReachesTheHostsHandlerAndTheViewsDrawOn)
{
    createWindowManagerAtoms();
    const juce::ScopedJuceInitialiser_GUI juce;  // the host stays up between its plug-ins
    const HostErrorHandler host;

    for (const bool duzedozClosesFirst : { true, false })
    {
        SCOPED_TRACE (duzedozClosesFirst ? "Duzedoz closes first" : "Master closes first");
        auto duzedoz = std::make_unique<PlayingView> (testBundles::duzedoz);
        auto master = std::make_unique<PlayingView> (testBundles::master);
        race ("Duzedoz", *duzedoz, host);
        race ("Master", *master, host);
        EXPECT_EQ (host.errorsReachingIt(), 1);

        (duzedozClosesFirst ? duzedoz : master).reset();
        race (duzedozClosesFirst ? "Master, alone" : "Duzedoz, alone", duzedozClosesFirst ? *master : *duzedoz, host);
        EXPECT_EQ (host.errorsReachingIt(), 1);
        (duzedozClosesFirst ? master : duzedoz).reset();

        turnMessageLoop (300);
        EXPECT_EQ (host.errorsReachingIt(), 1);
        if (! duzedozClosesFirst)
        {
            EXPECT_TRUE (host.isInstalled());
        }
    }
}
