#include "CorvelleTestSupport.h"

// The processors' parameter trees need JUCE's message manager for the whole test program.
static auto* const juceEnvironment = ::testing::AddGlobalTestEnvironment (new JuceEnvironment);
