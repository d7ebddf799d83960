#include <gtest/gtest.h>

#include "HostedPlugin.h"
#include "TestBundles.h"

namespace
{
struct BundleIdentity
{
    juce::String path;
    const char* name;
    const char* pluginCode;
};

const BundleIdentity bundles[] = {
    { testBundles::duzedoz, "Brennick Halvey Duzedoz", "BHdn" },
    { testBundles::master, "Brennick Halvey Tavrin Master", "BHtm" },
};

std::uint32_t fourCharacterCode (const char* code)
{
    return (std::uint32_t) juce::ByteOrder::bigEndianInt (code);
}

// JUCE 7.0.5's VST3 wrapper builds the component's class ID from the words
// 0xABCDEF01, 0x9182FAEB, the manufacturer code and the plug-in code, and JUCE's
// VST3 host reports that ID as uniqueId, hashing the four words with the factor
// 31. Hosts file sessions under the class ID, so a changed code orphans them.
int expectedUniqueId (const char* pluginCode)
{
    const std::uint32_t classId[] = { 0xABCDEF01u, 0x9182FAEBu, fourCharacterCode ("Brnk"), fourCharacterCode (pluginCode) };
    std::uint32_t hash = 0;

    for (auto word : classId)
        hash = hash * 31u + word;

    return (int) hash;
}
} // namespace

TEST (BundleDescription, NamesVendorProductCategoryAndVersion)
{
    for (const auto& bundle : bundles)
    {
        SCOPED_TRACE (bundle.name);
        const auto description = HostedPlugin (bundle.path).description();

        EXPECT_EQ (description.pluginFormatName, "VST3");
        EXPECT_EQ (description.manufacturerName, "Brennick");
        EXPECT_EQ (description.name, bundle.name);
        EXPECT_EQ (description.category, "Fx");
        EXPECT_EQ (description.version, "1.0");
        EXPECT_FALSE (description.isInstrument);
        EXPECT_EQ (description.numInputChannels, 2);
        EXPECT_EQ (description.numOutputChannels, 2);
    }
}

TEST (BundleDescription, ClassIdComesFromManufacturerAndPluginCodes)
{
    for (const auto& bundle : bundles)
    {
        SCOPED_TRACE (bundle.name);
        EXPECT_EQ (HostedPlugin (bundle.path).description().uniqueId, expectedUniqueId (bundle.pluginCode));
    }
}
