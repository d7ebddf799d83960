#pragma once

#include <juce_graphics/juce_graphics.h>

/** A transparent canvas over one area of the editor on which antialiased discs of solid colour
    are laid one over the other, then drawn into a graphics context in one go.

    It paints what filling each disc with Graphics::fillEllipse would, in the same order, because
    laying colours over one another and then the result over the background is the same as laying
    them over the background one by one. Dozens of small discs cost a path, an edge table and a
    clip intersection each through the framework; here each costs only its own pixels. */
class DiscCanvas
{
public:
    /** Clears the canvas to transparent over an area of editor pixels, at a number of physical
        pixels per editor pixel (the context's scale). Keeps its storage while the size holds. */
    void begin (juce::Rectangle<int> area, float scale);

    /** Lays the disc inscribed in a square (editor pixels) in a colour, at the colour's alpha. */
    void fill (juce::Rectangle<float> square, juce::Colour colour);

    /** Draws what was laid into a context, over the canvas's area. */
    void drawInto (juce::Graphics& g) const;

private:
    juce::Image image;
    juce::Rectangle<int> dirty;  // canvas pixels that a disc has touched since the last clearing
    juce::Rectangle<int> area;
    float scale = 1.0f;
};
