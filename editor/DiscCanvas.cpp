/*
 * Lays antialiased discs into an offscreen image sized to an editor area at the context's scale,
 * then draws them into a context in one pass. Call begin first: it sizes or clears the image and
 * resets the touched rectangle. Each fill then blends one disc into the pixels of its bounding box
 * and grows that rectangle. drawInto draws only that rectangle, mapped back to editor pixels.
 */
#include "editor/DiscCanvas.h"

#include <algorithm>
#include <cmath>

void DiscCanvas::begin (juce::Rectangle<int> newArea, float newScale)
{
    area = newArea;
    scale = newScale;

    // Rounds up so a partly covered physical pixel still gets a column, and keeps at least one
    // pixel so an empty area still makes a valid image; a width of 101 at scale 1.5 gives 152.
    const auto width = std::max (1, static_cast<int> (std::ceil (scale * static_cast<float> (area.getWidth()))));
    const auto height = std::max (1, static_cast<int> (std::ceil (scale * static_cast<float> (area.getHeight()))));

    // A new image starts cleared; a reused one needs only the rectangle touched since the last
    // clearing wiped.
    if (image.getWidth() != width || image.getHeight() != height)
        image = juce::Image (juce::Image::ARGB, width, height, true);
    else
        image.clear (dirty);

    dirty = {};
}

void DiscCanvas::fill (juce::Rectangle<float> square, juce::Colour colour)
{
    const auto radius = 0.5f * scale * square.getWidth();

    if (colour.getAlpha() == 0 || radius <= 0.0f)
        return;

    const auto cx = scale * (square.getCentreX() - static_cast<float> (area.getX()));
    const auto cy = scale * (square.getCentreY() - static_cast<float> (area.getY()));

    // Pixels whose centres lie within half a pixel outside the rim are still partly covered.
    const auto reach = radius + 0.5f;
    // Bounds are clipped to the image; a radius of 4 centred at x 10 gives a reach of 4.5, so
    // columns 5 to 14.
    const auto x0 = std::max (0, static_cast<int> (std::floor (cx - reach)));
    const auto y0 = std::max (0, static_cast<int> (std::floor (cy - reach)));
    const auto x1 = std::min (image.getWidth(), static_cast<int> (std::ceil (cx + reach)));
    const auto y1 = std::min (image.getHeight(), static_cast<int> (std::ceil (cy + reach)));

    if (x0 >= x1 || y0 >= y1)
        return;

    // The rim is antialiased over one pixel, as a filled path's edge is: a pixel's share of the
    // disc follows its centre's distance to the rim.
    const auto outerSquared = reach * reach;
    const auto inner = std::max (0.0f, radius - 0.5f);
    const auto innerSquared = inner * inner;
    const auto source = colour.getPixelARGB();  // premultiplied
    const juce::Image::BitmapData pixels (image, x0, y0, x1 - x0, y1 - y0, juce::Image::BitmapData::readWrite);
    // The touched rectangle grows before any pixel is blended, so drawInto and the next begin see
    // this disc.
    dirty = dirty.getUnion ({ x0, y0, x1 - x0, y1 - y0 });

    for (int y = y0; y < y1; ++y)
    {
        auto* line = reinterpret_cast<juce::PixelARGB*> (pixels.getLinePointer (y - y0));
        const auto dy = static_cast<float> (y) + 0.5f - cy;

        for (int x = x0; x < x1; ++x)
        {
            const auto dx = static_cast<float> (x) + 0.5f - cx;
            const auto distanceSquared = dx * dx + dy * dy;

            if (distanceSquared >= outerSquared)
                continue;

            auto& pixel = line[x - x0];

            if (distanceSquared <= innerSquared)
                pixel.blend (source);
            else
                pixel.blend (source, static_cast<juce::uint32> (256.0f * (reach - std::sqrt (distanceSquared))));
        }
    }
}

void DiscCanvas::drawInto (juce::Graphics& g) const
{
    // Only the part that any disc touched holds anything to draw.
    if (dirty.isEmpty())
        return;

    const auto part = image.getClippedImage (dirty);

    // At scale 1 canvas pixels are editor pixels, so the part is placed without resampling;
    // otherwise it is moved to its canvas offset, shrunk by the scale and then moved onto the
    // area.
    if (scale == 1.0f)
        g.drawImageAt (part, area.getX() + dirty.getX(), area.getY() + dirty.getY());
    else
        g.drawImageTransformed (part, juce::AffineTransform::translation (dirty.getPosition().toFloat())
                                          .scaled (1.0f / scale)
                                          .translated (area.getPosition().toFloat()));
}
