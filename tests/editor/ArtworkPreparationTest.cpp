/*
 * Tests the editor's static artwork steps on images built pixel by pixel and on embedded
 * resources: erasing baked titles from the backdrop, cutting solar frames from a sheet, the
 * sunspot patch, trimming and warming the card, and the red LED. Synthetic inputs are filled
 * through BitmapData, so most tests need no JUCE initialisation. Tests that decode resources or
 * rescale first create a ScopedJuceInitialiser_GUI. Several tests also check that the input image
 * is left unchanged, or that a result shares its source's pixels rather than copying them.
 */
#include <gtest/gtest.h>

#include "ImagePixels.h"
#include "editor/TavrinEditor.h"
#include "plugin/TavrinSections.h"

#include <BinaryData.h>

#include <array>
#include <utility>
#include <vector>

namespace
{
using Rect = juce::Rectangle<int>;

// Passed as the edition, it asks eraseBakedTitles for all seven regions; 0 to 4 pick one section
// row of tavrinSections instead.
constexpr int fullEdition = -1;

// Random colours; opaque ones unless the image is ARGB, where the alpha is random too.
juce::Image noiseImage (juce::Image::PixelFormat format, int width, int height)
{
    juce::Image image (format, width, height, false);
    // A fixed seed gives the same noise on every run, so a failure can be reproduced.
    juce::Random random (20240611);
    const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::writeOnly);
    // For RGB the alpha is forced to 255; for ARGB it stays random, which gives translucent
    // pixels.
    const auto opaque = format == juce::Image::ARGB ? 0u : 0xff000000u;

    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels.setPixelColour (x, y, juce::Colour (static_cast<juce::uint32> (random.nextInt()) | opaque));

    return image;
}

// Pixel by pixel rather than through juce::Graphics, so that no test needs fonts or the message
// manager unless the code under test draws.
void fill (juce::Image& image, Rect area, juce::Colour colour)
{
    // BitmapData over just the area, so x and y below count from the area's corner.
    const juce::Image::BitmapData pixels (image, area.getX(), area.getY(), area.getWidth(), area.getHeight(),
                                          juce::Image::BitmapData::writeOnly);

    for (int y = 0; y < area.getHeight(); ++y)
        for (int x = 0; x < area.getWidth(); ++x)
            pixels.setPixelColour (x, y, colour);
}

juce::Image filledImage (juce::Image::PixelFormat format, int width, int height, juce::Colour colour)
{
    juce::Image image (format, width, height, false);
    fill (image, image.getBounds(), colour);
    return image;
}

// Where the baked titles lie in a 2172 x 724 backdrop, (x0, y0) to (x1, y1) exclusive, in the order
// section titles 0 to 4, threshold legend, printed card.
const Rect erasedAtBackdropSize[7] = {
    Rect::leftTopRightBottom (408, 210, 608, 251),
    Rect::leftTopRightBottom (669, 210, 907, 251),
    Rect::leftTopRightBottom (968, 210, 1171, 251),
    Rect::leftTopRightBottom (1225, 210, 1442, 251),
    Rect::leftTopRightBottom (1495, 210, 1713, 251),
    Rect::leftTopRightBottom (1766, 261, 1884, 301),
    Rect::leftTopRightBottom (140, 196, 303, 393),
};

struct Changes
{
    // Each box starts empty; getUnion with an empty rectangle gives the other one, so the first
    // changed pixel sets the box.
    std::vector<Rect> boxes; // bounding box of the changed pixels inside each region
    int outside = 0;         // changed pixels outside every region
};

Changes findChanges (const juce::Image& before, const juce::Image& after, const std::vector<Rect>& regions)
{
    Changes changes;
    changes.boxes.resize (regions.size());
    const juce::Image::BitmapData pb (before, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData pa (after, juce::Image::BitmapData::readOnly);

    for (int y = 0; y < before.getHeight(); ++y)
    {
        for (int x = 0; x < before.getWidth(); ++x)
        {
            // Only pixels whose colour differs count as changes.
            if (pb.getPixelColour (x, y) == pa.getPixelColour (x, y))
                continue;

            bool inRegion = false;

            for (size_t r = 0; r < regions.size(); ++r)
            {
                if (regions[r].contains (x, y))
                {
                    // Region 0, (408, 210) to (608, 251), with changes at (409, 211) and (606,
                    // 249) gives a box from (409, 211) to (607, 250), exclusive.
                    changes.boxes[r] = changes.boxes[r].getUnion ({ x, y, 1, 1 });
                    inRegion = true;
                }
            }

            // A pixel inside overlapping regions grows every box that holds it, but is counted
            // outside only when no region holds it.
            changes.outside += inRegion ? 0 : 1;
        }
    }

    return changes;
}

// The outermost ring of an erased rectangle keeps its colours, so what changes is the rest.
Rect insideOuterRing (Rect erased)
{
    // Shrinks every side by one: the 200 x 41 first title region becomes 198 x 39.
    return erased.reduced (1);
}

// Decodes an embedded image the way the editor does, through the image cache, whose timer wants
// JUCE's message manager to exist.
juce::Image decode (const char* name)
{
    int size = 0;
    // size is set through the reference; ImageCache decodes the data and keeps the image.
    const auto* data = BinaryData::getNamedResource (name, size);
    return juce::ImageCache::getFromMemory (data, size);
}
} // namespace

