/*
 * Tests the animation that flips the playing card between its face and its back. The CardFlip
 * fixture gives a 1200 x 400 editor a solid ivory face and the generated back, sets the card clock
 * and records what paintCard draws. cardsDrawn parses that recording into one DrawnCard per card,
 * inverting the shadow geometry to recover displacement, bend and settle and reading opacity and
 * turn from the calls. Each test compares those values with expected ones at chosen moments of the
 * cycle, and the last also rasterises real paints across both flips to find anything drawn outside
 * the card area.
 */
#include <gtest/gtest.h>

#include "EditorTestSupport.h"
#include "PaintingTestSupport.h"

#include <cmath>
#include <vector>

namespace
{
using namespace painting_test;
using A = TavrinEditorTestAccess;

/** How one card was drawn, read back from the calls: its displacement, curl, turn, fade and press
    as fractions of the resting card, the way a card's arguments state them. */
struct DrawnCard
{
    // The image that was drawn, compared by identity with the fixture's face and back.
    juce::Image image;
    // Fractions of the resting card's width or height, in the same units an ExpectedCard uses.
    float offsetX = 0, offsetY = 0, bend = 0, angle = 0, opacity = 0, settle = 0;
    int strips = 0;                    // 1 for a flat card, else the number of clipped bands
    // The four shadow layers, outermost first.
    std::vector<Call> shadows;
    juce::Rectangle<float> placed;     // the card's own rectangle before turning
};

/** Reads back every card drawn: four shadow fills, then in a saved state the opacity and either
    one stretched image or clipped bands of it. Checks the shape of each card on the way. */
std::vector<DrawnCard> cardsDrawn (const RecordingContext& record, juce::Rectangle<float> rest)
{
    const auto w = rest.getWidth();
    const auto h = rest.getHeight();
    const auto& calls = record.calls;
    std::vector<DrawnCard> cards;

    for (size_t i = 0; i < calls.size(); ++i)
    {
        // Each card opens with a run of fillPath calls; any other call before such a run is
        // skipped.
        if (calls[i].kind != Kind::fillPath)
            continue;

        DrawnCard card;
        for (; i < calls.size() && calls[i].kind == Kind::fillPath; ++i)
            card.shadows.push_back (calls[i]);
        EXPECT_EQ (card.shadows.size(), 4u);
        // A shadow run that is not four long, or too near the end for the save and opacity that
        // must follow, stops the parse and returns the cards read so far.
        if (card.shadows.size() != 4 || i + 2 >= calls.size())
            return cards;

        EXPECT_EQ (calls[i].kind, Kind::saveState);
        EXPECT_EQ (calls[i + 1].kind, Kind::setOpacity);
        card.opacity = calls[i + 1].opacity;
        i += 2;

        juce::AffineTransform turn;
        juce::Path bottomBand;
        // A flat card is one drawImage carrying the turn; a bent card is a series of save,
        // clipPath, drawImage and restore groups, one per band.
        if (calls[i].kind == Kind::drawImage)
        {
            card.image = calls[i].image;
            card.strips = 1;
            turn = calls[i].transform;
            ++i;
        }
        else
        {
            while (i + 3 < calls.size() && calls[i].kind == Kind::saveState && calls[i + 1].kind == Kind::clipPath)
            {
                EXPECT_EQ (calls[i + 2].kind, Kind::drawImage);
                EXPECT_EQ (calls[i + 3].kind, Kind::restoreState);
                card.image = calls[i + 2].image;
                // In band mode the turn is read from the clip call, and the last band read is the
                // bottom one.
                turn = calls[i + 1].transform;
                bottomBand = calls[i + 1].path;
                ++card.strips;
                i += 4;
            }
        }
        EXPECT_EQ (calls[i].kind, Kind::restoreState);

        // The shadow: the card's rectangle moved by (0.07 w, 0.065 h) x bend + 0.8 down, shrunk by
        // 0.026 w, in layers grown by 3, 2, 1 and 0 times the spread 0.28 + 0.66 bend.
        const auto spread = (card.shadows[0].bounds.getWidth() - card.shadows[3].bounds.getWidth()) / 6.0f;
        card.bend = (spread - 0.28f) / 0.66f;
        // Undoes the shadow's shrink and shift to get the card's own rectangle.
        card.placed = card.shadows[3].bounds.expanded (0.026f * w)
                          .translated (-0.07f * w * card.bend, -(0.065f * h * card.bend + 0.8f));
        card.offsetX = (card.placed.getCentreX() - rest.getCentreX()) / w;
        card.offsetY = (card.placed.getCentreY() - rest.getCentreY()) / h;
        // Each unit of settle shrinks the width by 0.008 and the height by 0.01 of the resting
        // size, so settle 1 makes the 73-wide card 72.416 wide; the two readings must agree.
        card.settle = (1.0f - card.placed.getWidth() / w) / 0.008f;
        EXPECT_NEAR ((1.0f - card.placed.getHeight() / h) / 0.01f, card.settle, 1.0e-3f);

        for (size_t layer = 0; layer < 4; ++layer)
        {
            const auto grow = static_cast<float> (3 - layer) * spread;
            // Layer alphas run 0.055, 0.065, 0.075 and 0.085 before the card's opacity scales
            // them.
            const auto alpha = 0.055f + 0.01f * static_cast<float> (layer);
            const auto& shadow = card.shadows[layer];
            EXPECT_NEAR (shadow.bounds.getCentreX(), card.shadows[3].bounds.getCentreX(), 1.0e-3f);
            EXPECT_NEAR (shadow.bounds.getHeight(), card.shadows[3].bounds.getHeight() + 2.0f * grow, 1.0e-3f);
            EXPECT_EQ (shadow.fill.colour.withAlpha ((juce::uint8) 255), juce::Colour (0xff402611));
            EXPECT_NEAR (shadow.fill.colour.getFloatAlpha(), alpha * card.opacity, 0.5f / 255.0f);
        }

        // Turned about the displaced centre: the turn leaves that centre where it is.
        card.angle = std::atan2 (turn.mat10, turn.mat00);
        const auto centre = card.placed.getCentre();
        if (card.strips == 1)
        {
            // A flat card's image centre must land on the placed centre.
            const auto imageCentre = card.image.getBounds().toFloat().getCentre().transformedBy (turn);
            EXPECT_NEAR (imageCentre.x, centre.x, 1.0e-3f);
            EXPECT_NEAR (imageCentre.y, centre.y, 1.0e-3f);
        }
        else
        {
            // Every band is drawn under the same turn, so the placed centre must be a fixed point
            // of it.
            const auto fixed = centre.transformedBy (turn);
            EXPECT_NEAR (fixed.x, centre.x, 1.0e-3f);
            EXPECT_NEAR (fixed.y, centre.y, 1.0e-3f);
            // The bottom band ends on the flat card's bottom edge.
            const auto band = bottomBand.getBounds();
            EXPECT_NEAR (band.getX(), card.placed.getX(), 1.0e-3f);
            EXPECT_NEAR (band.getRight(), card.placed.getRight(), 1.0e-3f);
            EXPECT_NEAR (band.getBottom(), card.placed.getBottom(), 1.0e-3f);
        }

        cards.push_back (card);
    }

    return cards;
}

// What a case expects of one card; face tells which image must be drawn.
struct ExpectedCard
{
    bool face;
    float offsetX, offsetY, bend, angle, opacity, settle;
};

constexpr ExpectedCard flatFace { true, 0, 0, 0, 0, 1, 0 };
constexpr ExpectedCard flatBack { false, 0, 0, 0, 0, 1, 0 };

struct CardCase
{
    const char* name;
    float clock;
    std::vector<ExpectedCard> cards;
};

// The full edition at 1200 x 400: the card (146, 190, 125, 175) maps to (86, 111, 73, 102) and the
// card area (115, 163, 185, 216) to (67, 95, 108, 127).
class CardFlip : public ::testing::Test
{
protected:
    CardFlip()
    {
        editor.setSize (1200, 400);
        A::cardFace (editor) = face;
        A::cardBack (editor) = back;
    }

