/*
 * Checks the images embedded through BinaryData against a table of the nine expected resources.
 * Table-driven tests require each name to find its own bytes, size and original filename, lookups
 * to match only exact names, and each image to decode at its listed size with the header its
 * Encoding names. The PNG and JPEG helpers read those headers straight from the embedded bytes.
 * Further tests decode single artworks and check transparency, opacity and brightness where the
 * editor depends on them. sheetPixels maps the editor's 2048 x 683 design coordinates onto the
 * larger sprite sheet.
 */
#include <gtest/gtest.h>

#include <BinaryData.h>
#include <juce_graphics/juce_graphics.h>

#include "editor/TavrinEditor.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace
{
// Selects which header check the first test runs: the PNG cases name the colour type and the JPEG
// cases the start-of-frame marker.
enum class Encoding { pngRgb, pngRgba, jpegBaseline, jpegProgressive };

// One expected entry of the embedded table. data and size must be the very pointer and length a
// lookup by name returns, and width and height the decoded image's size.
struct Resource
{
    // The identifier passed to getNamedResource, with its case and underscore exactly as the
    // lookup needs them.
    const char* name;
    // What originalFilenames and getNamedResourceOriginalFilename must report for name.
    const char* fileName;
    const char* data;
    int size;
    int width, height;
    Encoding encoding;
};

// The table in the order the build embeds it.
const std::vector<Resource> resources {
    { "PellmoorBackdrop_png", "PellmoorBackdrop.png", BinaryData::PellmoorBackdrop_png, BinaryData::PellmoorBackdrop_pngSize, 2172, 724, Encoding::pngRgb },
    { "PellmoorSprites_png", "PellmoorSprites.png", BinaryData::PellmoorSprites_png, BinaryData::PellmoorSprites_pngSize, 2172, 724, Encoding::pngRgba },
    { "TavrinOstrel_jpg", "TavrinOstrel.jpg", BinaryData::TavrinOstrel_jpg, BinaryData::TavrinOstrel_jpgSize, 627, 494, Encoding::jpegBaseline },
    { "TavrinLed_png", "TavrinLed.png", BinaryData::TavrinLed_png, BinaryData::TavrinLed_pngSize, 384, 384, Encoding::pngRgba },
    { "TavrinKnob_png", "TavrinKnob.png", BinaryData::TavrinKnob_png, BinaryData::TavrinKnob_pngSize, 384, 384, Encoding::pngRgba },
    { "TavrinSolarFootage_png", "TavrinSolarFootage.png", BinaryData::TavrinSolarFootage_png, BinaryData::TavrinSolarFootage_pngSize, 1152, 1152, Encoding::pngRgba },
    { "TavrinSolarPale_png", "TavrinSolarPale.png", BinaryData::TavrinSolarPale_png, BinaryData::TavrinSolarPale_pngSize, 1152, 1152, Encoding::pngRgba },
    { "TavrinSunspots_jpg", "TavrinSunspots.jpg", BinaryData::TavrinSunspots_jpg, BinaryData::TavrinSunspots_jpgSize, 768, 768, Encoding::jpegProgressive },
    { "TavrinPokerCard_png", "TavrinPokerCard.png", BinaryData::TavrinPokerCard_png, BinaryData::TavrinPokerCard_pngSize, 1060, 1484, Encoding::pngRgba },
};

// Views the embedded chars as unsigned, so header bytes such as 0x89 or 0xff compare as values
// from 0 to 255 instead of going negative where char is signed.
const auto* bytesOf (const char* data) { return reinterpret_cast<const unsigned char*> (data); }

// Looks the resource up by name and lets JUCE detect the format from the bytes, so decoding also
// exercises the name lookup; an image that fails to decode comes back invalid, and every caller
// asserts against that.
juce::Image decode (const char* name)
{
    int size = 0;
    const auto* data = BinaryData::getNamedResource (name, size);
    return juce::ImageFileFormat::loadFrom (data, (size_t) size);
}

/** The colour type that a PNG's header declares: 2 for RGB, 6 for RGBA. */
int pngColourType (const Resource& r)
{
    const auto* bytes = bytesOf (r.data);
    // The first eight bytes must be the standard PNG signature, and after the first chunk's
    // four-byte length its type must read IHDR at offset 12.
    EXPECT_EQ (std::memcmp (bytes, "\x89PNG\r\n\x1a\n", 8), 0);
    EXPECT_EQ (std::memcmp (bytes + 12, "IHDR", 4), 0);
    // IHDR then holds width and height in four bytes each, so offset 24 is the bit depth and 25
    // the colour type; only 8-bit images pass.
    EXPECT_EQ (bytes[24], 8) << "bit depth";
    return bytes[25];
}

// A zero marker and zero components mean no frame was found, which fails every comparison the
// first test makes.
struct FrameHeader { int marker = 0, components = 0; };

/** The first start-of-frame segment of a JPEG: its marker (0xc0 baseline, 0xc2 progressive)
    and its number of colour components. */
FrameHeader jpegFrame (const Resource& r)
{
    const auto* bytes = bytesOf (r.data);
    // Starts after the two-byte start-of-image marker and walks one segment at a time; at + 9 <
    // size keeps the component count readable before any byte is indexed.
    for (int at = 2; at + 9 < r.size;)
    {
        // Every segment must begin with 0xff; any other byte ends the walk and yields the empty
        // header.
        if (bytes[at] != 0xff)
            break;
        const int marker = bytes[at + 1];
        // 0xc0 to 0xcf are start-of-frame markers except 0xc4, 0xc8 and 0xcc, which the JPEG
        // standard gives to other segments.
        const bool startOfFrame = marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
        if (startOfFrame)
            return { marker, bytes[at + 9] };
        // Skips the marker's two bytes plus the big-endian segment length, which counts its own
        // two length bytes; a length of 0x0010 moves on by 18.
        at += 2 + (bytes[at + 2] << 8 | bytes[at + 3]);
    }
    return {};
}

juce::Rectangle<int> sheetPixels (juce::Rectangle<float> design, const juce::Image& sheet)
{
    // Scales each axis on its own from the 2048 x 683 design space to the decoded sheet. On the
    // 2172 x 724 sprite sheet x 377 becomes about 399.8, and getSmallestIntegerContainer rounds
    // the rectangle outward so no edge pixel is lost.
    const auto sx = (float) sheet.getWidth() / 2048.0f, sy = (float) sheet.getHeight() / 683.0f;
    return juce::Rectangle<float> (design.getX() * sx, design.getY() * sy, design.getWidth() * sx, design.getHeight() * sy)
        .getSmallestIntegerContainer();
}
} // namespace

