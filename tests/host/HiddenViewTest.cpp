#include <gtest/gtest.h>

#include "../common/NativeWindows.h"
#include "../common/WindowManagerAtoms.h"
#include "PlayingView.h"
#include "ServerRecords.h"

// Some hosts close a plug-in window by unmapping their own top-level window only: the plug-in's
// view stays open, embedded and mapped under an unmapped ancestor. Nobody sees it, so it must not
// be drawn into; shown again, it must move on. The plug-in runs its own copy of JUCE inside the
// bundle, so all of this is watched from outside, as the X server sees it.
TEST (HostHiddenView, AViewHiddenByItsHostIsNotDrawnIntoAndMovesAgainWhenShown)
{
    createWindowManagerAtoms();

    for (const auto& [label, bundle] : PlayingView::bundles)
    {
        SCOPED_TRACE (label);
        PlayingView playing (bundle);
        auto& host = playing.host;

        // The plug-in's windows are all that the host's window holds.
        const auto pluginWindows = nativeWindows::below (host.nativeWindow());
        ASSERT_FALSE (pluginWindows.empty());

        const auto uploadsWhile = [&] (int milliseconds)
        {
            ImageUploadCounter uploads (pluginWindows);
            turnMessageLoop (milliseconds);
            return uploads.stop();
        };

        EXPECT_GT (uploadsWhile (500), 0);  // the counter sees the drawing of an open view

        host.setMapped (false);
        turnMessageLoop (500);  // a frame under way when the window went may still land
        EXPECT_EQ (uploadsWhile (1000), 0);

        // Shown again, the scenes move: the view changes from one picture to a later one.
        host.setMapped (true);
        turnMessageLoop (300);
        const auto before = nativeWindows::capture (host.nativeWindow());
        ASSERT_FALSE (before.empty());

        bool moved = false;
        for (int attempt = 0; attempt < 30 && ! moved; ++attempt)
        {
            turnMessageLoop (100);
            moved = nativeWindows::capture (host.nativeWindow()) != before;
        }
        EXPECT_TRUE (moved);
    }
}