//==============================================================================
TEST (BakedTitles, FullEditionErasesSectionTitlesThresholdLegendAndCard)
{
    // The artwork is RGB; a translucent one shows that pixels left alone are not even rewritten.
    for (const auto format : { juce::Image::RGB, juce::Image::ARGB })
    {
        SCOPED_TRACE (format == juce::Image::RGB ? "RGB" : "translucent ARGB");
        // 2172 x 724 is the size for which the seven rectangles are given.
        const auto backdrop = noiseImage (format, 2172, 724);
        // A separate copy, so the final check shows that eraseBakedTitles left its input alone.
        const auto untouched = backdrop.createCopy();

        const auto erased = TavrinEditor::eraseBakedTitles (backdrop, fullEdition);

        const std::vector<Rect> regions (std::begin (erasedAtBackdropSize), std::end (erasedAtBackdropSize));
        const auto changes = findChanges (backdrop, erased, regions);
        // No pixel outside the seven regions may change.
        EXPECT_EQ (changes.outside, 0);

        for (size_t r = 0; r < regions.size(); ++r)
        {
            SCOPED_TRACE ("row " + juce::String (static_cast<int> (r)));
            // The box must equal the region less its outer ring: changes reach every side of the
            // inside but never touch the ring.
            EXPECT_EQ (changes.boxes[r], insideOuterRing (regions[r]));
        }

        EXPECT_TRUE (samePixels (backdrop, untouched));
    }
}

TEST (BakedTitles, SingleEditionErasesOnlyItsOwnTitle)
{
    const auto backdrop = noiseImage (juce::Image::RGB, 2172, 724);
    const std::vector<Rect> wholeBackdrop { backdrop.getBounds() };

    for (int k = 0; k < 5; ++k)
    {
        SCOPED_TRACE (tavrinSections[k].name);
        // With the whole backdrop as one region, boxes[0] spans every change, so it equals region
        // k's inside only when nothing else changed.
        const auto changes = findChanges (backdrop, TavrinEditor::eraseBakedTitles (backdrop, k), wholeBackdrop);
        EXPECT_EQ (changes.boxes[0], insideOuterRing (erasedAtBackdropSize[k]));
    }
}

TEST (BakedTitles, BlendTowardsTheRowGradientOverAFivePixelEdge)
{
    const auto backdrop = noiseImage (juce::Image::RGB, 2172, 724);
    const auto erased = TavrinEditor::eraseBakedTitles (backdrop, fullEdition);

    for (int r = 0; r < 7; ++r)
    {
        SCOPED_TRACE ("row " + juce::String (r));
        const auto area = erasedAtBackdropSize[r];
        // Ten rows below the top edge, so on this row the ring of column j is j for every j up to
        // 10, including the checked 9.
        const auto y = area.getY() + 10;
        const auto left = backdrop.getPixelAt (area.getX() - 1, y);
        // getRight is exclusive, so this is the first pixel past the right edge, as left is the
        // first past the left edge.
        const auto right = backdrop.getPixelAt (area.getRight(), y);

        // Rings 1 to 4 move 20 to 80 per cent of the way; from ring 5 inwards the pixel is the blend.
        const std::pair<int, float> columns[] = { { 1, 0.2f }, { 2, 0.4f }, { 3, 0.6f }, { 4, 0.8f }, { 5, 1.0f }, { 9, 1.0f } };

        for (const auto& [j, weight] : columns)
        {
            SCOPED_TRACE ("column x0 + " + juce::String (j));
            // The row gradient at column j: for the 200-wide first title region and j = 5, it lies
            // 5 / 200 of the way from left to right.
            const auto target = left.interpolatedWith (right, static_cast<float> (j) / static_cast<float> (area.getWidth()));
            const auto x = area.getX() + j;
            EXPECT_EQ (erased.getPixelAt (x, y), backdrop.getPixelAt (x, y).interpolatedWith (target, weight));
        }

        // The top and bottom rows of each region must keep the backdrop's pixels exactly.
        for (int x = area.getX(); x < area.getRight(); ++x)
        {
            EXPECT_EQ (erased.getPixelAt (x, area.getY()), backdrop.getPixelAt (x, area.getY()));
            EXPECT_EQ (erased.getPixelAt (x, area.getBottom() - 1), backdrop.getPixelAt (x, area.getBottom() - 1));
        }

        // So must the leftmost and rightmost columns.
        for (int yy = area.getY(); yy < area.getBottom(); ++yy)
        {
            EXPECT_EQ (erased.getPixelAt (area.getX(), yy), backdrop.getPixelAt (area.getX(), yy));
            EXPECT_EQ (erased.getPixelAt (area.getRight() - 1, yy), backdrop.getPixelAt (area.getRight() - 1, yy));
        }
    }
}

