#pragma once

#include <juce_graphics/juce_graphics.h>

namespace artwork
{

/** Blurs every channel of an image in place, close to a Gaussian whose radius (about two
    standard deviations) is given in pixels. */
void blur (juce::Image& image, float radius);

/** Fills a blurred copy of a shape, moved by `offset`: a drop shadow, or with a bright colour
    a glow. Lengths are in the context's units; `pixelsPerUnit` sets the mask's resolution. */
void drawBlurredShape (juce::Graphics& g, const juce::Path& shape, juce::Colour colour, float radius,
                       juce::Point<float> offset = {}, float pixelsPerUnit = 1.0f);

/** The shadow that the rim of a recess casts inside it, light falling from the opposite side of `offset`. */
void drawInnerShadow (juce::Graphics& g, const juce::Path& recess, juce::Colour colour, float radius,
                      juce::Point<float> offset, float pixelsPerUnit = 1.0f);

} // namespace artwork
