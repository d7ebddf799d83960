// Forced into every C++ file of a checked build (cmake/Sanitizers.cmake), where each JUCE
// assertion comes here (JUCE_LOG_CURRENT_ASSERTION, at the end): it is logged as JUCE logs it,
// with the stack, and then halts the program, so that the test fails where it stands. The few
// that are let pass are limitations of JUCE itself that no code of this project can avoid, each
// with its reason.
#pragma once

#include <sanitizer/common_interface_defs.h>

#include <execinfo.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

// Whether a function whose name holds the text is among the callers of this point.
inline bool tavrinCalledFrom (const char* function) noexcept
{
    void* frames[24];
    const int count = backtrace (frames, 24);
    for (int i = 0; i < count; ++i)
    {
        char name[512];
        // A return address points just after its call; one byte back is inside it.
        __sanitizer_symbolize_pc (static_cast<char*> (frames[i]) - 1, "%f", name, sizeof (name));
        if (std::strstr (name, function) != nullptr)
            return true;
    }
    return false;
}

inline void tavrinCheckedAssertion (const char* file, int line) noexcept
{
    struct Tolerated
    {
        const char* file;
        int line;
        const char* caller = nullptr;  // when set, only where this function is among the callers
    };
    static constexpr Tolerated tolerated[] = {
        // JUCE 7.0.5's VST3 wrapper on Linux runs the plug-in's own message thread until a host
        // view hands it the host's run loop, so the latency change that every preparation reports
        // reaches the host's restartComponent from that thread. JUCE's host copes (it queues the
        // restart for its message thread); the assertion there is aimed at JUCE's wrapper.
        { "/juce_VST3PluginFormat.cpp", 3635 },
        // JUCE 7.0.5's XML parser reads tag and attribute names by the rules for a name's body, so
        // it takes "<.>" or "-x=" from a damaged session and then asserts, in the element and
        // attribute constructors that only the parser uses, that such a name cannot start one.
        // The document parses all the same.
        { "/juce_XmlElement.cpp", 103 },
        { "/juce_XmlElement.cpp", 72 },
        // JUCE 7.0.5's VST3 wrapper on Linux shuts JUCE down on the host's thread when the host
        // releases the last instance, after it has stopped and joined its own message thread, which
        // the message manager still names. The image cache, which the editor decodes its artwork
        // through, deletes its expiry timer there while it still runs (cached images expire seconds
        // after the last editor closes). No timer can fire by then: the thread it fires on is gone.
        { "/juce_Timer.cpp", 327, "juce::ImageCache::Pimpl::~Pimpl" },
    };

    std::fprintf (stderr, "JUCE Assertion failure in %s:%d\n", file, line);
    for (const auto& t : tolerated)
        if (line == t.line && std::strstr (file, t.file) != nullptr
            && (t.caller == nullptr || tavrinCalledFrom (t.caller)))
            return;

    __sanitizer_print_stack_trace();
    std::abort();
}

// With its own semicolon, as JUCE's: an optimised build puts nothing after it.
#define JUCE_LOG_CURRENT_ASSERTION tavrinCheckedAssertion (__FILE__, __LINE__);
