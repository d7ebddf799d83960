#pragma once

#include <juce_graphics/juce_graphics.h>

namespace artwork
{

/** Light falls on the whole panel from the upper left; every relief is lit from there. */
inline const juce::Point<float> lightDirection { -0.55f, -0.83f };

/** The lit rim of a rounded rectangle: a highlight along the upper left and a shade along the
    lower right when raised, the other way round when sunk. */
void drawBevel (juce::Graphics& g, juce::Rectangle<float> area, float corner, float width, float strength, bool raised);

/** A slotted screw head in a shallow countersink, its slot turned by `angle` radians. */
void drawScrew (juce::Graphics& g, juce::Point<float> centre, float radius, float angle);

} // namespace artwork
