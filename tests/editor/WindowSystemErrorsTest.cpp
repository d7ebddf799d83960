#include "EditorTestSupport.h"
#include "JuceDisplay.h"

#include <cstdio>
#include <cstdlib>
#include <optional>

// After JUCE's headers, whose names Xlib's macros (None...) would otherwise replace.
#include <X11/Xlib.h>

// An X error goes to one handler for the whole process, the host's: a GTK host exits in it. The
// editor's own connection can raise errors that no care prevents (a window manager destroys a
// window between two requests about it), and those must never reach the host; every other error
// must reach it exactly as before.
namespace
{
int errorsSeenByHost = 0;

int hostHandler (Display*, XErrorEvent*)
{
    ++errorsSeenByHost;
    return 0;
}

[[noreturn]] void fail (const char* what)
{
    std::fprintf (stderr, "%s\n", what);
    std::_Exit (1);
}

/** How many errors reach the host's handler from one request about a window that is gone. */
int errorsReachingHost (Display* connection, Window missing)
{
    const int before = errorsSeenByHost;
    XWindowAttributes attributes;
    XGetWindowAttributes (connection, missing, &attributes);  // a round trip: its error is reported within
    return errorsSeenByHost - before;
}

// Kept for the check at the process's end.
Display* testConnection = nullptr;
Window missingWindow = 0;

/** Registered before the shield existed, this runs after the module's own ending: the host's
    handler must be the installed one again. */
void checkTheHostsHandlerIsBack()
{
    const auto installed = XSetErrorHandler (hostHandler);
    if (installed != hostHandler)
        fail ("the host's handler was not put back at the module's end");
    if (errorsReachingHost (testConnection, missingWindow) != 1)
        fail ("the test's own errors no longer reach the host's handler");
    std::_Exit (0);
}

void runHostWithEditors()
{
    std::atexit (checkTheHostsHandlerIsBack);
    XSetErrorHandler (hostHandler);

    testConnection = XOpenDisplay (nullptr);
    if (testConnection == nullptr)
        fail ("no display");
    missingWindow = XCreateSimpleWindow (testConnection, DefaultRootWindow (testConnection), 0, 0, 10, 10, 0, 0, 0);
    XDestroyWindow (testConnection, missingWindow);
    XSync (testConnection, False);

    // JUCE stays up between the editors, as it does in a host while the plug-in is loaded, and
    // shuts down before the module ends.
    createWindowManagerAtoms();
    std::optional<juce::ScopedJuceInitialiser_GUI> juce (std::in_place);
    auto* const pluginConnection = static_cast<Display*> (juceDisplay());

    const auto expectShielded = [&] (const char* when)
    {
        if (errorsReachingHost (pluginConnection, missingWindow) != 0)
            fail (when);
        if (errorsReachingHost (testConnection, missingWindow) != 1)
            fail ("an error on the test's own connection did not reach the host's handler");
    };

    if (errorsReachingHost (pluginConnection, missingWindow) != 1)
        fail ("before any editor, the plug-in's errors already did not reach the host's handler");

    for (const bool firstClosesFirst : { true, false })
    {
        std::optional<EditorOnProcessor> first (std::in_place, -1);
        std::optional<EditorOnProcessor> second (std::in_place, 4);
        for (auto* rig : { &*first, &*second })
        {
            rig->editor->addToDesktop (0);
            rig->editor->setVisible (true);
        }
        expectShielded ("with two editors open, an error on the plug-in's connection reached the host");

        (firstClosesFirst ? first : second).reset();
        expectShielded ("with one editor closed, an error on the plug-in's connection reached the host");

        (firstClosesFirst ? second : first).reset();
        expectShielded ("with both editors and their windows gone, an error on the plug-in's connection reached the host");
    }

    juce.reset();
    std::exit (0);
}
} // namespace

TEST (WindowSystemErrors, NoErrorOnThePluginsConnectionReachesTheHostUntilTheModuleEnds)
{
    // A process of its own, started afresh, in which the host's handler is in place before any
    // editor and which ends as a host unloads the module.
    GTEST_FLAG_SET (death_test_style, "threadsafe");
    EXPECT_EXIT (runHostWithEditors(), testing::ExitedWithCode (0), "");
}
