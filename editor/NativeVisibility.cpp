// On X11 this switch brings in the declarations of JUCE's window system (its display connection,
// its lock and its dynamically loaded Xlib functions), as JUCE's own modules include them;
// elsewhere it does nothing. The Xlib macros it brings stay in this file.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1

#include "editor/NativeVisibility.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
#if JUCE_LINUX || JUCE_BSD
/** Whether an X window and all its ancestors are mapped. A host that closes its plug-in window by
    unmapping its own top-level window leaves the plug-in's window mapped and never iconic, which
    is all that JUCE's isMinimised asks (the WM_STATE property); the map state sees the ancestors
    too, and a window manager unmaps an iconified window, so minimising is covered as well. It
    asks JUCE's own connection under JUCE's lock: one round trip, as the WM_STATE query cost. */
bool isViewable (::Window window)
{
    auto* const display = juce::XWindowSystem::getInstance()->getDisplay();
    if (display == nullptr)
        return false;

    XWindowAttributes attributes;
    juce::XWindowSystemUtilities::ScopedXLock lock;
    return juce::X11Symbols::getInstance()->xGetWindowAttributes (display, window, &attributes) != 0
           && attributes.map_state == IsViewable;
}
#endif
} // namespace

bool isOnScreen (const juce::Component& component)
{
#if JUCE_LINUX || JUCE_BSD
    // The visibility of the components up to the top level is known here without asking X.
    const auto* topLevel = &component;
    for (; topLevel->getParentComponent() != nullptr; topLevel = topLevel->getParentComponent())
        if (! topLevel->isVisible())
            return false;

    auto* const peer = topLevel->getPeer();
    if (! topLevel->isVisible() || peer == nullptr)
        return false;

    // A peer without a native window (one that only records, say) has only its own word.
    if (const auto window = (::Window) (juce::pointer_sized_uint) peer->getNativeHandle(); window != 0)
        return isViewable (window);

    return ! peer->isMinimised();
#else
    return component.isShowing();
#endif
}
