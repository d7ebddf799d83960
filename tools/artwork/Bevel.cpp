/*
 * Draws relief details lit from the shared lightDirection. One is a rounded rectangle rim stroked
 * with a gradient that runs from highlight to shade. The other is a slotted screw head built up
 * from a countersink, a blurred shape under the head, a metal fill, a lit slot and a dark outline.
 * Neither function keeps state between calls.
 */
#include "Bevel.h"

#include "Shadow.h"

namespace artwork
{

void drawBevel (juce::Graphics& g, juce::Rectangle<float> area, float corner, float width, float strength, bool raised)
{
    const auto lit = juce::Colours::white.withAlpha (strength);
    const auto shade = juce::Colours::black.withAlpha (strength * 0.9f);
    // Strokes are centred on the path, so insetting by half the width keeps the stroke inside
    // area; the corner radius at the draw call is cut by the same amount and never drops below
    // zero.
    const auto rim = area.reduced (width * 0.5f);
    // The gradient ends lie half the rim's width either side of its centre along the light, e.g.
    // 50 units each way for a 100-wide rim.
    const auto towardsLight = rim.getCentre() + lightDirection * rim.getWidth() * 0.5f;
    const auto awayFromLight = rim.getCentre() - lightDirection * rim.getWidth() * 0.5f;

    juce::ColourGradient gradient (raised ? lit : shade, towardsLight, raised ? shade : lit, awayFromLight, false);
    gradient.addColour (0.5, juce::Colours::transparentBlack);
    g.setGradientFill (gradient);
    g.drawRoundedRectangle (rim, juce::jmax (0.0f, corner - width * 0.5f), width);
}

void drawScrew (juce::Graphics& g, juce::Point<float> centre, float radius, float angle)
{
    const auto head = juce::Rectangle<float> (radius * 2.0f, radius * 2.0f).withCentre (centre);

    juce::Path countersink;
    countersink.addEllipse (head.expanded (radius * 0.28f));
    g.setColour (juce::Colour (0x40000000));
    g.fillPath (countersink);

    juce::Path headShape;
    headShape.addEllipse (head);
    drawBlurredShape (g, headShape, juce::Colour (0x70000000), radius * 0.5f, { radius * 0.12f, radius * 0.22f }, 4.0f);

    juce::ColourGradient metal (juce::Colour (0xfff3eadb), head.getTopLeft(), juce::Colour (0xff6d6152), head.getBottomRight(), false);
    metal.addColour (0.45, juce::Colour (0xffc4b59c));
    g.setGradientFill (metal);
    g.fillEllipse (head);

    // The slot: a dark groove whose lower lip catches the light.
    const auto along = juce::Point<float> (std::cos (angle), std::sin (angle)) * radius * 0.86f;
    g.setColour (juce::Colour (0xff2b2119));
    g.drawLine ({ centre - along, centre + along }, radius * 0.3f);
    g.setColour (juce::Colour (0x80fff6e6));
    const auto lip = juce::Point<float> (-std::sin (angle), std::cos (angle)) * radius * 0.16f;
    g.drawLine ({ centre - along * 0.9f + lip, centre + along * 0.9f + lip }, radius * 0.08f);

    g.setColour (juce::Colour (0x90000000));
    g.drawEllipse (head, radius * 0.06f);
}

} // namespace artwork
