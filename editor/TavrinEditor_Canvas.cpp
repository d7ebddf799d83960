/*
 * Holds the editor's layout in fixed design coordinates and maps it to window pixels. A negative
 * edition is the full canvas, scaled separately in x and y. Editions 0 to 4 show one panel, scaled
 * uniformly, centred across the window and placed 14% down. pictureArea fits the picture into the
 * window at the edition's aspect ratio and caps its size. at() adds the picture's offset to the
 * mapping, so picture must be set before any rectangle is mapped. cropArtwork uses the full-canvas
 * mapping to cut pieces from artwork drawn at any size.
 */
#include "editor/TavrinEditor.h"

#include <algorithm>

// Indexed like the dials: 0 and 1 are the gain dials, and 2 to 6 are the sections.
const char* const TavrinEditor::labels[7] = {
    "INPUT", "OUTPUT", "BODY", "TAPE", "SHEEN", "ATTACK", "DENSITY"
};

// Uses the same index order as labels. The two gain knobs are smaller than the five section knobs.
const juce::Rectangle<int> TavrinEditor::knobRects[7] = {
    { 104, 481, 68, 68 },
    { 240, 481, 68, 68 },
    { 434, 402, 94, 94 },
    { 702, 419, 86, 86 },
    { 963, 405, 92, 92 },
    { 1210, 403, 94, 94 },
    { 1468, 403, 94, 94 },
};

// Indexed by section number, which is the dial index minus 2.
const juce::Rectangle<int> TavrinEditor::sceneRects[5] = {
    { 377, 233, 211, 170 },
    { 614, 246, 263, 165 },
    { 900, 233, 222, 167 },
    { 1144, 234, 228, 163 },
    { 1399, 233, 231, 165 },
};

const juce::Rectangle<int> TavrinEditor::limiterTitles[2] = {
    { 1666, 250, 109, 31 },
    { 1787, 250, 92, 31 },
};

const juce::Rectangle<int> TavrinEditor::limiterSwitchRect  { 1891, 203, 60, 30 };
const juce::Rectangle<int> TavrinEditor::thresholdFaderRect { 1674, 285, 89, 253 };
const juce::Rectangle<int> TavrinEditor::releaseFaderRect   { 1785, 285, 88, 253 };
const juce::Rectangle<int> TavrinEditor::meterRect          { 1893, 253, 61, 281 };
const juce::Rectangle<int> TavrinEditor::limiterPanelRect   { 1662, 196, 302, 362 };

const juce::Rectangle<int> TavrinEditor::cardAreaRect   { 115, 163, 185, 216 };
const juce::Rectangle<int> TavrinEditor::cardRect       { 146, 190, 125, 175 };
const juce::Rectangle<int> TavrinEditor::brandPlateRect { 1447, 580, 136, 30 };
const juce::Rectangle<int> TavrinEditor::brandMarkRect  { 1467, 586, 19, 18 };
const juce::Rectangle<int> TavrinEditor::brandNameRect  { 1490, 583, 72, 24 };
const juce::Rectangle<int> TavrinEditor::brandLedRect   { 1561, 587, 16, 16 };
const juce::Rectangle<int> TavrinEditor::clipLedRect    { 187, 543, 39, 38 };
const juce::Rectangle<int> TavrinEditor::reelADrawRect  { 617, 249, 125, 125 };
const juce::Rectangle<int> TavrinEditor::reelBDrawRect  { 748, 249, 125, 125 };
const juce::Rectangle<int> TavrinEditor::tapeLedARect   { 634, 377, 36, 36 };
const juce::Rectangle<int> TavrinEditor::tapeLedBRect   { 823, 377, 36, 36 };

// These rectangles cut pieces out of the artwork, not places to draw. reelACrop is one unit wider
// than reelADrawRect.
const juce::Rectangle<int> TavrinEditor::reelACrop            { 617, 249, 126, 125 };
const juce::Rectangle<int> TavrinEditor::reelBCrop            { 748, 249, 125, 125 };
const juce::Rectangle<int> TavrinEditor::faderCapCrop         { 1696, 346, 45, 44 };
const juce::Rectangle<int> TavrinEditor::thresholdLegendErase { 1665, 246, 111, 38 };
const juce::Rectangle<int> TavrinEditor::printedCardErase     { 132, 185, 154, 186 };

// Each panel has its own left edge and width, but all panels share one top and one height. k must
// be a valid panel index.
juce::Rectangle<int> TavrinEditor::panelRect (int k)
{
    return { panelLefts[k], panelTop, panelWidths[k], panelHeight };
}

juce::Rectangle<int> TavrinEditor::titleRect (int k)
{
    return { titleLefts[k], titleTop, titleWidths[k], titleHeight };
}

// Both gain dials have fixed rectangles. A section dial is a 158-wide box centred on its
// dialCentres entry; a centre of 500 gives a left edge of 421.
juce::Rectangle<int> TavrinEditor::fullDialRect (int i)
{
    static const juce::Rectangle<int> gainDials[2] = { { 94, 446, 88, 105 }, { 230, 446, 88, 105 } };

    if (i < 2)
        return gainDials[i];

    return { dialCentres[i - 2] - 79, 402, 158, 151 };
}

