#include "HostWindow.h"

#include <stdexcept>

#include "../common/NativeWindows.h"

void turnMessageLoop (int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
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
