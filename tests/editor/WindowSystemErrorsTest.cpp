#include "EditorTestSupport.h"
#include "JuceDisplay.h"

#include <optional>

// After JUCE's headers, whose names Xlib's macros (None...) would otherwise replace.
#include <X11/Xlib.h>

namespace juce
{
// JUCE's own event loop step. JUCE 7.0.5 offers runDispatchLoopUntil only where modal loops are
// allowed, and the plug-in's code, which these tests link, does not allow them.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

// An X error goes to one handler for the whole process, the host's: a GTK host exits in it. The
// editor's own connection can raise errors that no care prevents (a window manager destroys a
// window between two requests about it), and those must never reach the host; every other error
// must reach it exactly as before.
namespace
{
int errorsSeenByHost = 0;
int errorsSeenByLaterHandler = 0;
XErrorHandler beforeLaterHandler = nullptr;

int hostHandler (Display*, XErrorEvent*)
{
    ++errorsSeenByHost;
    return 0;
}

/** Another module's handler, installed after the editor's and passing every error on to the one
    it replaced, as the editor's own does. */
int laterHandler (Display* display, XErrorEvent* error)
{
    ++errorsSeenByLaterHandler;
    return beforeLaterHandler (display, error);
}

/** Whatever handler is installed now. Xlib tells only by installing another, so it goes back. */
XErrorHandler installedHandler()
{
    const auto installed = XSetErrorHandler (hostHandler);
    XSetErrorHandler (installed);
    return installed;
}

/** Runs what the message loop has pending, as a host's loop does between its own events. */
void letTheLoopComeRound()
{
    while (juce::dispatchNextMessageOnSystemQueue (true))
    {
    }
}

/** A host process with JUCE up, its own error handler installed before any editor, and a
    connection of its own to the same server. */
struct Host
{
    Host()
    {
        createWindowManagerAtoms();
        juce.emplace();
        letTheLoopComeRound();  // whatever an earlier editor of this process left to do

        previous = XSetErrorHandler (hostHandler);
        ownConnection = XOpenDisplay (nullptr);
        pluginConnection = static_cast<Display*> (juceDisplay());

        // A window of the host's that has gone: every request about it is an error.
        missing = XCreateSimpleWindow (ownConnection, DefaultRootWindow (ownConnection), 0, 0, 10, 10, 0, 0, 0);
        XDestroyWindow (ownConnection, missing);
        XSync (ownConnection, False);
    }

    ~Host()
    {
        XCloseDisplay (ownConnection);
        XSetErrorHandler (previous);
    }

    /** How many errors reach the host's handler from one request on a connection about the
        missing window. The request is a round trip, so its error is reported within. */
    int errorsReachingHost (Display* connection) const
    {
        const int before = errorsSeenByHost;
        XWindowAttributes attributes;
        XGetWindowAttributes (connection, missing, &attributes);
        return errorsSeenByHost - before;
    }

    void expectShielded (const char* when) const
    {
        SCOPED_TRACE (when);
        EXPECT_EQ (errorsReachingHost (pluginConnection), 0) << "an error on the editor's connection reached the host";
        EXPECT_EQ (errorsReachingHost (ownConnection), 1) << "an error on the host's own connection did not reach it";
    }

    std::optional<juce::ScopedJuceInitialiser_GUI> juce;
    XErrorHandler previous = nullptr;
    Display* ownConnection = nullptr;
    Display* pluginConnection = nullptr;
    Window missing = 0;
};

/** An editor of an edition on its processor, with its window on the screen. */
std::unique_ptr<EditorOnProcessor> openEditor (int edition)
{
    auto rig = std::make_unique<EditorOnProcessor> (edition);
    rig->editor->addToDesktop (0);
    rig->editor->setVisible (true);
    return rig;
}
} // namespace

TEST (WindowSystemErrors, NoErrorOnTheEditorsConnectionReachesTheHostUntilTheLastEditorAndItsWindowAreGone)
{
    const Host host;
    ASSERT_EQ (host.errorsReachingHost (host.pluginConnection), 1) << "before any editor, the host sees them";

    for (const bool firstClosesFirst : { true, false })
    {
        SCOPED_TRACE (firstClosesFirst ? "the first editor closes first" : "the second editor closes first");
        auto first = openEditor (-1);
        auto second = openEditor (4);
        host.expectShielded ("two editors open");

        (firstClosesFirst ? first : second).reset();
        host.expectShielded ("one editor closed");

        // The window goes after the editor, and the server's answers about it after that.
        (firstClosesFirst ? second : first).reset();
        host.expectShielded ("both editors closed, before the loop came round");

        letTheLoopComeRound();
        EXPECT_EQ (installedHandler(), hostHandler);
        EXPECT_EQ (host.errorsReachingHost (host.pluginConnection), 1) << "the host's handler is back";
    }
}

TEST (WindowSystemErrors, AHandlerInstalledAfterTheEditorsStaysAndTheEditorsStillShieldsItsConnection)
{
    const Host host;

    // Another module installs its handler while an editor is open, chaining to the editor's.
    auto editor = openEditor (4);
    beforeLaterHandler = XSetErrorHandler (laterHandler);
    editor.reset();
    letTheLoopComeRound();

    ASSERT_EQ (installedHandler(), laterHandler) << "a handler installed after the editor's was replaced";
    errorsSeenByLaterHandler = 0;
    host.expectShielded ("the later handler in place, the editor closed");
    EXPECT_EQ (errorsSeenByLaterHandler, 2);

    // The other module goes and puts back what it replaced: the next editor to close puts the
    // host's handler back.
    XSetErrorHandler (beforeLaterHandler);
    editor = openEditor (4);
    host.expectShielded ("an editor open again");
    editor.reset();
    letTheLoopComeRound();
    EXPECT_EQ (installedHandler(), hostHandler);
}
