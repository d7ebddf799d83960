/*
 * Makes soft shadows and glows by filling a path into a single-channel mask padded around its
 * bounds. The mask is blurred by three separable box-filter passes, then drawn back tinted and
 * offset. The inner shadow first inverts the recess with an even-odd surround before blurring. It
 * then clips the drawing to the recess, so only the blur that spills inward shows.
 */
#include "Shadow.h"

#include <cmath>
#include <vector>

namespace artwork
{

namespace
{
/** One pass of a running-sum box filter over `count` samples spaced `stride` bytes apart. */
void boxPass (juce::uint8* first, int count, int stride, int reach, std::vector<int>& scratch)
{
    // The line is copied first, since the loop below overwrites samples that the running sum still
    // has to subtract.
    scratch.resize ((size_t) count);
    for (int i = 0; i < count; ++i)
        scratch[(size_t) i] = first[i * stride];

    const int window = 2 * reach + 1;
    int sum = 0;
    // Positions past either end are clamped to the edge sample: with reach 2, the sum at i = 0
    // starts as three copies of the first sample plus the next two.
    for (int i = -reach; i <= reach; ++i)
        sum += scratch[(size_t) juce::jlimit (0, count - 1, i)];

    for (int i = 0; i < count; ++i)
    {
        // Adding half the window rounds the average to nearest instead of down.
        first[i * stride] = (juce::uint8) ((sum + window / 2) / window);
        sum += scratch[(size_t) juce::jmin (count - 1, i + reach + 1)]
             - scratch[(size_t) juce::jmax (0, i - reach)];
    }
}

juce::Rectangle<float> maskArea (const juce::Path& shape, float radius)
{
    // Padding of 1.5 radii plus 2 units gives the blur room to fade out before the mask's edge.
    return shape.getBounds().expanded (radius * 1.5f + 2.0f);
}

/** Renders `shape` white on transparent into a single-channel mask covering `area`. */
juce::Image renderMask (const juce::Path& shape, juce::Rectangle<float> area, float pixelsPerUnit)
{
    juce::Image mask (juce::Image::SingleChannel,
                      juce::jmax (1, (int) std::ceil (area.getWidth() * pixelsPerUnit)),
                      juce::jmax (1, (int) std::ceil (area.getHeight() * pixelsPerUnit)), true);
    juce::Graphics g (mask);
    g.addTransform (juce::AffineTransform::translation (-area.getX(), -area.getY()).scaled (pixelsPerUnit));
    g.setColour (juce::Colours::white);
    g.fillPath (shape);
    return mask;
}

void drawMask (juce::Graphics& g, const juce::Image& mask, juce::Rectangle<float> area, juce::Colour colour)
{
    g.setColour (colour);
    g.drawImage (mask, area, juce::RectanglePlacement::stretchToFit, true);
}
} // namespace

void blur (juce::Image& image, float radius)
{
    // Three box passes of this width approximate a Gaussian of standard deviation radius / 2.
    const auto sigma = radius * 0.5f;
    // For radius 8: sigma is 4, sqrt(65) ≈ 8.06 and (8.06 − 1) / 2 ≈ 3.53, so reach is 4 and the
    // window holds 9 samples.
    const int reach = juce::jmax (1, juce::roundToInt ((std::sqrt (4.0f * sigma * sigma + 1.0f) - 1.0f) * 0.5f));

    juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readWrite);
    std::vector<int> scratch;
    for (int pass = 0; pass < 3; ++pass)
        for (int channel = 0; channel < pixels.pixelStride; ++channel)
        {
            for (int y = 0; y < pixels.height; ++y)
                boxPass (pixels.getLinePointer (y) + channel, pixels.width, pixels.pixelStride, reach, scratch);
            for (int x = 0; x < pixels.width; ++x)
                boxPass (pixels.getPixelPointer (x, 0) + channel, pixels.height, pixels.lineStride, reach, scratch);
        }
}

void drawBlurredShape (juce::Graphics& g, const juce::Path& shape, juce::Colour colour, float radius,
                       juce::Point<float> offset, float pixelsPerUnit)
{
    const auto area = maskArea (shape, radius);
    auto mask = renderMask (shape, area, pixelsPerUnit);
    blur (mask, radius * pixelsPerUnit);
    drawMask (g, mask, area + offset, colour);
}

void drawInnerShadow (juce::Graphics& g, const juce::Path& recess, juce::Colour colour, float radius,
                      juce::Point<float> offset, float pixelsPerUnit)
{
    const auto area = maskArea (recess, radius + offset.getDistanceFromOrigin());
    juce::Path surround;
    surround.addRectangle (area.expanded (radius * 2.0f));
    surround.addPath (recess);
    // Even-odd filling makes the recess a hole in a larger rectangle. The mask is then bright only
    // outside the recess, and the blur carries that brightness inward across its rim.
    surround.setUsingNonZeroWinding (false);

    auto mask = renderMask (surround, area, pixelsPerUnit);
    blur (mask, radius * pixelsPerUnit);

    juce::Graphics::ScopedSaveState state (g);
    g.reduceClipRegion (recess);
    drawMask (g, mask, area + offset, colour);
}

} // namespace artwork
