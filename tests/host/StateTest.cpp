/*
 * Checks that a plug-in's saved state brings its parameters back in a fresh instance of the same
 * bundle, and that the other bundle ignores it. Each edition lists settings away from their
 * defaults. The first test saves from one instance, restores into a second, then compares the
 * listed settings by name and every parameter by position. The second saves from one bundle,
 * restores into the other, and expects the values set beforehand to stay.
 */
#include <gtest/gtest.h>

#include "HostedPlugin.h"
#include "TestBundles.h"

namespace
{
struct Setting
{
    const char* name;
    float value; ///< normalised, on the parameter's grid and away from its default
};

struct Edition
{
    const char* label;
    juce::String bundle;
    std::vector<Setting> settings;
};

const std::vector<Edition>& editions()
{
    // A function-local static, so the table and its juce::String members are built on first use
    // rather than during static initialisation.
    static const std::vector<Edition> table {
        { "Duzedoz", testBundles::duzedoz, { { "Duzedoz", 0.7f }, { "Duzedoz Enabled", 0.0f } } },
        { "full chain", testBundles::master, {
            { "Input (dB)", 0.75f },
            { "Duzedoz", 0.7f },
            { "Tape Enabled", 0.0f },
            { "Limiter Enabled", 1.0f },
            { "Limiter Threshold", 0.25f } } },
    };
    return table;
}

void apply (HostedPlugin& plugin, const std::vector<Setting>& settings)
{
    for (const auto& setting : settings)
        plugin.setParameter (setting.name, setting.value);
}
} // namespace

TEST (HostState, SavedStateRestoresEveryParameterInANewInstance)
{
    for (const auto& edition : editions())
    {
        SCOPED_TRACE (edition.label);
        HostedPlugin saver (edition.bundle);
        apply (saver, edition.settings);
        const auto state = saver.saveState();

        HostedPlugin restorer (edition.bundle);
        restorer.restoreState (state);

        for (const auto& setting : edition.settings)
        {
            SCOPED_TRACE (setting.name);
            EXPECT_NEAR (restorer.parameter (setting.name).getValue(), setting.value, 1.0e-5f);
        }

        const auto& saved = saver.instance().getParameters();
        const auto& restored = restorer.instance().getParameters();
        // A failed count ends the whole test here, because the loop below pairs parameters by
        // index and would otherwise read past the shorter list.
        ASSERT_EQ (saved.size(), restored.size());

        // Parameters are paired by position, which relies on two instances of one bundle listing
        // them in the same order.
        for (int i = 0; i < saved.size(); ++i)
        {
            SCOPED_TRACE (saved[i]->getName (1024));
            EXPECT_NEAR (restored[i]->getValue(), saved[i]->getValue(), 1.0e-5f);
        }
    }
}

TEST (HostState, StateOfTheOtherEditionLeavesParametersAsTheyWere)
{
    // Both editions have the Duzedoz parameters under the same IDs, so only the
    // state's edition tells them apart.
    const std::vector<Setting> before { { "Duzedoz", 0.25f }, { "Duzedoz Enabled", 1.0f } };
    const std::vector<Setting> foreign { { "Duzedoz", 0.9f }, { "Duzedoz Enabled", 0.0f } };

    const struct { const char* label; juce::String from, to; } crossings[] = {
        { "full chain into Duzedoz", testBundles::master, testBundles::duzedoz },
        { "Duzedoz into full chain", testBundles::duzedoz, testBundles::master },
    };

    for (const auto& crossing : crossings)
    {
        SCOPED_TRACE (crossing.label);
        HostedPlugin other (crossing.from);
        apply (other, foreign);

        HostedPlugin plugin (crossing.to);
        apply (plugin, before);
        // The foreign state carries values that differ from those set just before, so any value it
        // managed to apply would show below.
        plugin.restoreState (other.saveState());

        for (const auto& setting : before)
        {
            SCOPED_TRACE (setting.name);
            // Each parameter must still hold its earlier value, for instance Duzedoz at 0.25
            // rather than the foreign 0.9.
            EXPECT_NEAR (plugin.parameter (setting.name).getValue(), setting.value, 1.0e-5f);
        }
    }
}
