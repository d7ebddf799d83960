#pragma once

#include <juce_graphics/juce_graphics.h>

/** Artwork that the editor stretches over areas of a size the layout fixes, scaled once per size
    instead of on every paint. */
namespace sized_artwork
{
/** A copy of an image at the size of an area, resampled at high quality; the image itself at its
    own size, and a null image for a null image or an empty area. The copy starts cleared, so a source without
    alpha leaves no stray memory where the scaled draw stops short of the last column or row. */
juce::Image scaledTo (const juce::Image& image, juce::Rectangle<int> area);

/** Draws an image stretched over an area of whole pixels, from its copy at that size (scaledTo)
    placed unturned: the same pixel grid as stretching the source. On a scaled display the copy
    would be enlarged again, so there the source itself is stretched. */
void drawStretched (juce::Graphics& g, const juce::Image& scaled, const juce::Image& source,
                    juce::Rectangle<int> area);
} // namespace sized_artwork