TEST (ResourceTable, EveryResourceDecodesToItsSizeInItsEncoding)
{
    // Each resource must decode at its listed width and height, and the switch then checks its
    // header; an artwork saved as RGB instead of RGBA, or as progressive instead of baseline JPEG,
    // fails here.
    for (const auto& r : resources)
    {
        SCOPED_TRACE (r.name);
        const auto image = decode (r.name);
        // ASSERT ends the whole test at the first resource that does not decode, so the entries
        // after it go unchecked.
        ASSERT_TRUE (image.isValid());
        EXPECT_EQ (image.getWidth(), r.width);
        EXPECT_EQ (image.getHeight(), r.height);

        switch (r.encoding)
        {
            case Encoding::pngRgb:          EXPECT_EQ (pngColourType (r), 2); break;
            case Encoding::pngRgba:         EXPECT_EQ (pngColourType (r), 6); break;
            case Encoding::jpegBaseline:    EXPECT_EQ (jpegFrame (r).marker, 0xc0); EXPECT_EQ (jpegFrame (r).components, 3); break;
            case Encoding::jpegProgressive: EXPECT_EQ (jpegFrame (r).marker, 0xc2); EXPECT_EQ (jpegFrame (r).components, 3); break;
        }
    }
}

TEST (ResourceTable, TableListsTheNineNamesInOrder)
{
    // namedResourceList and originalFilenames are parallel arrays indexed like the table, so this
    // pins both the order and the pairing of names with file names; ASSERT stops before the loop
    // could index past a shorter list.
    ASSERT_EQ (BinaryData::namedResourceListSize, (int) resources.size());
    for (size_t i = 0; i < resources.size(); ++i)
    {
        SCOPED_TRACE (resources[i].name);
        EXPECT_STREQ (BinaryData::namedResourceList[i], resources[i].name);
        EXPECT_STREQ (BinaryData::originalFilenames[i], resources[i].fileName);
    }
}

