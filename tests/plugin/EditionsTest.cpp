/*
 * Checks each edition's name, state-tree type and parameter list, in host order, against fixed
 * tables, and checks that the tavrinSections rows name the full chain's parameters at their slots.
 * It also checks where the skewed and offset ranges place their normalised defaults, and that the
 * plugin entry function builds the Duzedoz edition. Editions -1 and INT_MIN must both produce the
 * full chain.
 */
#include <climits>

#include "CorvelleTestSupport.h"


namespace
{
// One expected parameter; for switches only the ID, name and default are compared, so their range
// fields are ignored.
struct ExpectedParameter
{
    bool isSwitch;
    const char* id;
    const char* name;
    float start, end, interval, skew, defaultValue;
};

constexpr ExpectedParameter fullChain[] = {
    { false, "in", "Input (dB)", -24.0f, 24.0f, 0.001f, 1.0f, 0.0f },
    { false, "weight", "Body", 0.0f, 1.0f, 0.001f, 1.0f, 0.0f },
    { false, "ignite", "Duzedoz", 0.0f, 1.0f, 0.001f, 1.0f, 0.0f },
    { false, "heat", "Tape", 0.0f, 1.0f, 0.001f, 1.0f, 0.0f },
    { false, "air", "Sheen", 0.0f, 1.0f, 0.001f, 1.0f, 0.0f },
    { false, "punch", "Attack", 0.0f, 1.0f, 0.001f, 1.0f, 0.0f },
    { false, "out", "Output (dB)", -24.0f, 24.0f, 0.001f, 1.0f, 0.0f },
    { true, "body_enabled", "Body Enabled", 0, 1, 1, 1, 1.0f },
    { true, "density_enabled", "Duzedoz Enabled", 0, 1, 1, 1, 1.0f },
    { true, "tape_enabled", "Tape Enabled", 0, 1, 1, 1, 1.0f },
    { true, "sheen_enabled", "Sheen Enabled", 0, 1, 1, 1, 1.0f },
    { true, "attack_enabled", "Attack Enabled", 0, 1, 1, 1, 1.0f },
    { true, "limiter_enabled", "Limiter Enabled", 0, 1, 1, 1, 0.0f },
    { false, "limiter_threshold", "Limiter Threshold", -30.0f, 0.0f, 0.01f, 1.0f, -2.0f },
    { false, "limiter_release", "Limiter Release", 1.0f, 1000.0f, 1.0f, 0.35f, 100.0f },
};

constexpr ExpectedParameter tapeEdition[] = {
    { false, "heat", "Tape", 0.0f, 1.0f, 0.001f, 1.0f, 0.0f },
    { true, "tape_enabled", "Tape Enabled", 0, 1, 1, 1, 1.0f },
};

constexpr ExpectedParameter duzedozEdition[] = {
    { false, "ignite", "Duzedoz", 0.0f, 1.0f, 0.001f, 1.0f, 0.0f },
    { true, "density_enabled", "Duzedoz Enabled", 0, 1, 1, 1, 1.0f },
};

struct EditionCase
{
    int editionIndex;
    const char* name;
    const char* stateType;
    const ExpectedParameter* parameters;
    size_t numParameters;
};

// INT_MIN is listed next to -1 so that an extreme out-of-range index is shown to give the full
// chain too.
const EditionCase editions[] = {
    { -1, "Brennick Halvey Tavrin Master", "Corvelle", fullChain, std::size (fullChain) },
    { INT_MIN, "Brennick Halvey Tavrin Master", "Corvelle", fullChain, std::size (fullChain) },
    { 1, "Brennick Halvey Tape", "BHTape", tapeEdition, std::size (tapeEdition) },
    { 4, "Brennick Halvey Duzedoz", "BHDensity", duzedozEdition, std::size (duzedozEdition) },
};
} // namespace

