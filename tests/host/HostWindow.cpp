#include "HostWindow.h"

#include <stdexcept>

#include "../common/NativeWindows.h"

namespace juce
{
// JUCE's own event loop step, which its modal loops are made of: dispatches what is pending, or
// sleeps until an event source (the display, the message queue, a plug-in's descriptor) is ready.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

void turnMessageLoop (int milliseconds)
{
    // A host's event loop sleeps until something is due, where runDispatchLoopUntil would wake
    // every millisecond to look: that polling would be the host's own cost, and it would hide
    // part of what a plug-in's view costs by filling its idle time. A timer ends the turn.
    bool due = false;
    juce::Timer::callAfterDelay (juce::jmax (0, milliseconds), [&due] { due = true; });

    while (! due)
        juce::dispatchNextMessageOnSystemQueue (false);
}

HostWindow::HostWindow (juce::AudioPluginInstance& instance)
    : window (instance.createEditorIfNeeded())
{
    if (window == nullptr)
        throw std::runtime_error ("the plug-in has no view");

    window->addToDesktop (0);
    window->setVisible (true);
}

HostWindow::~HostWindow()
{
    // JUCE's embedding window answers each size change of the plug-in's window with a queued
    // call that holds a plain pointer to itself; one still queued when it is deleted would run
    // on freed memory. So, as a host hides a window before it destroys it, those calls run first.
    window->setVisible (false);
    turnMessageLoop (200);
    window.reset();
    turnMessageLoop (100);
}

unsigned long HostWindow::nativeWindow() const
{
    return (unsigned long) (juce::pointer_sized_uint) window->getPeer()->getNativeHandle();
}

void HostWindow::setMapped (bool mapped)
{
    nativeWindows::setMapped (nativeWindow(), mapped);
}
