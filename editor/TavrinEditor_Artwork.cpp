/*
 * Prepares the editor's artwork from the embedded resources: decodes images through the image
 * cache, blends the printed titles out of the backdrop, cuts the sun sheets into frames, and
 * derives the sunspot patch, trimmed views, the warmed card and the red LEDs. Every routine that
 * writes pixels first copies or builds its own image, so the cached originals stay unchanged.
 * removeBakedTitles and loadSunArtwork store their results in the editor's backdrop, solarFrames,
 * paleFrames and sunspot. The static helpers return new images or views, and eraseRect is the
 * pixel routine behind the title erasing.
 */
#include "editor/TavrinEditor.h"

#include <BinaryData.h>

#include <algorithm>

// Pixels are read and written through juce::Image::BitmapData::getPixelColour and setPixelColour,
// which in JUCE 7.0.5 unpremultiply on read and premultiply on write for ARGB images, so every rule
// here works on straight 8-bit colours. A translucent pixel that is rewritten may move by one
// premultiplied step; pixels a rule leaves alone are therefore not rewritten.

namespace
{
// Blends the inside of one pixel rectangle into a left-to-right gradient between the pixels just
// outside it, with a five-pixel soft edge, so printed text disappears without a seam.
void eraseRect (const juce::Image::BitmapData& pixels, int x0, int y0, int x1, int y1)
{
    // An empty or inverted rectangle changes nothing.
    if (y0 >= y1 || x0 >= x1)
        return;

    // Only a backdrop narrower than 8 pixels would put these outside the image, and then the
    // rectangle is too thin for any pixel to change.
    const auto leftColumn = std::max (x0 - 1, 0);
    // The right reference is the first column past the rectangle, clamped to the image; the left
    // one is the column just before it.
    const auto rightColumn = std::min (x1, pixels.width - 1);
    // j / span runs from 0 at x0 towards 1 at the right edge; with x0 10 and x1 20, column 15
    // takes the midpoint of the two colours.
    const auto span = static_cast<float> (x1 - x0);

    for (int y = y0; y < y1; ++y)
    {
        const auto left = pixels.getPixelColour (leftColumn, y);
        const auto right = pixels.getPixelColour (rightColumn, y);

        for (int x = x0; x < x1; ++x)
        {
            const auto j = x - x0;
            // Distance to the nearest edge of the rectangle. The outermost ring, at distance 0,
            // keeps its pixels so that the blend meets the surroundings without a seam.
            const auto edgeDistance = std::min ({ y - y0, y1 - 1 - y, x1 - 1 - x, j });

            if (edgeDistance == 0)
                continue;

            const auto target = left.interpolatedWith (right, static_cast<float> (j) / span);
            // The weight rises by 0.2 per pixel inwards and is full from 5 pixels in; a pixel 3 in
            // takes 60 % of the gradient.
            const auto weight = std::min (static_cast<float> (edgeDistance) / 5.0f, 1.0f);
            pixels.setPixelColour (x, y, pixels.getPixelColour (x, y).interpolatedWith (target, weight));
        }
    }
}
} // namespace

juce::Image TavrinEditor::loadResource (const char* name)
{
    int size = 0;
    const auto* data = BinaryData::getNamedResource (name, size);
    return juce::ImageCache::getFromMemory (data, size);
}

void TavrinEditor::removeBakedTitles()
{
    backdrop = eraseBakedTitles (backdrop, editionIndex);
}

juce::Image TavrinEditor::eraseBakedTitles (const juce::Image& source, int edition)
{
    if (! source.isValid())
        return {};

    auto out = source.createCopy();
    const juce::Image::BitmapData pixels (out, juce::Image::BitmapData::readWrite);

    // Design units scale to the backdrop's own pixels, so any artwork resolution works; a
    // 4096-pixel-wide backdrop gives sx 2, mapping design x 385 to 770.
    const auto sx = static_cast<float> (out.getWidth()) * (1.0f / static_cast<float> (designWidth));
    const auto sy = static_cast<float> (out.getHeight()) / static_cast<float> (designHeight);

    const auto erase = [&] (juce::Rectangle<int> design)
    {
        // Each edge is rounded on its own, so neighbouring rectangles share their rounded edges.
        eraseRect (pixels,
                   roundHalfEven (static_cast<float> (design.getX()) * sx),
                   roundHalfEven (static_cast<float> (design.getY()) * sy),
                   roundHalfEven (static_cast<float> (design.getRight()) * sx),
                   roundHalfEven (static_cast<float> (design.getBottom()) * sy));
    };

    // A single edition erases only its own section's title.
    if (edition >= 0)
    {
        jassert (edition < 5);
        erase (titleRect (edition));
        return out;
    }

    // The full edition erases all five titles, then the threshold legend and the printed card,
    // which it draws itself.
    for (int k = 0; k < 5; ++k)
        erase (titleRect (k));

    erase (thresholdLegendErase);
    erase (printedCardErase);
    return out;
}

void TavrinEditor::loadSunArtwork()
{
    loadSolarFrames (solarFrames, "TavrinSolarFootage_png");
    loadSolarFrames (paleFrames, "TavrinSolarPale_png");
    sunspot = prepareSunspots (loadResource ("TavrinSunspots_jpg"));
}

