#include "plugin/Corvelle.h"

// The build fixes the edition: TAVRIN_EDITION_INDEX comes from the bundle's target.
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new Corvelle (TAVRIN_EDITION_INDEX);
}
