#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <cmath>

namespace artwork
{

/** The backdrop and the sprite sheet are drawn on the editor's 2048 x 683 design canvas and
    stored at this pixel size, so the editor's crops land on the parts drawn for them. */
constexpr int designWidth = 2048;
constexpr int designHeight = 683;
constexpr int sheetWidth = 2172;
constexpr int sheetHeight = 724;

/** Maps design coordinates onto a sheet's pixels. */
inline juce::AffineTransform designToSheet()
{
    return juce::AffineTransform::scale ((float) sheetWidth / (float) designWidth,
                                         (float) sheetHeight / (float) designHeight);
}

/** The sheet pixels that the editor cuts for a design rectangle: each coordinate and size
    scaled and rounded by itself, halves to even. */
inline juce::Rectangle<int> sheetPixels (juce::Rectangle<float> design)
{
    const auto sx = (float) sheetWidth / (float) designWidth, sy = (float) sheetHeight / (float) designHeight;
    auto round = [] (float v) { return (int) std::nearbyint (v); };
    return { round (design.getX() * sx), round (design.getY() * sy), round (design.getWidth() * sx), round (design.getHeight() * sy) };
}

/** Sheet pixels per design unit, for masks and textures drawn in design units. */
constexpr float sheetPixelsPerUnit = (float) sheetWidth / (float) designWidth;

using Box = juce::Rectangle<float>;

/** The five section panels, their printed titles and their scene windows, by section
    (Body, Tape, Sheen, Attack, Density). */
inline const std::array<Box, 5> sectionPanels { Box (365, 195, 229, 364), Box (605, 195, 276, 364),
                                                 Box (893, 195, 231, 364), Box (1135, 195, 245, 364),
                                                 Box (1390, 195, 245, 364) };
inline const std::array<Box, 5> sectionTitleBoxes { Box (385, 198, 188, 39), Box (631, 198, 224, 39),
                                                     Box (913, 198, 191, 39), Box (1155, 198, 205, 39),
                                                     Box (1410, 198, 205, 39) };
inline const std::array<Box, 5> sceneBoxes { Box (377, 233, 211, 170), Box (614, 246, 263, 165),
                                              Box (900, 233, 222, 167), Box (1144, 234, 228, 163),
                                              Box (1399, 233, 231, 165) };
inline const std::array<const char*, 5> sectionTitles { "BODY", "TAPE", "SHEEN", "ATTACK", "DENSITY" };

/** The seven knobs: INPUT, OUTPUT, then the sections. */
inline const std::array<Box, 7> knobBoxes { Box (104, 481, 68, 68), Box (240, 481, 68, 68),
                                             Box (434, 402, 94, 94), Box (702, 419, 86, 86),
                                             Box (963, 405, 92, 92), Box (1210, 403, 94, 94),
                                             Box (1468, 403, 94, 94) };

inline const Box cardBox { 146, 190, 125, 175 };
inline const Box clipLedBox { 187, 543, 39, 38 };
inline const std::array<Box, 2> reelBoxes { Box (617, 249, 126, 125), Box (748, 249, 125, 125) };
inline const std::array<Box, 2> tapeLedBoxes { Box (634, 377, 36, 36), Box (823, 377, 36, 36) };
inline const Box limiterPanel { 1662, 196, 302, 362 };
inline const std::array<Box, 2> faderBoxes { Box (1674, 285, 89, 253), Box (1785, 285, 88, 253) };
inline const std::array<Box, 2> faderCapBoxes { Box (1696, 346, 45, 44), Box (1806, 420, 45, 44) };
inline const std::array<Box, 2> limiterLegendBoxes { Box (1666, 250, 109, 31), Box (1787, 250, 92, 31) };
inline const Box meterBox { 1893, 253, 61, 281 };
inline const Box brandPlate { 1447, 580, 136, 30 };

} // namespace artwork
