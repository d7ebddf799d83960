#include <gtest/gtest.h>

#include "HostedPlugin.h"
#include "TestBundles.h"

namespace
{
struct ExpectedParameter
{
    juce::String vst3Id;
    const char* name;
    bool isSwitch;
    float defaultValue;     ///< normalised
    const char* lowestText;  ///< the plug-in's text at normalised 0
    const char* highestText; ///< the plug-in's text at normalised 1
};

// JUCE 7.0.5's VST3 wrapper (generateVSTParamIDForParam in juce_VST3_Wrapper.cpp)
// makes a parameter's VST3 ID from the processor's parameter ID string with
// juce::String::hashCode, clearing the top bit because
// JUCE_USE_STUDIO_ONE_COMPATIBLE_PARAMETERS is on by default; JUCE's host shows
// that number in decimal as the parameter ID.
juce::String vst3IdOf (const char* parameterId)
{
    return juce::String ((juce::uint32) juce::String (parameterId).hashCode() & 0x7fffffffu);
}

ExpectedParameter gain (const char* id, const char* name)
{
    return { vst3IdOf (id), name, false, 0.5f, "-24.000", "24.000" };
}

ExpectedParameter amount (const char* id, const char* name)
{
    return { vst3IdOf (id), name, false, 0.0f, "0.000", "1.000" };
}

ExpectedParameter onSwitch (const char* id, const char* name)
{
    return { vst3IdOf (id), name, true, 1.0f, "Off", "On" };
}

// The processor declares no bypass, so the wrapper adds its own under the fixed
// VST3 ID 'byps', after the processor's parameters.
const ExpectedParameter wrapperBypass { juce::String (0x62797073u), "Bypass", true, 0.0f, "Off", "On" };

struct Edition
{
    const char* label;
    juce::String bundle;
    std::vector<ExpectedParameter> parameters;
};

const std::vector<Edition>& editions()
{
    static const std::vector<Edition> table {
        { "Duzedoz", testBundles::duzedoz, {
            amount ("ignite", "Duzedoz"),
            onSwitch ("density_enabled", "Duzedoz Enabled"),
            wrapperBypass } },
        { "full chain", testBundles::master, {
            gain ("in", "Input (dB)"),
            amount ("weight", "Body"),
            amount ("ignite", "Duzedoz"),
            amount ("heat", "Tape"),
            amount ("air", "Sheen"),
            amount ("punch", "Attack"),
            gain ("out", "Output (dB)"),
            onSwitch ("body_enabled", "Body Enabled"),
            onSwitch ("density_enabled", "Duzedoz Enabled"),
            onSwitch ("tape_enabled", "Tape Enabled"),
            onSwitch ("sheen_enabled", "Sheen Enabled"),
            onSwitch ("attack_enabled", "Attack Enabled"),
            { vst3IdOf ("limiter_enabled"), "Limiter Enabled", true, 0.0f, "Off", "On" },
            { vst3IdOf ("limiter_threshold"), "Limiter Threshold", false, 28.0f / 30.0f, "-30.00", "0.00" },
            // 100 on a range from 1 to 1000 with skew 0.35
            { vst3IdOf ("limiter_release"), "Limiter Release", false, 0.4453f, "1", "1000" },
            wrapperBypass } },
    };
    return table;
}

juce::String hostedIdOf (const juce::AudioProcessorParameter& parameter)
{
    const auto* hosted = dynamic_cast<const juce::HostedAudioProcessorParameter*> (&parameter);
    return hosted != nullptr ? hosted->getParameterID() : juce::String();
}
} // namespace

TEST (HostParameters, EachEditionShowsExactlyItsParametersThenTheWrapperBypass)
{
    for (const auto& edition : editions())
    {
        SCOPED_TRACE (edition.label);
        HostedPlugin plugin (edition.bundle);
        const auto& parameters = plugin.instance().getParameters();
        ASSERT_EQ ((size_t) parameters.size(), edition.parameters.size());

        for (size_t i = 0; i < edition.parameters.size(); ++i)
        {
            const auto& expected = edition.parameters[i];
            const auto& actual = *parameters[(int) i];
            SCOPED_TRACE (expected.name);

            EXPECT_EQ (actual.getName (1024), expected.name);
            EXPECT_EQ (hostedIdOf (actual), expected.vst3Id);
            EXPECT_EQ (actual.isDiscrete(), expected.isSwitch);
            EXPECT_EQ (actual.getNumSteps(), expected.isSwitch ? 2 : juce::AudioProcessor::getDefaultNumParameterSteps());
            EXPECT_TRUE (actual.isAutomatable());
            EXPECT_NEAR (actual.getDefaultValue(), expected.defaultValue, 1.0e-4f);
            EXPECT_NEAR (actual.getValue(), expected.defaultValue, 1.0e-4f);
            EXPECT_EQ (actual.getText (0.0f, 1024), expected.lowestText);
            EXPECT_EQ (actual.getText (1.0f, 1024), expected.highestText);
        }

        EXPECT_EQ (plugin.instance().getBypassParameter(), parameters.getLast());
    }
}

TEST (HostParameters, LimiterReleaseRangeIsSkewedTowardShortTimes)
{
    HostedPlugin plugin (testBundles::master);
    // the middle of the control gives 138.87 ms, snapped to whole milliseconds
    EXPECT_EQ (plugin.parameter ("Limiter Release").getText (0.5f, 1024), "139");
}
