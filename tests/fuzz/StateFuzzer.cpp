// Hostile saved state: arbitrary bytes, truncations and mutations of real sessions handed to
// setStateInformation of both built editions, the shipped Duzedoz and the full chain.
// Never a crash, never a parameter outside its range, a state that is not the edition's changes
// nothing, and whatever was taken can be saved again.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string_view>
#include <vector>

#include "FuzzTarget.h"
#include "plugin/Corvelle.h"

namespace
{
void require (bool condition, const char* property, const Corvelle& processor)
{
    if (condition)
        return;
    std::fprintf (stderr, "%s: %s\n", processor.getName().toRawUTF8(), property);
    std::abort();
}

/** Every parameter's raw value, bit for bit, in the processor's order. */
std::vector<float> rawValues (Corvelle& processor)
{
    std::vector<float> values;
    for (auto* parameter : processor.getParameters())
        if (auto* withId = dynamic_cast<juce::AudioProcessorParameterWithID*> (parameter))
            values.push_back (processor.parameters.getRawParameterValue (withId->paramID)->load());
    return values;
}

bool sameBits (const std::vector<float>& a, const std::vector<float>& b)
{
    return a.size() == b.size() && std::memcmp (a.data(), b.data(), a.size() * sizeof (float)) == 0;
}

void requireInRange (Corvelle& processor)
{
    for (auto* parameter : processor.getParameters())
    {
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter);
        require (ranged != nullptr, "every parameter has a range", processor);

        const auto& range = ranged->getNormalisableRange();
        const float raw = processor.parameters.getRawParameterValue (ranged->paramID)->load();
        const float normalised = ranged->getValue();
        require (raw >= range.start && raw <= range.end, "raw value inside its range", processor);
        require (normalised >= 0.0f && normalised <= 1.0f, "normalised value inside 0..1", processor);
    }
}

/** Whether the bytes are a saved state in the framework's binary form (magic number, length, UTF-8
    XML text) whose root tag names the edition, ignoring case. */
bool isEditionsState (Corvelle& processor, const std::uint8_t* data, int size)
{
    if (size <= 8 || juce::ByteOrder::littleEndianInt (data) != 0x21324356)
        return false;

    const auto length = std::min (size - 8, (int) juce::ByteOrder::littleEndianInt (data + 4));
    const auto* text = reinterpret_cast<const char*> (data + 8);
    if (length <= 0 || ! juce::CharPointer_UTF8::isValidString (text, length))
        return false;

    // JUCE's parser never returns from a processing instruction followed by text inside an
    // element, so such a state can be no edition's: the plug-in must leave it alone.
    constexpr std::string_view instruction = "<?";
    if (std::search (text + 1, text + length, instruction.begin(), instruction.end()) != text + length)
        return false;

    const auto xml = juce::parseXML (juce::String (juce::CharPointer_UTF8 (text), juce::CharPointer_UTF8 (text + length)));
    return xml != nullptr && xml->getTagName().equalsIgnoreCase (processor.parameters.state.getType().toString());
}

/** One processor of each built edition, their message manager, and the state each starts from. */
struct Editions
{
    juce::ScopedJuceInitialiser_GUI juce;
    Corvelle duzedoz { 4 };
    Corvelle fullChain { -1 };
    juce::ValueTree duzedozStart = duzedoz.parameters.copyState();
    juce::ValueTree fullChainStart = fullChain.parameters.copyState();
};

void check (Corvelle& processor, const juce::ValueTree& start, const std::uint8_t* data, std::size_t size)
{
    // Every input starts from the same state, so that a finding replays on its own.
    processor.parameters.replaceState (start.createCopy());
    const auto before = rawValues (processor);

    const int length = (int) std::min<std::size_t> (size, (std::size_t) std::numeric_limits<int>::max());
    processor.setStateInformation (data, length);

    requireInRange (processor);
    if (! isEditionsState (processor, data, length))
        require (sameBits (rawValues (processor), before), "a state that is not the edition's changes nothing", processor);

    // Whatever was taken can be saved again.
    juce::MemoryBlock saved;
    processor.getStateInformation (saved);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    static Editions editions;
    check (editions.duzedoz, editions.duzedozStart, data, size);
    check (editions.fullChain, editions.fullChainStart, data, size);
    return 0;
}
