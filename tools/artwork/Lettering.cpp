/*
 * Builds fonts by family name and prints text twice: first shifted down in a contrasting tint,
 * then in the ink itself, which leaves a thin edge under the letters.
 */
#include "Lettering.h"

namespace artwork
{

juce::Font font (const juce::String& family, float height, bool bold)
{
    return juce::Font (family, height, bold ? juce::Font::bold : juce::Font::plain);
}

void printText (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> area, const juce::Font& type,
                juce::Colour ink, float tracking, juce::Justification justification)
{
    auto spaced = type.withExtraKerningFactor (tracking);
    g.setFont (spaced);

    // The shift is 5% of the font height, but at least 0.6, so a 20-unit font moves the edge 1.0
    // down.
    const auto edge = area.translated (0.0f, juce::jmax (0.6f, type.getHeight() * 0.05f));
    g.setColour (ink.getBrightness() < 0.5f ? juce::Colour (0x50fffaf0) : juce::Colour (0x70000000));
    g.drawText (text, edge, justification, false);

    g.setColour (ink);
    g.drawText (text, area, justification, false);
}

} // namespace artwork