    std::unique_ptr<RecordingContext> paintCard()
    {
        return record ({ 0, 0, 1200, 400 }, [this] (juce::Graphics& g) { A::paintCard (editor, g); });
    }

    EditorOnProcessor fixture { -1 };
    TavrinEditor& editor = *fixture.editor;
    // A solid face, so the only thing that tells the face apart is which image is drawn.
    const juce::Image face = solidImage (500, 700, juce::Colours::ivory);
    const juce::Image back = TavrinEditor::makeCardBack();
    const juce::Rectangle<float> rest { 86.0f, 111.0f, 73.0f, 102.0f };
    const juce::Rectangle<int> cardArea { 67, 95, 108, 127 };
};

TEST_F (CardFlip, ShowsFaceBackAndBothCardsAtTheCyclesBoundaries)
{
    // The leaving card and the arriving card move the same way whichever side they show; only the
    // image differs.
    const ExpectedCard departingFace { true, -0.158f, -0.119f, 0.664f, -0.075f, 0.642f, 0.0f };
    const ExpectedCard arrivingBack { false, 0.180f, -0.104f, 1.0f, 0.081f, 0.5f, 0.0f };
    const ExpectedCard departingBack { false, -0.158f, -0.119f, 0.664f, -0.075f, 0.642f, 0.0f };
    const ExpectedCard arrivingFace { true, 0.180f, -0.104f, 1.0f, 0.081f, 0.5f, 0.0f };

    // p is (clock - 20) / 0.64 in the first flip and (clock - 24.14) / 0.64 in the second, e.g.
    // 20.192 gives 0.3 and 24.78 gives 1. At p = 0.82 only the back remains, flat but pressed.
    // 20.64 and 20.6400013 differ by about one float step, probing both sides of the flip's end.
    const CardCase cases[] = {
        { "start of the cycle", 0.0f, { flatFace } },
        { "just before the flip", 19.99f, { flatFace } },
        { "flip to the back, p = 0", 20.0f, { flatFace } },
        { "flip to the back, p = 0.3", 20.192f, { departingFace, arrivingBack } },
        { "flip to the back, p = 0.82, pressed", 20.5248f, { { false, 0, 0, 0, 0, 1, 1 } } },
        { "flip to the back, p just below 1", 20.64f, { flatBack } },
        { "flip to the back, p = 1", 20.6400013f, { flatBack } },
        { "back at rest", 22.0f, { flatBack } },
        { "back at rest, last moment", 24.13f, { flatBack } },
        { "flip to the face, p = 0.3", 24.332f, { departingBack, arrivingFace } },
        { "flip to the face, p = 1", 24.78f, { flatFace } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        A::cardClock (editor) = c.clock;
        const auto record = paintCard();
        const auto cards = cardsDrawn (*record, rest);

        ASSERT_EQ (cards.size(), c.cards.size());
        for (size_t i = 0; i < cards.size(); ++i)
        {
            SCOPED_TRACE (i == 0 ? "first card" : "second card");
            const auto& drawn = cards[i];
            const auto& expected = c.cards[i];
            // juce::Image equality compares the shared pixel data, so the card must draw the very
            // image the fixture set.
            EXPECT_TRUE (drawn.image == (expected.face ? face : back));
            EXPECT_NEAR (drawn.offsetX, expected.offsetX, 2.0e-3f);
            EXPECT_NEAR (drawn.offsetY, expected.offsetY, 2.0e-3f);
            EXPECT_NEAR (drawn.bend, expected.bend, 2.0e-3f);
            EXPECT_NEAR (drawn.angle, expected.angle, 2.0e-3f);
            EXPECT_NEAR (drawn.opacity, expected.opacity, 2.0e-3f);
            EXPECT_NEAR (drawn.settle, expected.settle, 2.0e-3f);
            // A bent card comes in 7 bands, a flat one as a single image.
            EXPECT_EQ (drawn.strips, expected.bend > 0.0f ? 7 : 1);
        }
    }
}

TEST_F (CardFlip, FaceAtRestIsOneOpaqueImageOverFourShadowLayers)
{
    // Clock 5 falls in the face's rest, before the flip at 20.
    A::cardClock (editor) = 5.0f;
    const auto record = paintCard();
    const auto cards = cardsDrawn (*record, rest);
    ASSERT_EQ (cards.size(), 1u);

    // The card's own rectangle moved 0.8 down and shrunk by 0.026 x 73 = 1.898 on every side.
    const auto base = rest.translated (0.0f, 0.8f).reduced (1.898f);
    const float spreads[] = { 0.84f, 0.56f, 0.28f, 0.0f };
    for (size_t layer = 0; layer < 4; ++layer)
    {
        SCOPED_TRACE (layer);
        expectNear (cards[0].shadows[layer].bounds, base.expanded (spreads[layer]));
    }

    const auto images = record->callsOf (Kind::drawImage);
    ASSERT_EQ (images.size(), 1u);
    // Full opacity, high-quality resampling and bounds equal to the resting card; the final
    // restore at depth 0 shows every save was undone.
    EXPECT_EQ (images[0].opacity, 1.0f);
    EXPECT_EQ (images[0].quality, juce::Graphics::highResamplingQuality);
    expectNear (images[0].bounds, rest);
    EXPECT_EQ (record->calls.back().kind, Kind::restoreState);
    EXPECT_EQ (record->calls.back().depth, 0);
}

TEST_F (CardFlip, NothingIsDrawnOutsideTheCardArea)
{
    // Two rest moments plus 33 steps of 0.02 across each flip, from 20 to 20.64 and from 24.14 to
    // 24.78.
    std::vector<float> clocks { 10.0f, 22.0f };
    for (int step = 0; step <= 32; ++step)
    {
        clocks.push_back (20.0f + 0.02f * (float) step);
        clocks.push_back (24.14f + 0.02f * (float) step);
    }

    int touchedOutside = 0, touchedInside = 0;
    for (const auto clock : clocks)
    {
        A::cardClock (editor) = clock;

        const auto record = paintCard();
        for (const auto& call : record->calls)
        {
            const auto draws = call.kind == Kind::fillPath || call.kind == Kind::drawImage;
            // Each fill and image call must have its clip within the card area.
            EXPECT_TRUE (! draws || cardArea.contains (call.clip)) << "clock " << clock;
        }

        // Also paints for real into a cleared image larger than the card area, 260 x 300 against
        // an area ending at 175, 222, and counts visible pixels on each side of it.
        juce::Image picture (juce::Image::ARGB, 260, 300, true);
        {
            juce::Graphics g (picture);
            A::paintCard (editor, g);
        }

        const juce::Image::BitmapData pixels (picture, juce::Image::BitmapData::readOnly);
        for (int y = 0; y < picture.getHeight(); ++y)
            for (int x = 0; x < picture.getWidth(); ++x)
                if (pixels.getPixelColour (x, y).getAlpha() != 0)
                    ++(cardArea.contains (x, y) ? touchedInside : touchedOutside);
    }

    EXPECT_EQ (touchedOutside, 0);
    // touchedInside > 0 guards against passing only because nothing was painted.
    EXPECT_GT (touchedInside, 0);
}
} // namespace
