#include "editor/SizedArtwork.h"

namespace sized_artwork
{
juce::Image scaledTo (const juce::Image& image, juce::Rectangle<int> area)
{
    const auto width = area.getWidth();
    const auto height = area.getHeight();

    // The framework does not allow an image of zero size; at zero size nothing is painted anyway.
    if (! image.isValid() || width <= 0 || height <= 0)
        return {};

    if (image.getWidth() == width && image.getHeight() == height)
        return image;

    // What Image::rescaled does, but over a cleared image whatever the source's format.
    juce::Image scaled (image.getPixelData()->createType()->create (image.getFormat(), width, height, true));
    juce::Graphics g (scaled);
    g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
    const auto sx = static_cast<float> (width) / static_cast<float> (image.getWidth());
    const auto sy = static_cast<float> (height) / static_cast<float> (image.getHeight());
    g.drawImageTransformed (image, juce::AffineTransform::scale (sx, sy));
    return scaled;
}

void drawStretched (juce::Graphics& g, const juce::Image& scaled, const juce::Image& source,
                    juce::Rectangle<int> area)
{
    if (g.getInternalContext().getPhysicalPixelScaleFactor() == 1.0f)
        g.drawImageAt (scaled, area.getX(), area.getY());
    else
        g.drawImage (source, area.toFloat());
}
} // namespace sized_artwork
