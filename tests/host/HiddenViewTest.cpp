#include <gtest/gtest.h>

#include "../common/MusicFeeder.h"
#include "../common/NativeWindows.h"
#include "../common/WindowManagerAtoms.h"
#include "HostWindow.h"
#include "HostedPlugin.h"
#include "ServerRecords.h"
#include "TestBundles.h"

// Some hosts close a plug-in window by unmapping their own top-level window only: the plug-in's
// view stays open, embedded and mapped under an unmapped ancestor. Nobody sees it, so it must not
// be drawn into; shown again, it must move on. The plug-in runs its own copy of JUCE inside the
// bundle, so all of this is watched from outside, as the X server sees it.
TEST (HostHiddenView, AViewHiddenByItsHostIsNotDrawnIntoAndMovesAgainWhenShown)
{
    const std::pair<const char*, juce::String> bundles[] = {
        { "Duzedoz", testBundles::duzedoz },
        { "Master", testBundles::master },
    };

    createWindowManagerAtoms();

    for (const auto& [label, bundle] : bundles)
    {
        SCOPED_TRACE (label);
        HostedPlugin plugin (bundle);
        plugin.runEverySection (0.75f);
        plugin.prepare (musicLoop::sampleRate, 256);
        MusicFeeder audio (plugin.instance(), 256);
        HostWindow host (plugin.instance());
        turnMessageLoop (500);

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
