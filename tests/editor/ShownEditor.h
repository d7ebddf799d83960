#pragma once

#include <vector>

#include "EditorTestSupport.h"
#include "RepaintRecorder.h"
#include "plugin/TavrinSections.h"

/** An editor of one edition on its processor, showing in a recording window and animated by
    ticks at exact times, 1/60 s apart unless a tick says otherwise. The recording window can own a
    native window (see RepaintRecorder). */
struct ShownEditor
{
    explicit ShownEditor (int edition, void* nativeWindow = nullptr)
        : rig (edition), window (*rig.editor, nativeWindow)
    {
        TavrinEditorTestAccess::lastTick (editor()) = now;
    }

    TavrinEditor& editor() { return *rig.editor; }
    TavrinMotion& motion() { return rig.processor.motion; }

    /** Advances the clock and ticks; returns the rectangles the tick invalidated, in editor pixels. */
    const std::vector<juce::Rectangle<int>>& tick (double elapsedMs = 1000.0 / 60.0)
    {
        now += elapsedMs;
        window.repainted.clear();
        TavrinEditorTestAccess::tick (editor(), now);
        return window.repainted;
    }

    /** Every section of the edition running (switched on, as by default, at an amount of 0.6) and
        the full chain's limiter on: the busiest steady picture. */
    void runEverySection()
    {
        const int edition = TavrinEditorTestAccess::editionIndex (editor());
        if (edition < 0)
        {
            for (const auto& section : tavrinSections)
                rig.set (section.amountId, 0.6f);
            rig.set ("limiter_enabled", 1.0f);
        }
        else
        {
            rig.set (tavrinSections[edition].amountId, 0.6f);
        }
    }

    /** Ticks until a tick repaints nothing, for at most two seconds; reports whether one did. */
    bool settle()
    {
        for (int i = 0; i < 120; ++i)
            if (tick().empty())
                return true;
        return false;
    }

    EditorOnProcessor rig;
    RepaintRecorder window;
    double now = 100000.0;  // milliseconds of the counter; well past zero, which means "not started"
};