TEST (ResourceTable, EachNameFindsItsOwnDataAndSize)
{
    for (const auto& r : resources)
    {
        SCOPED_TRACE (r.name);
        // Starts at -1 so the test sees that the lookup writes the size.
        int size = -1;
        // Compares pointers, not contents: the name must map to the same embedded array the
        // generated symbol refers to.
        EXPECT_EQ (BinaryData::getNamedResource (r.name, size), r.data);
        EXPECT_EQ (size, r.size);
        EXPECT_GT (size, 0);
    }
}

TEST (ResourceTable, NamesDifferingInCaseOrWithTheDotFindNothing)
{
    // Lowercase, uppercase, upper-case suffix, the original file names with their dot, a bare
    // stem, the empty string and null must all miss, and each miss must also set size to 0.
    const char* const strangers[] { "tavrinknob_png", "TAVRINKNOB_PNG", "TavrinKnob_PNG", "TavrinKnob.png",
                                    "PellmoorBackdrop.png", "TavrinSunspots.jpg", "TavrinKnob", "", nullptr };
    for (const auto* name : strangers)
    {
        // Null gets a printable label of its own.
        SCOPED_TRACE (name == nullptr ? "null" : name);
        int size = -1;
        EXPECT_EQ (BinaryData::getNamedResource (name, size), nullptr);
        EXPECT_EQ (size, 0);
    }
}

TEST (ResourceTable, OriginalFilenameBelongsToTheExactName)
{
    for (const auto& r : resources)
    {
        SCOPED_TRACE (r.name);
        EXPECT_STREQ (BinaryData::getNamedResourceOriginalFilename (r.name), r.fileName);
    }
    // A lookup by file name or by lowercased name returns null, so only the exact resource
    // identifier maps to a file name.
    EXPECT_EQ (BinaryData::getNamedResourceOriginalFilename ("TavrinKnob.png"), nullptr);
    EXPECT_EQ (BinaryData::getNamedResourceOriginalFilename ("tavrinknob_png"), nullptr);
}

TEST (SpriteSheetArtwork, FieldIsTransparentOutsideTheSprites)
{
    const auto sheet = decode ("PellmoorSprites_png");
    ASSERT_TRUE (sheet.isValid());

    // The sprites: the five scenes (the reels lie inside the Tape scene), the knobs, and the
    // fader caps inside the limiter panel. A pixel of slack covers rounding at their edges.
    juce::RectangleList<int> sprites;
    for (const auto design : { juce::Rectangle<float> (377, 233, 211, 170), { 614, 246, 263, 165 }, { 900, 233, 222, 167 },
                               { 1144, 234, 228, 163 }, { 1399, 233, 231, 165 },
                               { 104, 481, 68, 68 }, { 240, 481, 68, 68 }, { 434, 402, 94, 94 }, { 702, 419, 86, 86 },
                               { 963, 405, 92, 92 }, { 1210, 403, 94, 94 }, { 1468, 403, 94, 94 },
                               { 1662, 196, 302, 362 } })
        sprites.add (sheetPixels (design, sheet).expanded (1));

    // Reads through one BitmapData for the whole scan. Any alpha above zero outside every sprite
    // counts, so even a faint stray pixel fails.
    const juce::Image::BitmapData pixels (sheet, juce::Image::BitmapData::readOnly);
    int visibleOutside = 0;
    for (int y = 0; y < sheet.getHeight(); ++y)
        for (int x = 0; x < sheet.getWidth(); ++x)
            if (! sprites.containsPoint ({ x, y }) && pixels.getPixelColour (x, y).getAlpha() != 0)
                ++visibleOutside;
    EXPECT_EQ (visibleOutside, 0);
}

