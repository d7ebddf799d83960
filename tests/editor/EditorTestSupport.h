/*
 * Lets the editor tests reach TavrinEditor's private members and routines, and builds the
 * processor-plus-editor object they run against. TavrinEditorTestAccess holds only static
 * forwarders: each one returns the editor member of the same name by reference, in a const and a
 * non-const overload, or calls a private painter, the tick step or a timer query.
 * EditorOnProcessor owns, in declaration order, the window-manager atoms flag, JUCE's GUI
 * initialiser, the processor and the editor. Each is therefore built after what it needs and
 * destroyed before it.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "../common/WindowManagerAtoms.h"
#include "editor/TavrinEditor.h"
#include "plugin/Corvelle.h"

/** Reaches the editor's private state: the clock seam, the animated values, the cached layout and
    the painting routines, none of which a public figure shows. */
struct TavrinEditorTestAccess
{
// With an auto& return, each forwarder's type follows the editor's own declaration of the member,
// and the const overload serves tests that hold a const editor.
#define TAVRIN_EDITOR_MEMBER(name) \
    static auto& name (TavrinEditor& e) { return e.name; } \
    static const auto& name (const TavrinEditor& e) { return e.name; }

    TAVRIN_EDITOR_MEMBER (metalLook)
    TAVRIN_EDITOR_MEMBER (dials)
    TAVRIN_EDITOR_MEMBER (dialAttachments)
    TAVRIN_EDITOR_MEMBER (enableWatchers)
    TAVRIN_EDITOR_MEMBER (backdrop)
    TAVRIN_EDITOR_MEMBER (scaledBackdrop)
    TAVRIN_EDITOR_MEMBER (sprites)
    TAVRIN_EDITOR_MEMBER (panelCrop)
    TAVRIN_EDITOR_MEMBER (roundLedOn)
    TAVRIN_EDITOR_MEMBER (roundLedOff)
    TAVRIN_EDITOR_MEMBER (sunspot)
    TAVRIN_EDITOR_MEMBER (roundLedRed)
    TAVRIN_EDITOR_MEMBER (barLedRed)
    TAVRIN_EDITOR_MEMBER (barLedRedScaled)
    TAVRIN_EDITOR_MEMBER (cardFace)
    TAVRIN_EDITOR_MEMBER (cardBack)
    TAVRIN_EDITOR_MEMBER (solarFrames)
    TAVRIN_EDITOR_MEMBER (paleFrames)
    TAVRIN_EDITOR_MEMBER (barLedOff)
    TAVRIN_EDITOR_MEMBER (barLedOn)
    TAVRIN_EDITOR_MEMBER (barLedOffScaled)
    TAVRIN_EDITOR_MEMBER (barLedOnScaled)
    TAVRIN_EDITOR_MEMBER (tapeLedOffScaled)
    TAVRIN_EDITOR_MEMBER (tapeLedOnScaled)
    TAVRIN_EDITOR_MEMBER (clipLedOnScaled)
    TAVRIN_EDITOR_MEMBER (clipLedRedScaled)
    TAVRIN_EDITOR_MEMBER (brandLedOffScaled)
    TAVRIN_EDITOR_MEMBER (brandLedRedScaled)
    TAVRIN_EDITOR_MEMBER (sceneSprites)
    TAVRIN_EDITOR_MEMBER (reelA)
    TAVRIN_EDITOR_MEMBER (reelB)
    TAVRIN_EDITOR_MEMBER (sceneBounds)
    TAVRIN_EDITOR_MEMBER (meterBounds)
    TAVRIN_EDITOR_MEMBER (limiterPanelBounds)
    TAVRIN_EDITOR_MEMBER (scopeHistory)
    TAVRIN_EDITOR_MEMBER (lastSequence)
    TAVRIN_EDITOR_MEMBER (lastPublishTime)
    TAVRIN_EDITOR_MEMBER (glow)
    TAVRIN_EDITOR_MEMBER (transient)
    TAVRIN_EDITOR_MEMBER (localBeatPhase)
    TAVRIN_EDITOR_MEMBER (beatGlow)
    TAVRIN_EDITOR_MEMBER (reelSpeed)
    TAVRIN_EDITOR_MEMBER (sunFrame)
    TAVRIN_EDITOR_MEMBER (sheenDrive)
    TAVRIN_EDITOR_MEMBER (densityFlash)
    TAVRIN_EDITOR_MEMBER (densitySpin)
    TAVRIN_EDITOR_MEMBER (clipGlow)
    TAVRIN_EDITOR_MEMBER (bodyPulse)
    TAVRIN_EDITOR_MEMBER (midFollower)
    TAVRIN_EDITOR_MEMBER (brandFlash)
    TAVRIN_EDITOR_MEMBER (spotPhase)
    TAVRIN_EDITOR_MEMBER (cardClock)
    TAVRIN_EDITOR_MEMBER (sunTurn)
    TAVRIN_EDITOR_MEMBER (clipUntil)
    TAVRIN_EDITOR_MEMBER (reelAngle)
    TAVRIN_EDITOR_MEMBER (meterLevel)
    TAVRIN_EDITOR_MEMBER (lastTick)
    TAVRIN_EDITOR_MEMBER (cardStart)
    TAVRIN_EDITOR_MEMBER (flickerRandom)
    TAVRIN_EDITOR_MEMBER (flickerNext)
    TAVRIN_EDITOR_MEMBER (flickerUntil)
    TAVRIN_EDITOR_MEMBER (brandFlicker)
    TAVRIN_EDITOR_MEMBER (limiterSwitch)
    TAVRIN_EDITOR_MEMBER (thresholdFader)
    TAVRIN_EDITOR_MEMBER (releaseFader)
    TAVRIN_EDITOR_MEMBER (limiterAttachment)
    TAVRIN_EDITOR_MEMBER (thresholdAttachment)
    TAVRIN_EDITOR_MEMBER (releaseAttachment)
#undef TAVRIN_EDITOR_MEMBER

