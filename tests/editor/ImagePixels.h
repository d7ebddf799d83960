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

/** Peak signal-to-noise ratio, in dB, of the 8-bit red, green and blue of two images of the same
    size over an area of them (alpha is not compared): 10 log10 (255^2 / MSE). Infinite when the
    area's pixels are the same, or when the area lies outside the images. */
inline double psnr (const juce::Image& a, const juce::Image& b, juce::Rectangle<int> area)
{
    jassert (a.getBounds() == b.getBounds());
    area = area.getIntersection (a.getBounds()).getIntersection (b.getBounds());
    if (area.isEmpty())
        return std::numeric_limits<double>::infinity();

    const juce::Image::BitmapData pa (a, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData pb (b, juce::Image::BitmapData::readOnly);

    double squares = 0.0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
    {
        for (int x = area.getX(); x < area.getRight(); ++x)
        {
            const auto ca = pa.getPixelColour (x, y);
            const auto cb = pb.getPixelColour (x, y);
            const auto dr = (double) ca.getRed() - (double) cb.getRed();
            const auto dg = (double) ca.getGreen() - (double) cb.getGreen();
            const auto db = (double) ca.getBlue() - (double) cb.getBlue();
            squares += dr * dr + dg * dg + db * db;
        }
    }

    if (squares == 0.0)
        return std::numeric_limits<double>::infinity();

    const auto mse = squares / (3.0 * (double) area.getWidth() * (double) area.getHeight());
    return 10.0 * std::log10 (255.0 * 255.0 / mse);
}

/** PSNR over the whole of two images of the same size. */
inline double psnr (const juce::Image& a, const juce::Image& b)
{
    return psnr (a, b, a.getBounds());
}
