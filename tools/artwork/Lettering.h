#pragma once

#include <juce_graphics/juce_graphics.h>

namespace artwork
{

/** A font of the Liberation families that Debian ships, chosen by name so that every machine
    draws the same letters. */
juce::Font font (const juce::String& family, float height, bool bold);

/** Text printed onto a surface: the ink, with a faint lit edge below it where the print meets
    the light, and letters spaced out by `tracking` (a fraction of the height). */
void printText (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> area, const juce::Font& type,
                juce::Colour ink, float tracking = 0.0f, juce::Justification justification = juce::Justification::centred);

} // namespace artwork
