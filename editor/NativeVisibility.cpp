// On X11 this switch brings in the declarations of JUCE's window system (its display connection,
// its lock and its dynamically loaded Xlib functions), as JUCE's own modules include them;
// elsewhere it does nothing. The Xlib macros it brings stay in this file.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1

#include "editor/NativeVisibility.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
const juce::Component& topLevelOf (const juce::Component& component)
{
    const auto* topLevel = &component;
    while (topLevel->getParentComponent() != nullptr)
        topLevel = topLevel->getParentComponent();
    return *topLevel;
}

#if JUCE_LINUX || JUCE_BSD
/** The X window of a component's peer; 0 for none (no peer, or one that only records, say). */
::Window nativeWindowOf (const juce::Component& component)
{
    auto* const peer = topLevelOf (component).getPeer();
    return peer == nullptr ? 0 : (::Window) (juce::pointer_sized_uint) peer->getNativeHandle();
}
#endif
} // namespace

bool isShownOnDesktop (const juce::Component& component)
{
    for (const auto* c = &component; c != nullptr; c = c->getParentComponent())
        if (! c->isVisible())
            return false;

    auto* const peer = topLevelOf (component).getPeer();
    if (peer == nullptr)
        return false;

#if JUCE_LINUX || JUCE_BSD
    // JUCE's isMinimised asks X for the WM_STATE property, a round trip of its own, and the map
    // state that the window system part asks covers minimising as well. A peer without a native
    // window has only its own word.
    if (nativeWindowOf (component) != 0)
        return true;
#endif

    return ! peer->isMinimised();
}

bool isShownByWindowSystem (const juce::Component& component)
{
#if JUCE_LINUX || JUCE_BSD
    // A host that closes its plug-in window by unmapping its own top-level window leaves the
    // plug-in's window mapped and never iconic; the map state sees the ancestors too, and a window
    // manager unmaps an iconified window. Asked on JUCE's own connection under JUCE's lock.
    const auto window = nativeWindowOf (component);
    if (window == 0)
        return true;

    auto* const display = juce::XWindowSystem::getInstance()->getDisplay();
    if (display == nullptr)
        return false;

    XWindowAttributes attributes;
    juce::XWindowSystemUtilities::ScopedXLock lock;
    return juce::X11Symbols::getInstance()->xGetWindowAttributes (display, window, &attributes) != 0
           && attributes.map_state == IsViewable;
#else
    // Elsewhere JUCE's own answer, which isShownOnDesktop gives, is the whole answer.
    juce::ignoreUnused (component);
    return true;
#endif
}