TEST (BakedTitles, NullOrTooNarrowBackdropIsLeftAsItIs)
{
    // An invalid image in gives an invalid image out.
    EXPECT_FALSE (TavrinEditor::eraseBakedTitles ({}, fullEdition).isValid());

    // Below 8 pixels across, the pixels either side of a rectangle could lie outside the image.
    for (int width = 1; width < 8; ++width)
    {
        SCOPED_TRACE (width);
        const auto backdrop = noiseImage (juce::Image::RGB, width, 683);
        // Every narrow width must come back with the same pixels as its input.
        EXPECT_TRUE (samePixels (TavrinEditor::eraseBakedTitles (backdrop, fullEdition), backdrop));
    }
}

//==============================================================================
TEST (SolarFrames, AreRowMajorViewsOfTheirSheet)
{
    // decode goes through the image cache, whose timer needs the message manager.
    const juce::ScopedJuceInitialiser_GUI juceInitialiser;

    for (const auto* name : { "TavrinSolarFootage_png", "TavrinSolarPale_png" })
    {
        SCOPED_TRACE (name);
        std::array<juce::Image, 36> frames;
        TavrinEditor::loadSolarFrames (frames, name);
        const auto sheet = decode (name);

        // Frames are 192 pixels square, six to a row: frame i sits at column i % 6, row i / 6, so
        // frame 7 is at (192, 192) and frame 35 at (960, 960).
        const std::pair<int, Rect> cases[] = { { 0, { 0, 0, 192, 192 } },     { 5, { 960, 0, 192, 192 } },
                                               { 6, { 0, 192, 192, 192 } },   { 7, { 192, 192, 192, 192 } },
                                               { 35, { 960, 960, 192, 192 } } };

        for (const auto& [i, area] : cases)
        {
            SCOPED_TRACE ("frame " + juce::String (i));
            const auto& frame = frames[static_cast<size_t> (i)];
            ASSERT_TRUE (frame.isValid());
            ASSERT_EQ (frame.getBounds(), Rect (0, 0, 192, 192));

            // A view shares the sheet's pixels: its first pixel is the sheet's pixel at the frame.
            const juce::Image::BitmapData framePixels (frame, juce::Image::BitmapData::readOnly);
            const juce::Image::BitmapData sheetPixels (sheet, area.getX(), area.getY(), 192, 192);
            // Equal data pointers show that the frame is a view of the sheet, not a copy.
            EXPECT_EQ (framePixels.data, sheetPixels.data);
        }
    }
}

//==============================================================================
TEST (Sunspots, OpacityFollowsTheDarknessOfThePhotograph)
{
    struct Case { int green; int alpha; };
    const Case cases[] = {
        { 0, 227 },   // darkest: capped at 0.89
        { 76, 227 },  // green 0.3 is past the cap too
        { 120, 107 },
        { 158, 0 },   // just below 0.62, rounds to nothing
        { 159, 0 },   // at or above 0.62: transparent
        { 255, 0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.green);
        const auto grey = static_cast<juce::uint8> (c.green);
        // A uniform grey photograph makes every pixel of the patch depend on that grey alone.
        const auto photo = filledImage (juce::Image::RGB, 768, 768, juce::Colour (grey, grey, grey));
        const auto spot = TavrinEditor::prepareSunspots (photo);

        // The patch is 110 x 76 whatever the photograph holds.
        ASSERT_EQ (spot.getBounds(), Rect (0, 0, 110, 76));
        EXPECT_EQ (spot.getFormat(), juce::Image::ARGB);
        // (55, 38) is the patch's middle, well inside the faded border, so only the darkness sets
        // its alpha.
        EXPECT_EQ (spot.getPixelAt (55, 38).getAlpha(), c.alpha);
    }
}