TEST (SpriteSheetArtwork, ReelsAndFaderCapFillTheCropsTheEditorCuts)
{
    const auto sheet = decode ("PellmoorSprites_png");
    ASSERT_TRUE (sheet.isValid());

    // The two reel crops side by side and a fader cap, each cut from the sheet exactly as
    // sheetPixels maps it.
    for (const auto design : { juce::Rectangle<float> (617, 249, 126, 125), { 748, 249, 125, 125 }, { 1696, 346, 45, 44 } })
    {
        SCOPED_TRACE (design.toString());
        const auto crop = sheet.getClippedImage (sheetPixels (design, sheet));
        const auto w = crop.getWidth(), h = crop.getHeight();
        // Opaque near the middle of every edge, so the picture reaches the crop's sides.
        for (const auto& p : { juce::Point<int> (w / 2, 2), { w / 2, h - 3 }, { 2, h / 2 }, { w - 3, h / 2 } })
            EXPECT_GT (crop.getPixelAt (p.x, p.y).getAlpha(), 200) << p.toString();
    }
}

TEST (SunArtwork, EveryFrameLiesWithinTheDiscInscribedInItsCell)
{
    // The editor clips the turned frames to the disc inscribed in their square, its antialiased rim
    // a pixel and a half further out; resampling reaches a cell pixel beyond a visible one. So
    // nothing of the sun may lie outside 94.5 cell pixels of the cell's centre.
    constexpr int cell = 192;
    constexpr float reach = 94.5f;

    // Both sun sheets are 1152 pixels square, a 6 by 6 grid of 192-pixel cells.
    for (const auto* name : { "TavrinSolarFootage_png", "TavrinSolarPale_png" })
    {
        SCOPED_TRACE (name);
        const auto sheet = decode (name);
        ASSERT_TRUE (sheet.isValid());

        const juce::Image::BitmapData pixels (sheet, juce::Image::BitmapData::readOnly);
        int visibleOutside = 0;
        for (int y = 0; y < sheet.getHeight(); ++y)
            for (int x = 0; x < sheet.getWidth(); ++x)
            {
                // Distance of the pixel's centre from its cell's centre: x = 0 gives 0.5 - 96 =
                // -95.5, so a cell's corner pixel lies about 135 away and must be transparent,
                // while x = 2 gives -93.5, within reach on the middle row.
                const auto dx = (float) (x % cell) + 0.5f - 0.5f * (float) cell;
                const auto dy = (float) (y % cell) + 0.5f - 0.5f * (float) cell;
                if (dx * dx + dy * dy > reach * reach && pixels.getPixelColour (x, y).getAlpha() != 0)
                    ++visibleOutside;
            }
        EXPECT_EQ (visibleOutside, 0);
    }
}

TEST (SpriteSheetArtwork, ReelsLieWithinTheDiscInscribedInTheirCrops)
{
    // The editor clips each turned reel to the disc inscribed in the crop it cuts, with room for
    // one pixel of the sheet beyond it.
    const auto sheet = decode ("PellmoorSprites_png");
    ASSERT_TRUE (sheet.isValid());

    for (const auto& design : { TavrinEditor::reelACrop, TavrinEditor::reelBCrop })
    {
        SCOPED_TRACE (design.toString());
        // Uses the editor's own cropping, so the test follows any change to the reel crops.
        const auto reel = TavrinEditor::cropArtwork (sheet, design);
        // Half the crop's longer side plus one sheet pixel, e.g. 67.5 for a 133-pixel crop; every
        // pixel centre beyond it must be fully transparent.
        const auto reach = 0.5f * (float) std::max (reel.getWidth(), reel.getHeight()) + 1.0f;
        const auto centre = reel.getBounds().toFloat().getCentre();

        int visibleOutside = 0;
        for (int y = 0; y < reel.getHeight(); ++y)
            for (int x = 0; x < reel.getWidth(); ++x)
                if (centre.getDistanceFrom ({ (float) x + 0.5f, (float) y + 0.5f }) > reach
                    && reel.getPixelAt (x, y).getAlpha() != 0)
                    ++visibleOutside;
        EXPECT_EQ (visibleOutside, 0);
    }
}

