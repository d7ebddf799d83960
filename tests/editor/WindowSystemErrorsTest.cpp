#include "../common/HostErrorHandler.h"
#include "EditorTestSupport.h"
#include "JuceDisplay.h"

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
int errorsSeenByLaterHandler = 0;
XErrorHandler beforeLaterHandler = nullptr;

/** Another module's handler, installed after the editor's and passing every error on to the one
    it replaced, as the editor's own does. */
int laterHandler (Display* display, XErrorEvent* error)
{
    ++errorsSeenByLaterHandler;
    return beforeLaterHandler (display, error);
}

/** Runs what the message loop has pending, as a host's loop does between its own events. */
void letTheLoopComeRound()
{
    while (juce::dispatchNextMessageOnSystemQueue (true))
    {
    }
}

/** A host process with JUCE up and its own error handler installed before any editor. */
struct Host
{
    Host()
        : atoms ((createWindowManagerAtoms(), true)),
          pluginConnection ((letTheLoopComeRound(), juceDisplay()))  // what an earlier editor left to do first
    {
    }

    void expectShielded (const char* when) const
    {
        SCOPED_TRACE (when);
        EXPECT_EQ (handler.errorsReachingIt (pluginConnection), 0) << "an error on the editor's connection reached the host";
        EXPECT_EQ (handler.errorsReachingIt(), 1) << "an error on the host's own connection did not reach it";
    }

    bool atoms;  // before JUCE's window system starts: it reads the atoms once
    juce::ScopedJuceInitialiser_GUI juce;
    void* const pluginConnection;
    const HostErrorHandler handler;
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
    ASSERT_EQ (host.handler.errorsReachingIt (host.pluginConnection), 1) << "before any editor, the host sees them";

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
        EXPECT_TRUE (host.handler.isInstalled());
        EXPECT_EQ (host.handler.errorsReachingIt (host.pluginConnection), 1) << "the host's handler is back";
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

    errorsSeenByLaterHandler = 0;
    host.expectShielded ("the later handler in place, the editor closed");
    ASSERT_EQ (errorsSeenByLaterHandler, 2) << "a handler installed after the editor's was replaced";

    // The other module goes and puts back what it replaced: the next editor to close puts the
    // host's handler back.
    XSetErrorHandler (beforeLaterHandler);
    editor = openEditor (4);
    host.expectShielded ("an editor open again");
    editor.reset();
    letTheLoopComeRound();
    EXPECT_TRUE (host.handler.isInstalled());
}