TEST (Sunspots, AreCutFromTheSpotGroupOfThePhotograph)
{
    // A light photograph with one dark pixel 50 right of and 30 below the spot group's corner.
    auto photo = filledImage (juce::Image::RGB, 768, 768, juce::Colours::white);
    // The spot group's corner sits at (272, 442) in the photograph, so this pixel lands at (50,
    // 30) in the patch, beyond the faded border.
    photo.setPixelAt (272 + 50, 442 + 30, juce::Colour (76, 76, 76));

    const auto spot = TavrinEditor::prepareSunspots (photo);
    std::vector<juce::Point<int>> visible;

    for (int y = 0; y < spot.getHeight(); ++y)
        for (int x = 0; x < spot.getWidth(); ++x)
            if (spot.getPixelAt (x, y).getAlpha() != 0)
                visible.push_back ({ x, y });

    const std::vector<juce::Point<int>> onlyTheDarkPixel { { 50, 30 } };
    // White gives alpha 0 everywhere, so only the dark pixel may show.
    ASSERT_EQ (visible, onlyTheDarkPixel);
    // Green 76 gives the capped alpha, as in the opacity test.
    EXPECT_EQ (spot.getPixelAt (50, 30).getAlpha(), 227);

    // Dark brown, as far as 8-bit premultiplied storage keeps it.
    const auto colour = spot.getPixelAt (50, 30);
    EXPECT_NEAR (colour.getRed(), 0x20, 2);
    EXPECT_NEAR (colour.getGreen(), 0x08, 2);
    EXPECT_NEAR (colour.getBlue(), 0x06, 2);
}

TEST (Sunspots, FadeInOverSixRingsFromTheBorder)
{
    // Black gives the capped alpha everywhere, so only the border fade shapes the alpha.
    const auto spot = TavrinEditor::prepareSunspots (filledImage (juce::Image::RGB, 768, 768, juce::Colours::black));

    const int ringAlphas[] = { 0, 39, 77, 116, 154, 193, 227, 227 };

    for (int d = 0; d < 8; ++d)
    {
        SCOPED_TRACE ("ring " + juce::String (d));
        // Ring d lies d pixels in from the nearest edge; each of the four edges is checked at the
        // middle of the opposite axis.
        EXPECT_EQ (spot.getPixelAt (d, 38).getAlpha(), ringAlphas[d]);
        EXPECT_EQ (spot.getPixelAt (109 - d, 38).getAlpha(), ringAlphas[d]);
        EXPECT_EQ (spot.getPixelAt (55, d).getAlpha(), ringAlphas[d]);
        EXPECT_EQ (spot.getPixelAt (55, 75 - d).getAlpha(), ringAlphas[d]);
    }

    // Corners are in ring 0 from two sides, so they stay fully transparent.
    for (const auto corner : { juce::Point<int> (0, 0), { 109, 0 }, { 0, 75 }, { 109, 75 } })
        EXPECT_EQ (spot.getPixelAt (corner.x, corner.y).getAlpha(), 0);
}

TEST (Sunspots, FromTheEmbeddedPhotographAreATranslucentPatch)
{
    const juce::ScopedJuceInitialiser_GUI juceInitialiser;
    const auto spot = TavrinEditor::prepareSunspots (decode ("TavrinSunspots_jpg"));

    ASSERT_EQ (spot.getBounds(), Rect (0, 0, 110, 76));
    EXPECT_EQ (spot.getFormat(), juce::Image::ARGB);

    for (int x = 0; x < 110; ++x)
    {
        // The top and bottom rows are ring 0, transparent whatever the photograph shows.
        EXPECT_EQ (spot.getPixelAt (x, 0).getAlpha(), 0);
        EXPECT_EQ (spot.getPixelAt (x, 75).getAlpha(), 0);
    }
}

