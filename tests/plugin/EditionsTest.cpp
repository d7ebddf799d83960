#include <gtest/gtest.h>

#include "plugin/Corvelle.h"

TEST (Editions, NameFollowsEditionIndex)
{
    juce::ScopedJuceInitialiser_GUI juce;
    EXPECT_EQ (Corvelle (-1).getName(), "Brennick Halvey Tavrin Master");
    EXPECT_EQ (Corvelle (4).getName(), "Brennick Halvey Duzedoz");
}
