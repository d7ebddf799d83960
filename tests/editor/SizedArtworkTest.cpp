#include <gtest/gtest.h>

#include "ImagePixels.h"
#include "editor/SizedArtwork.h"

#include <cstdlib>

namespace
{
using Rect = juce::Rectangle<int>;

/** Squares of four colours, three pixels wide: a picture that any extra blurring changes. */
juce::Image checkerboard (juce::Image::PixelFormat format, int width, int height)
{
    const juce::Colour colours[] = { juce::Colours::red, juce::Colours::navy,
                                     juce::Colours::yellow, juce::Colours::white.withAlpha (0.5f) };
    juce::Image image (format, width, height, true);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixelAt (x, y, colours[(x / 3 + 2 * (y / 3)) % 4]);
    return image;
}

/** The largest difference of any channel between two images of one size. */
int largestDifference (const juce::Image& a, const juce::Image& b)
{
    const juce::Image::BitmapData pa (a, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData pb (b, juce::Image::BitmapData::readOnly);
    auto largest = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
        {
            const auto ca = pa.getPixelColour (x, y);
            const auto cb = pb.getPixelColour (x, y);
            for (const auto d : { ca.getRed() - cb.getRed(), ca.getGreen() - cb.getGreen(),
                                  ca.getBlue() - cb.getBlue(), ca.getAlpha() - cb.getAlpha() })
                largest = std::max (largest, std::abs (d));
        }
    return largest;
}
} // namespace

TEST (SizedArtwork, CopyHasTheAreasSizeAndTheSourcesFormat)
{
    const juce::ScopedJuceInitialiser_GUI juceInitialiser;  // drawing takes the framework's fonts
    const auto withAlpha = checkerboard (juce::Image::ARGB, 192, 192);
    const auto opaque = checkerboard (juce::Image::RGB, 205, 68);

    for (const auto& [source, area] : { std::pair { withAlpha, Rect (915, 344, 9, 9) },
                                        std::pair { withAlpha, Rect (110, 318, 23, 22) },
                                        std::pair { opaque, Rect (0, 0, 180, 60) } })
    {
        const auto copy = sized_artwork::scaledTo (source, area);
        EXPECT_EQ (copy.getBounds(), area.withZeroOrigin());
        EXPECT_EQ (copy.getFormat(), source.getFormat());
    }

    // At its own size the source needs no copy; an empty area or a missing source gives nothing.
    EXPECT_TRUE (sized_artwork::scaledTo (opaque, { 7, 3, 205, 68 }) == opaque);
    EXPECT_FALSE (sized_artwork::scaledTo (withAlpha, { 5, 5, 0, 9 }).isValid());
    EXPECT_FALSE (sized_artwork::scaledTo (withAlpha, { 5, 5, 9, 0 }).isValid());
    EXPECT_FALSE (sized_artwork::scaledTo ({}, { 5, 5, 9, 9 }).isValid());
}

// Drawn from its copy, an image lands as stretching the source over the area does, to within the
// rounding of resampling and blending in two steps instead of one; on a scaled display too, where
// the copy would have to be enlarged again.
TEST (SizedArtwork, DrawsWhatStretchingTheSourceOverTheAreaDraws)
{
    const juce::ScopedJuceInitialiser_GUI juceInitialiser;  // drawing takes the framework's fonts
    const auto source = checkerboard (juce::Image::ARGB, 192, 192);
    const Rect area (7, 5, 23, 22);
    const auto copy = sized_artwork::scaledTo (source, area);

    for (const auto scale : { 1.0f, 2.0f, 1.5f })
    {
        SCOPED_TRACE (scale);
        const auto render = [&] (auto&& draw)
        {
            juce::Image image (juce::Image::RGB, 60, 50, true);
            juce::Graphics g (image);
            g.addTransform (juce::AffineTransform::scale (scale));
            g.fillAll (juce::Colours::darkgreen);
            g.setOpacity (0.7f);
            draw (g);
            return image;
        };

        const auto fromCopy = render ([&] (juce::Graphics& g) { sized_artwork::drawStretched (g, copy, source, area); });
        const auto stretched = render ([&] (juce::Graphics& g) { g.drawImage (source, area.toFloat()); });
        EXPECT_LE (largestDifference (fromCopy, stretched), 2);
    }
}