//==============================================================================
TEST (TrimmedCard, IsTheBoxOfPixelsWithAlphaFrom171)
{
    struct Dot { int x, y; juce::uint8 alpha; };
    struct Case { const char* what; std::vector<Dot> dots; Rect expected; };
    const Rect whole (0, 0, 40, 30);

    // In the first case alpha 170 at (35, 28) is left out, so the box runs from x 3 to 30 and y 2
    // to 25: (3, 2, 28, 24). A box only one pixel tall or wide, or none at all, leaves the card
    // untrimmed.
    const Case cases[] = {
        { "scattered pixels", { { 3, 4, 200 }, { 30, 2, 255 }, { 12, 25, 171 }, { 35, 28, 170 } }, { 3, 2, 28, 24 } },
        { "two corners", { { 5, 5, 171 }, { 9, 8, 255 } }, { 5, 5, 5, 4 } },
        { "nothing opaque enough", { { 5, 5, 170 }, { 20, 20, 170 } }, whole },
        { "a single pixel", { { 5, 5, 255 } }, whole },
        { "one pixel tall", { { 5, 5, 255 }, { 9, 5, 255 } }, whole },
        { "one pixel wide", { { 5, 5, 255 }, { 5, 9, 255 } }, whole },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // Cleared to transparent, so only the dots count.
        juce::Image card (juce::Image::ARGB, whole.getWidth(), whole.getHeight(), true);

        for (const auto& dot : c.dots)
            card.setPixelAt (dot.x, dot.y, juce::Colours::white.withAlpha (dot.alpha));

        const auto trimmed = TavrinEditor::trimTransparentBorder (card);

        if (c.expected == whole)
        {
            // Image equality compares the shared pixel data, so the same image must come back, not
            // a copy.
            EXPECT_TRUE (trimmed == card);
            continue;
        }

        ASSERT_EQ (trimmed.getBounds(), c.expected.withZeroOrigin());
        const juce::Image::BitmapData trimmedPixels (trimmed, juce::Image::BitmapData::readOnly);
        const juce::Image::BitmapData cardPixels (card, c.expected.getX(), c.expected.getY(),
                                                  c.expected.getWidth(), c.expected.getHeight());
        // The trimmed card is a view into the card's own pixels at the box.
        EXPECT_EQ (trimmedPixels.data, cardPixels.data);
    }

    // An invalid card gives an invalid result.
    EXPECT_FALSE (TavrinEditor::trimTransparentBorder ({}).isValid());
}

TEST (TrimmedCard, CardArtworkTrimsTo1017By1444AndWarmsTo500By700)
{
    const juce::ScopedJuceInitialiser_GUI juceInitialiser; // rescaling draws
    // Alpha 170 is one below the threshold, so this frame falls outside the box.
    auto card = filledImage (juce::Image::ARGB, 1060, 1484, juce::Colours::white.withAlpha (static_cast<juce::uint8> (170)));
    // The opaque inside spans 1038 - 21 = 1017 by 1464 - 20 = 1444 pixels.
    fill (card, Rect::leftTopRightBottom (21, 20, 1038, 1464), juce::Colours::white);

    const auto trimmed = TavrinEditor::trimTransparentBorder (card);
    EXPECT_EQ (trimmed.getBounds(), Rect (0, 0, 1017, 1444));
    // Warming rescales the trimmed card to 500 x 700.
    EXPECT_EQ (TavrinEditor::warmCardPaper (trimmed).getBounds(), Rect (0, 0, 500, 700));
}

TEST (TrimmedCard, EmbeddedCardGivesA500By700Face)
{
    const juce::ScopedJuceInitialiser_GUI juceInitialiser;
    const auto card = decode ("TavrinPokerCard_png");
    const auto face = TavrinEditor::warmCardPaper (TavrinEditor::trimTransparentBorder (card));
    EXPECT_EQ (face.getBounds(), Rect (0, 0, 500, 700));
}

