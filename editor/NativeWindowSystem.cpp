// On X11 this switch brings in the declarations of JUCE's window system (its display connection,
// its lock and its dynamically loaded Xlib functions), as JUCE's own modules include them;
// elsewhere it does nothing. The Xlib macros it brings stay in this file.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1

#include "editor/NativeWindowSystem.h"

#include <juce_gui_basics/juce_gui_basics.h>

#if JUCE_LINUX || JUCE_BSD
 #include <dlfcn.h>

 #include <atomic>
#endif

namespace
{
#if JUCE_LINUX || JUCE_BSD
::Display* pluginDisplay()
{
    return juce::XWindowSystem::getInstance()->getDisplay();
}

/** Whether an X window and all its ancestors are mapped. A host that closes its plug-in window by
    unmapping its own top-level window leaves the plug-in's window mapped and never iconic, which
    is all that JUCE's isMinimised asks (the WM_STATE property); the map state sees the ancestors
    too, and a window manager unmaps an iconified window, so minimising is covered as well. It
    asks JUCE's own connection under JUCE's lock: one round trip, as the WM_STATE query cost. A
    window that is already gone answers with an error, which the shield below keeps from the host,
    and counts as not viewable. */
bool isViewable (::Window window)
{
    auto* const display = pluginDisplay();
    if (display == nullptr)
        return false;

    XWindowAttributes attributes;
    juce::XWindowSystemUtilities::ScopedXLock lock;
    return juce::X11Symbols::getInstance()->xGetWindowAttributes (display, window, &attributes) != 0
           && attributes.map_state == IsViewable;
}

// Read by the error handler on whichever thread reads a reply that carries an error, the host's
// included; plain words, valid at any moment of the process.
std::atomic<::Display*> shieldedDisplay { nullptr };
std::atomic<XErrorHandler> hostHandler { nullptr };

int dropPluginErrors (::Display* display, XErrorEvent* error)
{
    if (display == shieldedDisplay.load (std::memory_order_acquire))
        return 0;

    return hostHandler.load (std::memory_order_acquire) (display, error);
}

/** The process-wide handler of ours: raised with the first editor, withdrawn once the last one
    and its window are gone.

    Xlib's functions are taken from the library itself rather than from JUCE's table of them: the
    handler may have to be put back at the process's end, when JUCE may have let its table go, and
    holding the library keeps the handler's own state alive as long as ours may be in it. */
class ErrorShield
{
public:
    static ErrorShield& get()
    {
        static ErrorShield shield;
        return shield;
    }

    void raise()
    {
        ++editors;
        auto* const display = pluginDisplay();

        if (setErrorHandler == nullptr || display == nullptr)
            return;

        // JUCE closes its connection when its last user goes and opens another when it starts
        // again; each is followed to its close.
        if (display != shieldedDisplay.load())
        {
            juce::XWindowSystemUtilities::ScopedXLock lock;
            if (auto* codes = addExtension (display))
                setCloseDisplay (display, codes->extension, connectionClosing);
            shieldedDisplay = display;
        }

        if (! installed)
        {
            // Xlib's default when none was set; ours only if somebody put ours back after it was
            // withdrawn, and ours must never pass errors on to itself.
            if (const auto previous = setErrorHandler (dropPluginErrors); previous != dropPluginErrors)
                hostHandler = previous;

            installed = true;
        }
    }

    void lower()
    {
        if (--editors > 0)
            return;

        // JUCE destroys the editor's window after the editor, and the server's answers to that
        // come later still: the handler goes once the loop has come round and every answer so far
        // has been read under it.
        juce::MessageManager::callAsync ([]
        {
            auto& shield = get();
            if (shield.editors > 0 || ! shield.installed)
                return;

            if (auto* display = shieldedDisplay.load())
            {
                juce::XWindowSystemUtilities::ScopedXLock lock;
                juce::X11Symbols::getInstance()->xSync (display, False);
            }

            shield.withdraw();
        });
    }

    ~ErrorShield() { withdraw(); }

private:
    ErrorShield()
    {
        keepModuleLoaded();

        if (auto* x11 = dlopen ("libX11.so.6", RTLD_LAZY))
        {
            setErrorHandler = reinterpret_cast<decltype (setErrorHandler)> (dlsym (x11, "XSetErrorHandler"));
            addExtension = reinterpret_cast<decltype (addExtension)> (dlsym (x11, "XAddExtension"));
            setCloseDisplay = reinterpret_cast<decltype (setCloseDisplay)> (dlsym (x11, "XESetCloseDisplay"));

            if (addExtension == nullptr || setCloseDisplay == nullptr)
                setErrorHandler = nullptr;
        }
    }

    /** Puts back the handler that ours replaced. Xlib tells which handler is installed only by
        installing another: one installed after ours goes straight back, and ours stays in force,
        since theirs may pass errors on to it. */
    void withdraw()
    {
        if (! installed)
            return;

        const auto replaced = setErrorHandler (hostHandler.load());
        if (replaced == dropPluginErrors)
            installed = false;
        else
            setErrorHandler (replaced);
    }

    /** Called by Xlib as a connection closes, after its last errors were reported. JUCE's closes
        when the plug-in's last user of the window system goes: nothing is left to shield, and a
        later connection of someone else's may get the same address. */
    static int connectionClosing (::Display* display, XExtCodes*)
    {
        auto* expected = display;
        if (shieldedDisplay.compare_exchange_strong (expected, nullptr) && get().editors == 0)
            get().withdraw();

        return 0;
    }

    /** A handler installed after ours may keep calling ours for the rest of the process, and
        ours cannot be taken out from under it; so the module's code stays mapped even when the
        host unloads it. */
    static void keepModuleLoaded()
    {
        Dl_info module {};
        if (dladdr (&shieldedDisplay, &module) != 0 && module.dli_fname != nullptr)
            dlopen (module.dli_fname, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
    }

    // XESetCloseDisplay is declared only among Xlib's internals.
    using CloseHook = int (*) (::Display*, XExtCodes*);

    decltype (&XSetErrorHandler) setErrorHandler = nullptr;
    decltype (&XAddExtension) addExtension = nullptr;
    CloseHook (*setCloseDisplay) (::Display*, int, CloseHook) = nullptr;
    int editors = 0;
    bool installed = false;
};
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

WindowSystemErrorShield::WindowSystemErrorShield()
{
#if JUCE_LINUX || JUCE_BSD
    ErrorShield::get().raise();
#endif
}

WindowSystemErrorShield::~WindowSystemErrorShield()
{
#if JUCE_LINUX || JUCE_BSD
    ErrorShield::get().lower();
#endif
}
