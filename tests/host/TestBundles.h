#pragma once

#include <juce_core/juce_core.h>

/** The bundles under test, as this build tree produced them. */
namespace testBundles
{
/** The shipped edition, Duzedoz alone. */
inline const juce::String duzedoz { TAVRIN_DUZEDOZ_BUNDLE };

/** The full chain. */
inline const juce::String master { TAVRIN_MASTER_BUNDLE };
} // namespace testBundles