//==============================================================================
TEST (WarmCardPaper, WarmsOnlyLightPaper)
{
    struct Case { const char* what; juce::Colour in, out; };
    const Case cases[] = {
        { "white paper", juce::Colour (255, 255, 255), juce::Colour (255, 248, 231) },
        { "light grey", juce::Colour (200, 200, 200), juce::Colour (200, 197, 189) },
        { "red never changes", juce::Colour (37, 255, 255), juce::Colour (37, 248, 231) },
        { "green 132 is printing", juce::Colour (10, 132, 200), juce::Colour (10, 132, 200) },
        { "black", juce::Colour (0, 0, 0), juce::Colour (0, 0, 0) },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // At 500 x 700 nothing is resampled, so each pixel shows the rule alone.
        const auto card = filledImage (juce::Image::ARGB, 500, 700, c.in);
        const auto warmed = TavrinEditor::warmCardPaper (card);

        // A corner and the middle both show the rule alone; red never changes and green 132 or
        // below is left as it is.
        EXPECT_EQ (warmed.getPixelAt (0, 0), c.out);
        EXPECT_EQ (warmed.getPixelAt (250, 350), c.out);
        // The input card keeps its colour.
        EXPECT_EQ (card.getPixelAt (250, 350), c.in);
    }

    const auto translucentPaper = filledImage (juce::Image::ARGB, 500, 700, juce::Colours::white.withAlpha (static_cast<juce::uint8> (128)));
    // The paper's alpha of 128 survives warming.
    EXPECT_EQ (TavrinEditor::warmCardPaper (translucentPaper).getPixelAt (9, 9).getAlpha(), 128);

    // Printing is not even rewritten, so translucent ink keeps its exact stored colour.
    const auto translucentInk = noiseImage (juce::Image::ARGB, 500, 700);
    const auto warmedInk = TavrinEditor::warmCardPaper (translucentInk);
    int rewrittenInk = 0;

    // Every pixel with green at or below 132 counts as ink and must come back unchanged.
    for (int y = 0; y < 700; ++y)
        for (int x = 0; x < 500; ++x)
            if (const auto ink = translucentInk.getPixelAt (x, y); ink.getGreen() <= 132)
                rewrittenInk += warmedInk.getPixelAt (x, y) == ink ? 0 : 1;

    EXPECT_EQ (rewrittenInk, 0);
}

TEST (WarmCardPaper, AlwaysGives500By700)
{
    const juce::ScopedJuceInitialiser_GUI juceInitialiser; // rescaling draws
    // Square, landscape, exact and large inputs all come out 500 x 700.
    for (const auto size : { Rect (0, 0, 10, 10), Rect (0, 0, 700, 500), Rect (0, 0, 500, 700), Rect (0, 0, 1017, 1444) })
    {
        SCOPED_TRACE (size.toString());
        const auto card = filledImage (juce::Image::RGB, size.getWidth(), size.getHeight(), juce::Colours::white);
        EXPECT_EQ (TavrinEditor::warmCardPaper (card).getBounds(), Rect (0, 0, 500, 700));
    }

    // An invalid card gives an invalid result.
    EXPECT_FALSE (TavrinEditor::warmCardPaper ({}).isValid());
}

//==============================================================================
TEST (RedLed, KeepsRedAndTakesGreenAndBlueFromTheCubeOfGreen)
{
    struct Case { const char* what; juce::Colour in, out; };
    // Red is always kept; white and lit yellow show green and blue replaced, while pixels with no
    // green stay as they are.
    const Case cases[] = {
        { "lit yellow", juce::Colour (255, 230, 51), juce::Colour (255, 51, 34) },
        { "white", juce::Colour (255, 255, 255), juce::Colour (255, 69, 46) },
        { "dark red rim", juce::Colour (120, 0, 0), juce::Colour (120, 0, 0) },
        { "black", juce::Colour (0, 0, 0), juce::Colour (0, 0, 0) },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto led = filledImage (juce::Image::ARGB, 4, 4, c.in);
        const auto red = TavrinEditor::makeRedLed (led);

        // Every pixel has the same colour, so one pixel shows the rule.
        EXPECT_EQ (red.getPixelAt (2, 1), c.out);
        // The source LED is left unchanged.
        EXPECT_EQ (led.getPixelAt (2, 1), c.in);
    }

    // An invalid image gives an invalid result.
    EXPECT_FALSE (TavrinEditor::makeRedLed ({}).isValid());
}

TEST (RedLed, KeepsTheGlowsTranslucency)
{
    const auto glow = filledImage (juce::Image::ARGB, 4, 4, juce::Colour (255, 230, 51).withAlpha (static_cast<juce::uint8> (100)));
    const auto red = TavrinEditor::makeRedLed (glow).getPixelAt (1, 1);

    // The glow's alpha of 100 carries through unchanged.
    EXPECT_EQ (red.getAlpha(), 100);
    // Translucent pixels are stored premultiplied, which costs a few steps of precision.
    EXPECT_NEAR (red.getRed(), 255, 3);
    EXPECT_NEAR (red.getGreen(), 51, 3);
    EXPECT_NEAR (red.getBlue(), 34, 3);
}