// Only section dials are valid here. For knob 2 at {434,402,94,94}, the centre is 481, giving x
// 402, y 397 and height 556 − 402 = 154, so the box reaches down to design y 556.
juce::Rectangle<int> TavrinEditor::singleDialRect (int i)
{
    jassert (i >= 2);
    const auto knob = knobRects[i];
    return { knob.getX() + knob.getWidth() / 2 - 79, knob.getY() - 5, 158, 556 - knob.getY() };
}

// mapDesignRect works relative to the picture's own size, so the picture's position in the window
// is added afterwards.
juce::Rectangle<int> TavrinEditor::at (juce::Rectangle<int> design) const
{
    return mapDesignRect (design, editionIndex, picture.getWidth(), picture.getHeight())
               + picture.getPosition();
}

// The full canvas is three times as wide as it is high. Every single-panel edition shares one
// portrait shape with a ratio of 0.75.
TavrinEditor::WindowShape TavrinEditor::windowShape (int edition) noexcept
{
    if (edition < 0)
        return { 1200, 400, 820, 273, 1920, 640, 3.0 };

    return { 330, 440, 240, 320, 660, 880, 0.75 };
}

juce::Rectangle<int> TavrinEditor::pictureArea (int edition, int width, int height)
{
    // An empty window has no shape to keep; every rectangle collapses as the mapping says.
    if (width <= 0 || height <= 0)
        return { 0, 0, width, height };

    const auto shape = windowShape (edition);
    auto w = width;
    auto h = height;

    // A constrainer keeps the ratio by rounding one side, so a window that misses it by that
    // rounding still holds the picture whole, as it always has.
    const bool keepsRatio = juce::roundToInt (w / shape.aspectRatio) == h
                            || juce::roundToInt (h * shape.aspectRatio) == w;

    if (! keepsRatio)
    {
        // Only the side that is too long is trimmed. At ratio 3.0, a 1300×400 window gives w =
        // 1200 and keeps h = 400.
        if (w > h * shape.aspectRatio)
            w = juce::roundToInt (h * shape.aspectRatio);
        else
            h = juce::roundToInt (w / shape.aspectRatio);
    }

    // The largest size keeps the ratio itself.
    if (w > shape.maxWidth || h > shape.maxHeight)
    {
        // Both sides snap to the maximum together, even if only one exceeded it, so the picture
        // can end up smaller than the window in both directions.
        w = shape.maxWidth;
        h = shape.maxHeight;
    }

    // The picture is centred. With integer division, an odd leftover pixel goes to the right or
    // bottom margin.
    return { (width - w) / 2, (height - h) / 2, w, h };
}

juce::Rectangle<int> TavrinEditor::mapDesignRect (juce::Rectangle<int> design, int edition,
                                                  int width, int height)
{
    const auto w = static_cast<float> (width);
    const auto h = static_cast<float> (height);
    const auto x = static_cast<float> (design.getX());
    const auto y = static_cast<float> (design.getY());
    const auto dw = static_cast<float> (design.getWidth());
    const auto dh = static_cast<float> (design.getHeight());

    if (edition < 0)
    {
        // The two axes scale independently, so the full canvas stretches to any picture shape.
        // roundHalfEven rounds each edge.
        const auto sx = w * (1.0f / static_cast<float> (designWidth));
        const auto sy = h / static_cast<float> (designHeight);
        return { roundHalfEven (x * sx), roundHalfEven (y * sy),
                 roundHalfEven (dw * sx), roundHalfEven (dh * sy) };
    }

    // Taking the smaller of the two scales keeps the whole panel inside 86% of the width and 69%
    // of the height, with its proportions intact.
    jassert (edition < 5);
    const auto panelWidth = panelWidths[edition];
    const auto scale = std::min ((0.86f * w) / static_cast<float> (panelWidth),
                                 (0.69f * h) / static_cast<float> (panelHeight));

    // The half width is truncated in integers, so an odd-width panel sits half a design unit
    // right of exact centring.
    const auto fromCentre = design.getX() - panelLefts[edition] - panelWidth / 2;
    const auto fromTop = design.getY() - panelTop;
    const auto left = 0.5f * w + static_cast<float> (fromCentre) * scale;
    const auto top = 0.14f * h + static_cast<float> (fromTop) * scale;

    return { roundHalfEven (left), roundHalfEven (top),
             roundHalfEven (dw * scale), roundHalfEven (dh * scale) };
}

juce::Image TavrinEditor::cropArtwork (const juce::Image& artwork, juce::Rectangle<int> design)
{
    // The artwork is registered to the canvas, so its crop is the full-edition mapping at the
    // artwork's own size.
    return artwork.getClippedImage (mapDesignRect (design, -1, artwork.getWidth(), artwork.getHeight()));
}