TEST (Editions, EachEditionHasItsNameStateTypeAndParametersInHostOrder)
{
    for (const auto& edition : editions)
    {
        SCOPED_TRACE (edition.editionIndex);
        Corvelle processor (edition.editionIndex);

        EXPECT_EQ (processor.getName(), edition.name);
        EXPECT_EQ (processor.parameters.state.getType().toString(), edition.stateType);

        const auto& parameters = processor.getParameters();
        // The count must match before the loop indexes parameters by position, and that position
        // order is the order the host sees.
        ASSERT_EQ ((size_t) parameters.size(), edition.numParameters);

        for (size_t i = 0; i < edition.numParameters; ++i)
        {
            const auto& expected = edition.parameters[i];
            SCOPED_TRACE (expected.id);
            auto* parameter = dynamic_cast<juce::RangedAudioParameter*> (parameters[(int) i]);
            ASSERT_NE (parameter, nullptr);

            EXPECT_EQ (parameter->getParameterID(), expected.id);
            EXPECT_EQ (parameter->getName (100), expected.name);
            EXPECT_EQ (parameter->getVersionHint(), 1);
            EXPECT_EQ (parameter->getLabel(), "");
            EXPECT_TRUE (parameter->isAutomatable());
            EXPECT_FALSE (parameter->isMetaParameter());
            // A parameter counts as a switch exactly when it is an AudioParameterBool.
            EXPECT_EQ (dynamic_cast<juce::AudioParameterBool*> (parameter) != nullptr, expected.isSwitch);
            // The framework keeps defaults normalised, so a dB default comes back within float rounding.
            EXPECT_NEAR (parameter->convertFrom0to1 (parameter->getDefaultValue()), expected.defaultValue, 1.0e-5f);

            // Only continuous parameters have their NormalisableRange compared field by field,
            // including symmetricSkew staying off.
            if (! expected.isSwitch)
            {
                const auto& range = parameter->getNormalisableRange();
                EXPECT_EQ (range.start, expected.start);
                EXPECT_EQ (range.end, expected.end);
                EXPECT_EQ (range.interval, expected.interval);
                EXPECT_EQ (range.skew, expected.skew);
                EXPECT_FALSE (range.symmetricSkew);
            }
        }
    }
}

// For each row of tavrinSections, Corvelle::ids at that row's slot and the full chain's parameter
// at the same index must both carry the row's amount ID and display name.
TEST (Editions, EverySectionRowNamesTheFullChainParameterAtItsSlot)
{
    Corvelle fullChainProcessor (-1);
    const auto& parameters = fullChainProcessor.getParameters();

    for (const auto& section : tavrinSections)
    {
        SCOPED_TRACE (section.name);
        EXPECT_STREQ (Corvelle::ids[section.slot], section.amountId);
        auto* amount = dynamic_cast<juce::AudioProcessorParameterWithID*> (parameters[(int) section.slot]);
        ASSERT_NE (amount, nullptr);
        EXPECT_EQ (amount->paramID, section.amountId);
        EXPECT_EQ (amount->getName (100), section.name);
    }
}

// Release traced: ((100 - 1) / 999)^0.35 ≈ 0.4453. The range maps 0.5 to 1 + 999·0.5^(1/0.35) ≈
// 138.87, and the parameter then snaps this to its interval of 1, giving 139. Threshold -2 on
// -30..0 gives 28/30, and Input 0 on -24..24 gives 0.5.
TEST (Editions, SkewedAndOffsetRangesPlaceDefaultsWhereHostsShowThem)
{
    Corvelle processor (-1);
    auto* release = processor.parameters.getParameter ("limiter_release");
    auto* threshold = processor.parameters.getParameter ("limiter_threshold");
    auto* input = processor.parameters.getParameter ("in");

    EXPECT_NEAR (release->getDefaultValue(), 0.4453f, 0.00005f);
    EXPECT_NEAR (release->getNormalisableRange().convertFrom0to1 (0.5f), 138.87f, 0.005f);
    EXPECT_EQ (release->convertFrom0to1 (0.5f), 139.0f);
    EXPECT_NEAR (threshold->getDefaultValue(), 28.0f / 30.0f, 1.0e-6f);
    EXPECT_NEAR (input->getDefaultValue(), 0.5f, 1.0e-6f);
}

// The factory must return a Corvelle with the Duzedoz edition's name and its two parameters.
TEST (Editions, EntryFunctionBuildsTheDuzedozEdition)
{
    std::unique_ptr<juce::AudioProcessor> processor (createPluginFilter());
    ASSERT_NE (dynamic_cast<Corvelle*> (processor.get()), nullptr);
    EXPECT_EQ (processor->getName(), "Brennick Halvey Duzedoz");
    EXPECT_EQ (processor->getParameters().size(), 2);
}