    static int editionIndex (const TavrinEditor& e) { return e.editionIndex; }
    // Returns the limiter and motion sources the editor holds, as plain pointers, for comparison
    // with the processor's own.
    static const std::atomic<float>* reductionSource (const TavrinEditor& e) { return e.reductionSource; }
    static TavrinMotion* motionSource (const TavrinEditor& e) { return e.motionSource; }

    /** One animation step at an exact time of the millisecond counter. */
    static void tick (TavrinEditor& e, double now) { e.tick (now); }
    // Reads the editor's animation timer state.
    static bool isTimerRunning (const TavrinEditor& e) { return e.isTimerRunning(); }
    static int timerInterval (const TavrinEditor& e) { return e.getTimerInterval(); }

    // These call the editor's paint routines on a Graphics the test supplies, often a recording or
    // image context. k selects a section, r is the drawing area, and v and x are passed through as
    // given.
    static void paintSingle (TavrinEditor& e, juce::Graphics& g, size_t k) { e.paintSingle (g, k); }
    static void paintSinglePlate (const TavrinEditor& e, juce::Graphics& g, size_t k) { e.paintSinglePlate (g, k); }
    static void paintBranding (const TavrinEditor& e, juce::Graphics& g) { e.paintBranding (g); }
    static void paintCard (const TavrinEditor& e, juce::Graphics& g) { e.paintCard (g); }
    static void paintScene (TavrinEditor& e, juce::Graphics& g, size_t k) { e.paintScene (g, k); }
    static void paintSun (const TavrinEditor& e, juce::Graphics& g, juce::Rectangle<float> r, float v, float x) { e.paintSun (g, r, v, x); }
    static void paintAttack (const TavrinEditor& e, juce::Graphics& g, juce::Rectangle<float> r, float v, float x) { e.paintAttack (g, r, v, x); }
    static void paintDensity (const TavrinEditor& e, juce::Graphics& g, juce::Rectangle<float> r, float v, float x) { e.paintDensity (g, r, v, x); }
};

/** A processor of one edition with an editor built directly on it (not through createEditor),
    inside JUCE's GUI environment. The editor can be put on the desktop (under Xvfb). */
struct EditorOnProcessor
{
    // The comma expression calls createWindowManagerAtoms for its side effect and stores true.
    // Because atoms is declared first, this runs before ScopedJuceInitialiser_GUI.
    explicit EditorOnProcessor (int edition)
        : atoms ((createWindowManagerAtoms(), true)),
          processor (edition),
          editor (std::make_unique<TavrinEditor> (processor, processor.parameters, processor.limiterReduction,
                                                  processor.motion, edition))
    {
    }

    /** Sets a parameter by ID to a value in its own units, notifying the host and the attachments. */
    void set (const char* id, float value)
    {
        auto* parameter = processor.parameters.getParameter (id);
        // On an unknown ID the ASSERT fails the test and returns from set alone; the caller goes
        // on.
        ASSERT_NE (parameter, nullptr) << id;
        // Values are given in the parameter's own units and normalised here. For "in", 12 becomes
        // 0.75.
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
    }

    bool atoms;  // before JUCE's window system starts: it reads the atoms once
    // Kept alive until after the editor and processor are destroyed, since members go in reverse
    // order.
    juce::ScopedJuceInitialiser_GUI juce;
    Corvelle processor;
    // Held by pointer so a test can destroy the editor and build a new one on the same processor.
    std::unique_ptr<TavrinEditor> editor;
};
