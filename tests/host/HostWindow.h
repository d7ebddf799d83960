#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

/** Runs the host's message loop for a while, as a host's event loop runs while a window is open. */
void turnMessageLoop (int milliseconds);

/** A host's top-level window around a hosted plug-in's view, opened and closed as a host does:
    the host's editor of the instance, which embeds the plug-in's own X window, put on the desktop
    and shown. The view draws while the message loop turns. Message thread, with a display; call
    createWindowManagerAtoms() before the first. */
class HostWindow
{
public:
    /** Opens the instance's view; throws std::runtime_error when it has none. */
    explicit HostWindow (juce::AudioPluginInstance&);
    /** Hides the window, lets its queued calls run, then deletes it. */
    ~HostWindow();

    juce::AudioProcessorEditor& editor() const noexcept { return *window; }

    /** The window's X window id. */
    unsigned long nativeWindow() const;

    /** Shows or hides the window behind JUCE's back by mapping or unmapping its X window, as a
        host does that only hides its plug-in window when the user closes it. */
    void setMapped (bool mapped);

private:
    std::unique_ptr<juce::AudioProcessorEditor> window;

    JUCE_DECLARE_NON_COPYABLE (HostWindow)
};