TEST (KnobArtwork, CornersAreTransparentAndTheFaceOpaque)
{
    const auto knob = decode ("TavrinKnob_png");
    ASSERT_TRUE (knob.isValid());
    const auto w = knob.getWidth(), h = knob.getHeight();

    // The four corners and two points 20 pixels in along the diagonal, (20, 20) and (363, 363) on
    // the 384-pixel knob, must be fully transparent, and the centre fully opaque.
    for (const auto& corner : { juce::Point<int> (0, 0), { w - 1, 0 }, { 0, h - 1 }, { w - 1, h - 1 }, { 20, 20 }, { w - 21, h - 21 } })
        EXPECT_EQ (knob.getPixelAt (corner.x, corner.y).getAlpha(), 0) << corner.toString();
    EXPECT_EQ (knob.getPixelAt (w / 2, h / 2).getAlpha(), 255);
}

TEST (SunspotArtwork, SpotGroupIsDarkAgainstTheBrightDiscAroundIt)
{
    const auto photo = decode ("TavrinSunspots_jpg");
    ASSERT_TRUE (photo.isValid());
    // Surrounds the spot group in the 768 x 768 photo, from x 272 to 382 and y 442 to 518.
    const juce::Rectangle<int> spotArea (272, 442, 110, 76);

    // Green alone stands for brightness; starting from its maximum of 1 lets any pixel lower it.
    float darkest = 1.0f;
    for (int y = spotArea.getY(); y < spotArea.getBottom(); ++y)
        for (int x = spotArea.getX(); x < spotArea.getRight(); ++x)
            darkest = std::min (darkest, photo.getPixelAt (x, y).getFloatGreen());

    // The disc round the group, in a ring of 30 pixels outside the rectangle.
    float sum = 0.0f;
    int count = 0;
    // The ring spans x 242 to 412 and y 412 to 548; without the rectangle it holds 170 x 136 - 110
    // x 76 = 14760 pixels, so count is never zero.
    const auto ring = spotArea.expanded (30);
    for (int y = ring.getY(); y < ring.getBottom(); ++y)
        for (int x = ring.getX(); x < ring.getRight(); ++x)
            if (! spotArea.contains (x, y))
            {
                sum += photo.getPixelAt (x, y).getFloatGreen();
                ++count;
            }
    const auto disc = sum / (float) count;

    // The darkest spot pixel must be under 35 percent of the ring's mean green.
    EXPECT_LT (darkest, 0.35f * disc);
    // Light enough that the editor's sunspot, opaque only below green 0.62, leaves the disc clear.
    EXPECT_GT (disc, 0.62f);
}

TEST (CardArtwork, OpaqueBodyLiesInsideATransparentMargin)
{
    const auto card = decode ("TavrinPokerCard_png");
    ASSERT_TRUE (card.isValid());

    // The box of the pixels the editor counts as card when it trims the margin away.
    int left = card.getWidth(), top = card.getHeight(), right = -1, bottom = -1;
    // The bounds start inverted, with left and top at the far edges and right and bottom at -1, so
    // the first qualifying pixel sets all four.
    const juce::Image::BitmapData pixels (card, juce::Image::BitmapData::readOnly);
    for (int y = 0; y < card.getHeight(); ++y)
        for (int x = 0; x < card.getWidth(); ++x)
            if (pixels.getPixelColour (x, y).getAlpha() >= 171)
            {
                left = std::min (left, x);
                top = std::min (top, y);
                right = std::max (right, x);
                bottom = std::max (bottom, y);
            }
    // leftTopRightBottom takes exclusive edges, hence the + 1 on the last qualifying column and
    // row.
    const auto opaque = juce::Rectangle<int>::leftTopRightBottom (left, top, right + 1, bottom + 1);

    // Leaves margins of 21 on the left, 20 on top, 1060 - 1038 = 22 on the right and 1484 - 1464 =
    // 20 at the bottom.
    EXPECT_EQ (opaque, juce::Rectangle<int> (21, 20, 1017, 1444));
    EXPECT_EQ (card.getPixelAt (0, 0).getAlpha(), 0);
    EXPECT_EQ (card.getPixelAt (card.getWidth() - 1, card.getHeight() - 1).getAlpha(), 0);
}
