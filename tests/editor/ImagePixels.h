#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cmath>
#include <limits>

/** True when two images have the same size and the same colour at every pixel, whatever their
    pixel formats or storage. */
inline bool samePixels (const juce::Image& a, const juce::Image& b)
{
    if (a.getBounds() != b.getBounds())
        return false;

    const juce::Image::BitmapData pa (a, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData pb (b, juce::Image::BitmapData::readOnly);

    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (pa.getPixelColour (x, y) != pb.getPixelColour (x, y))
                return false;

    return true;
}

/** Peak signal-to-noise ratio in dB of b against a over their RGB channels (8 bits each):
    10 log10 (255^2 / mean squared error); infinite for equal pixels, 0 for different sizes. */
inline double peakSignalToNoise (const juce::Image& a, const juce::Image& b)
{
    if (a.getBounds() != b.getBounds() || a.getBounds().isEmpty())
        return 0.0;

    const juce::Image::BitmapData pa (a, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData pb (b, juce::Image::BitmapData::readOnly);
    double squares = 0.0;

    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
        {
            const auto p = pa.getPixelColour (x, y);
            const auto q = pb.getPixelColour (x, y);
            for (const auto d : { p.getRed() - q.getRed(), p.getGreen() - q.getGreen(), p.getBlue() - q.getBlue() })
                squares += static_cast<double> (d * d);
        }

    const auto meanSquare = squares / (3.0 * static_cast<double> (a.getWidth()) * static_cast<double> (a.getHeight()));
    return meanSquare == 0.0 ? std::numeric_limits<double>::infinity()
                             : 10.0 * std::log10 (255.0 * 255.0 / meanSquare);
}
