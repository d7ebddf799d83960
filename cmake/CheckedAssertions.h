// Forced into every C++ file of a checked build (cmake/Sanitizers.cmake), where each JUCE
// assertion comes here: it is logged as JUCE logs it, with the stack, and then halts the program,
// so that the test fails where it stands. The few that are let pass are limitations of JUCE itself
// that no code of this project can avoid, each with its reason.
#pragma once

#include <sanitizer/common_interface_defs.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

inline void tavrinCheckedAssertion (const char* file, int line) noexcept
{
    struct Tolerated
    {
        const char* file;
        int line;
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
    };

    std::fprintf (stderr, "JUCE Assertion failure in %s:%d\n", file, line);
    for (const auto& t : tolerated)
        if (line == t.line && std::strstr (file, t.file) != nullptr)
            return;

    __sanitizer_print_stack_trace();
    std::abort();
}
