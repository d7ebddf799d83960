/*
 * Supplies the parameter layout, display name and saved-state tag for either the master build,
 * when the edition index is negative, or a build holding a single section. A single edition gets
 * only its section's amount and enable switch. The master gets seven amounts keyed by the ids
 * table, the section switches in slot order, then three limiter parameters. Every parameter ID
 * carries version 1, and the state tag is the root tag a session must match to be restored.
 */
#include "plugin/Corvelle.h"

// The order matches the names table in makeLayout: slots 0 and 6 are the dB gains, and the rest
// are 0 to 1 amounts.
const char* const Corvelle::ids[7] = { "in", "weight", "ignite", "heat", "air", "punch", "out" };

namespace
{
using Layout = juce::AudioProcessorValueTreeState::ParameterLayout;

void addFloat (Layout& layout, const char* id, const juce::String& name,
               float start, float end, float interval, float skew, float defaultValue)
{
    layout.add (std::make_unique<juce::AudioParameterFloat> (juce::ParameterID { id, 1 }, name,
                                                             juce::NormalisableRange<float> (start, end, interval, skew),
                                                             defaultValue));
}

void addSwitch (Layout& layout, const char* id, const juce::String& name, bool defaultValue)
{
    layout.add (std::make_unique<juce::AudioParameterBool> (juce::ParameterID { id, 1 }, name, defaultValue));
}

void addEnableSwitch (Layout& layout, const TavrinSection& section)
{
    addSwitch (layout, section.enableId, juce::String (section.name) + " Enabled", true);
}
} // namespace

Layout Corvelle::makeLayout (int editionIndex)
{
    Layout layout;

    if (editionIndex >= 0)
    {
        // A non-negative index is used without a check, so it must lie within tavrinSections.
        const auto& section = tavrinSections[editionIndex];
        addFloat (layout, section.amountId, section.name, 0.0f, 1.0f, 0.001f, 1.0f, 0.0f);
        addEnableSwitch (layout, section);
        return layout;
    }

    static const char* const names[7] = { "Input (dB)", "Body", "Duzedoz", "Tape", "Sheen", "Attack", "Output (dB)" };

    for (int slot = 0; slot < 7; ++slot)
    {
        const bool isGain = slot == 0 || slot == 6;
        addFloat (layout, ids[slot], names[slot], isGain ? -24.0f : 0.0f, isGain ? 24.0f : 1.0f, 0.001f, 1.0f, 0.0f);
    }

    // The switches follow the amounts in processing order, not in the table's edition order.
    for (std::uint64_t slot = 1; slot <= 5; ++slot)
        for (const auto& section : tavrinSections)
            if (section.slot == slot)
                addEnableSwitch (layout, section);

    addSwitch (layout, "limiter_enabled", "Limiter Enabled", false);
    addFloat (layout, "limiter_threshold", "Limiter Threshold", -30.0f, 0.0f, 0.01f, 1.0f, -2.0f);
    // A skew below 1 gives the short release times more of the control's travel; the range runs
    // from 1 to 1000 with a default of 100.
    addFloat (layout, "limiter_release", "Limiter Release", 1.0f, 1000.0f, 1.0f, 0.35f, 100.0f);
    return layout;
}

const juce::String Corvelle::getName() const
{
    if (editionIndex < 0)
        return "Brennick Halvey Tavrin Master";

    return juce::String ("Brennick Halvey ") + tavrinSections[editionIndex].name;
}

juce::Identifier Corvelle::stateIdentifier (int editionIndex)
{
    if (editionIndex < 0)
        return "Corvelle";

    // The Duzedoz edition's sessions are tagged "BHDensity", in line with its switch ID
    // "density_enabled"; changing the tag would leave every saved session unrestorable.
    if (editionIndex == 4)
        return "BHDensity";

    return juce::String ("BH") + tavrinSections[editionIndex].name;
}
