#pragma once

#include <juce_graphics/juce_graphics.h>

/** The brand mark's outline: a C-shaped half ring with a short rounded bar beside its opening.
    Only the area's x, y and height size it, so it keeps its proportions in any area. The editor
    paints it on the brand plate and the card back; the artwork generator prints it too. */
inline juce::Path brandMarkOutline (juce::Rectangle<float> area)
{
    const auto x = area.getX();
    const auto y = area.getY();
    const auto h = area.getHeight();
    const auto s = h / 2.0f;
    const auto cx = x + s;

    juce::Path mark;
    mark.startNewSubPath (cx, y);
    mark.cubicTo (x + 0.22f * s, y, x, y + s - 0.59f * s, x, y + s);
    mark.cubicTo (x, y + s + 0.59f * s, x + 0.22f * s, y + h, cx, y + h);
    mark.lineTo (cx, y + s + 0.5f * s);
    mark.cubicTo (cx - 0.7f * s, y + s + 0.5f * s, cx - 0.7f * s, y + s - 0.5f * s, cx, y + s - 0.5f * s);
    mark.closeSubPath();
    mark.addRoundedRectangle (cx + 0.33f * s, y + s - 0.5f * s, 0.51f * s, s, 0.27f * s);
    return mark;
}