void TavrinEditor::loadSolarFrames (std::array<juce::Image, 36>& frames, const char* name)
{
    constexpr int frameSize = 192;
    constexpr int framesPerRow = 6;

    const auto sheet = loadResource (name);

    // Row-major order: frame i sits at column i % 6 and row i / 6, so frame 7 starts at (192,
    // 192). The frames are views that share the sheet's pixels.
    for (int i = 0; i < static_cast<int> (frames.size()); ++i)
        frames[static_cast<size_t> (i)] = sheet.getClippedImage ({ (i % framesPerRow) * frameSize,
                                                                    (i / framesPerRow) * frameSize,
                                                                    frameSize, frameSize });
}

juce::Image TavrinEditor::prepareSunspots (const juce::Image& photo)
{
    // Where the photograph's spot group lies.
    const auto crop = photo.getClippedImage ({ 272, 442, 110, 76 });

    // The crop is empty when the photograph is null or does not reach the spot group.
    if (! crop.isValid())
        return {};

    const auto width = crop.getWidth();
    const auto height = crop.getHeight();
    juce::Image out (juce::Image::ARGB, width, height, true);

    const juce::Image::BitmapData source (crop, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData dest (out, juce::Image::BitmapData::writeOnly);
    const juce::Colour spotColour (0xff200806);

    for (int y = 0; y < height; ++y)
    {
        for (int x = 0; x < width; ++x)
        {
            const auto green = source.getPixelColour (x, y).getFloatGreen();
            const auto edgeDistance = std::min ({ x, y, width - 1 - x, height - 1 - y });
            // Pixels with green 0.62 or above stay transparent; below that, each 0.1 less green
            // adds 0.28 alpha, up to 0.89. Green 0.4 gives 0.616.
            const auto darkness = juce::jlimit (0.0f, 0.89f, (0.62f - green) * 2.8f);
            // The border pixels stay transparent, and the alpha reaches full strength 6 pixels in
            // (0.17 × 6 ≥ 1), so the patch has no hard edge.
            const auto fadeIn = juce::jlimit (0.0f, 1.0f, 0.17f * static_cast<float> (edgeDistance));
            dest.setPixelColour (x, y, spotColour.withAlpha (darkness * fadeIn));
        }
    }

    return out;
}

juce::Image TavrinEditor::trimTransparentBorder (const juce::Image& image)
{
    if (! image.isValid())
        return image;

    const auto width = image.getWidth();
    const auto height = image.getHeight();
    // The minima start at the size and the maxima at 0, so if no pixel qualifies, maxX − minX is
    // negative and the image itself is returned.
    auto minX = width, minY = height, maxX = 0, maxY = 0;

    const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readOnly);

    for (int y = 0; y < height; ++y)
    {
        for (int x = 0; x < width; ++x)
        {
            // 0xab is 171, the alpha threshold.
            if (pixels.getPixelColour (x, y).getAlpha() >= 0xab)
            {
                minX = std::min (minX, x);
                minY = std::min (minY, y);
                maxX = std::max (maxX, x);
                maxY = std::max (maxY, y);
            }
        }
    }

    // A box only one pixel wide or tall fails this test and returns the whole image.
    if (maxX - minX > 0 && maxY - minY > 0)
        return image.getClippedImage ({ minX, minY, maxX - minX + 1, maxY - minY + 1 });

    return image;
}

juce::Image TavrinEditor::warmCardPaper (const juce::Image& image)
{
    if (! image.isValid())
        return {};

    auto out = image.rescaled (500, 700, juce::Graphics::highResamplingQuality);

    // rescaled() hands back the image itself when it is already 500 x 700; the warming must not
    // reach the caller's (possibly cached) pixels.
    if (out == image)
        out = image.createCopy();

    const juce::Image::BitmapData pixels (out, juce::Image::BitmapData::readWrite);

    for (int y = 0; y < pixels.height; ++y)
    {
        for (int x = 0; x < pixels.width; ++x)
        {
            const auto colour = pixels.getPixelColour (x, y);
            const auto green = colour.getFloatGreen();
            // Green of 0.52 or less is left alone; the warmth is full from green ≈ 0.996. Green
            // 0.8 gives warmth 0.588, which lowers blue by about 5.6 % and green by about 1.5 %.
            const auto warmth = juce::jlimit (0.0f, 1.0f, (green - 0.52f) * 2.1f);

            if (warmth <= 0.0f)
                continue;

            pixels.setPixelColour (x, y, juce::Colour::fromFloatRGBA (colour.getFloatRed(),
                                                                      green * (1.0f - 0.026f * warmth),
                                                                      colour.getFloatBlue() * (1.0f - 0.095f * warmth),
                                                                      colour.getFloatAlpha()));
        }
    }

    return out;
}

juce::Image TavrinEditor::makeRedLed (const juce::Image& image)
{
    // The copy comes first, so a null input returns a null copy.
    auto out = image.createCopy();

    if (! out.isValid())
        return out;

    const juce::Image::BitmapData pixels (out, juce::Image::BitmapData::readWrite);

    for (int y = 0; y < pixels.height; ++y)
    {
        for (int x = 0; x < pixels.width; ++x)
        {
            const auto colour = pixels.getPixelColour (x, y);
            // Cubing the green keeps the highlights and darkens the rest: green 1 gives green 0.27
            // and blue 0.18, while green 0.5 gives only 0.034 and 0.023.
            const auto greenCubed = std::pow (colour.getFloatGreen(), 3.0f);
            pixels.setPixelColour (x, y, juce::Colour::fromFloatRGBA (colour.getFloatRed(),
                                                                      0.27f * greenCubed,
                                                                      0.18f * greenCubed,
                                                                      colour.getFloatAlpha()));
        }
    }

    return out;
}
