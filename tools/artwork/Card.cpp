// The playing card: a double-ended king of hearts, crowned and holding a rose, printed in flat
// colours with black key lines on cream card with rounded corners, on a transparent margin.

#include "Artwork.h"
#include "Lettering.h"
#include "Shadow.h"
#include "Texture.h"

#include <cmath>

namespace artwork
{

namespace
{
// The image is 1060 × 1484, and cardBody leaves about 20 px of transparent margin on every side.
constexpr int imageWidth = 1060, imageHeight = 1484;

// The card's opaque body, whose bounding box the editor trims to.
const juce::Rectangle<float> cardBody { 21, 20, 1017, 1444 };
constexpr float cardCorner = 58.0f;
// The frame is centred vertically on the card (122 to 1362 around 742), so the half drawn above
// the middle line fills the half below exactly once turned.
const juce::Rectangle<float> frame { 152, 122, 756, 1240 };
// (529.5, 742) is both the pivot of the half turn and the height of the middle line.
const juce::Point<float> cardCentre = cardBody.getCentre();

const juce::Colour keyLine { 0xff161311 };
const juce::Colour red { 0xffc3212c };
const juce::Colour blue { 0xff21408c };
const juce::Colour gold { 0xffeab53c };
const juce::Colour skin { 0xfff7d9b5 };
const juce::Colour ermine { 0xfffbf7ee };
const juce::Colour leaf { 0xff2f7a3a };

// Four cubic curves run from the bottom point up the left lobe, into the dip at 22% of the height,
// and back down the right lobe; control points above r's top round the lobes.
juce::Path heart (juce::Rectangle<float> r)
{
    juce::Path p;
    const auto x = r.getX(), y = r.getY(), w = r.getWidth(), h = r.getHeight();
    p.startNewSubPath (x + w * 0.5f, y + h);
    p.cubicTo (x + w * 0.38f, y + h * 0.78f, x, y + h * 0.56f, x, y + h * 0.28f);
    p.cubicTo (x, y + h * 0.02f, x + w * 0.4f, y - h * 0.06f, x + w * 0.5f, y + h * 0.22f);
    p.cubicTo (x + w * 0.6f, y - h * 0.06f, x + w, y + h * 0.02f, x + w, y + h * 0.28f);
    p.cubicTo (x + w, y + h * 0.56f, x + w * 0.62f, y + h * 0.78f, x + w * 0.5f, y + h);
    p.closeSubPath();
    return p;
}

/** A flat printed shape with its black key line. */
void ink (juce::Graphics& g, const juce::Path& shape, juce::Colour fill, float line = 3.5f)
{
    // Filling before stroking puts the whole key line on top, with half its width outside the
    // shape.
    g.setColour (fill);
    g.fillPath (shape);
    g.setColour (keyLine);
    g.strokePath (shape, juce::PathStrokeType (line, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}

void stroke (juce::Graphics& g, const juce::Path& lines, float width = 3.0f)
{
    g.setColour (keyLine);
    g.strokePath (lines, juce::PathStrokeType (width, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}

void paintRobe (juce::Graphics& g)
{
    // Shoulders and body, cut by the card's middle line.
    juce::Path robe;
    // The robe runs down to y 760, past the middle line at 742, and drawCard's clip trims it
    // there.
    robe.startNewSubPath (185, 760);
    robe.lineTo (195, 560);
    robe.cubicTo (205, 500, 300, 478, 400, 470);
    robe.lineTo (660, 470);
    robe.cubicTo (760, 478, 855, 500, 868, 560);
    robe.lineTo (878, 760);
    robe.closeSubPath();
    ink (g, robe, red);

    // Gold studs strewn over the red cloth in offset rows, as a printing plate repeats them.
    {
        // The saved state drops the robe clip at the end of the block, so the panel and trim below
        // are not clipped to it.
        juce::Graphics::ScopedSaveState state (g);
        g.reduceClipRegion (robe);
        // There are five rows 40 px apart from y 545; odd rows start 22 px further right, half the
        // 44 px spacing, so the studs alternate, e.g. row 1 starts at x 237.
        for (int row = 0; row < 5; ++row)
            for (float x = 215.0f + (float) (row % 2) * 22.0f; x < 860.0f; x += 44.0f)
            {
                juce::Path stud;
                stud.addEllipse (juce::Rectangle<float> (13, 13).withCentre ({ x, 545.0f + 40.0f * (float) row }));
                ink (g, stud, gold, 2.0f);
            }
    }

    // A blue panel down the front and a gold band with lozenges.
    juce::Path panel;
    panel.addRectangle (450, 490, 160, 270);
    ink (g, panel, blue);
    juce::Path band;
    band.addRectangle (500, 490, 60, 270);
    ink (g, band, gold);
    // Lozenges are centred at y 515, 567, 619, 671 and 723, each 36 px tall and wide around x 530.
    for (float y = 515; y < 745; y += 52)
    {
        juce::Path lozenge;
        lozenge.addQuadrilateral (530, y - 18, 548, y, 530, y + 18, 512, y);
        ink (g, lozenge, red, 2.5f);
    }

    // Sleeve folds and gold trim on the shoulders.
    for (const float side : { -1.0f, 1.0f })
    {
        juce::Path trim;
        // The shoulder x is 279.5 on the left and 779.5 on the right, and multiplying by side
        // mirrors the curve.
        const auto x = cardCentre.x + side * 250.0f;
        trim.startNewSubPath (x - side * 60.0f, 505);
        trim.quadraticTo (x + side * 20.0f, 560, x + side * 15.0f, 760);
        juce::Path stroked;
        juce::PathStrokeType (26.0f).createStrokedPath (stroked, trim);
        ink (g, stroked, gold, 3.0f);
        // Dots start at 10% of the path length and repeat every 18% while below the end.
        for (float t = 0.1f; t < 1.0f; t += 0.18f)
        {
            const auto p = trim.getPointAlongPath (trim.getLength() * t);
            g.setColour (keyLine);
            g.fillEllipse (juce::Rectangle<float> (8, 8).withCentre (p));
        }
    }
}

void paintErmineCollar (juce::Graphics& g)
{
    juce::Path collar;
    collar.startNewSubPath (330, 482);
    collar.quadraticTo (530, 440, 730, 482);
    collar.lineTo (720, 520);
    collar.quadraticTo (530, 486, 340, 520);
    collar.closeSubPath();
    ink (g, collar, ermine);

    // Ermine tails: black tips of fur, each a small drop under three specks.
    for (float x = 372; x < 700; x += 40)
    {
        // A parabola lowest at x 530 (y 486) follows the collar's dip; for example, x 372 gives
        // 486 + 0.00035 × 158² ≈ 494.7.
        const auto y = 486.0f + 0.00035f * (x - 530) * (x - 530);
        juce::Path tail;
        tail.startNewSubPath (x, y - 5);
        tail.quadraticTo (x + 6, y + 6, x, y + 12);
        tail.quadraticTo (x - 6, y + 6, x, y - 5);
        g.setColour (keyLine);
        g.fillPath (tail);
        for (const float dx : { -6.0f, 0.0f, 6.0f })
            g.fillEllipse (x + dx - 2.0f, y - 12.0f + std::abs (dx) * 0.5f, 4.0f, 4.0f);
    }
}

void paintHead (juce::Graphics& g)
{
    // Hair falling to the shoulders behind the face.
    juce::Path hair;
    // The hair is painted before the face, so the face ellipse covers its middle.
    hair.startNewSubPath (430, 262);
    hair.cubicTo (395, 320, 388, 420, 410, 470);
    hair.lineTo (650, 470);
    hair.cubicTo (672, 420, 665, 320, 630, 262);
    hair.closeSubPath();
    ink (g, hair, gold);
    juce::Path curls;
    for (float y = 300; y < 460; y += 34)
    {
        // Rows run from y 300 to 436, and the right arcs use negated angles so each one mirrors
        // its left twin.
        curls.addCentredArc (418, y, 14, 12, 0.0f, 0.3f, 3.6f, true);
        curls.addCentredArc (642, y, 14, 12, 0.0f, -0.3f, -3.6f, true);
    }
    stroke (g, curls, 2.5f);

    juce::Path face;
    face.addEllipse (448, 262, 164, 190);
    ink (g, face, skin);

    // Eyes, brows, nose and a faint blush.
    for (const float side : { -1.0f, 1.0f })
    {
        // The eyes sit at x 492 and 568, 38 px either side of the face's centre line at 530.
        const auto x = 530.0f + side * 38.0f;
        juce::Path eye;
        eye.startNewSubPath (x - 17, 330);
        eye.quadraticTo (x, 318, x + 17, 330);
        eye.quadraticTo (x, 338, x - 17, 330);
        ink (g, eye, juce::Colours::white, 2.5f);
        g.setColour (blue.darker (0.4f));
        g.fillEllipse (x - 5, 324, 10, 10);
        juce::Path brow;
        brow.startNewSubPath (x - 22, 312);
        brow.quadraticTo (x, 298, x + 22, 310);
        stroke (g, brow, 3.5f);
        g.setColour (red.withAlpha (0.18f));
        g.fillEllipse (x - 18, 356, 36, 22);
    }
    juce::Path nose;
    nose.startNewSubPath (532, 330);
    nose.quadraticTo (520, 370, 524, 378);
    nose.quadraticTo (532, 384, 542, 378);
    stroke (g, nose, 2.8f);

    // Moustache and a forked beard.
    juce::Path beard;
    beard.startNewSubPath (466, 392);
    beard.cubicTo (480, 470, 510, 500, 530, 520);
    beard.cubicTo (550, 500, 580, 470, 594, 392);
    beard.quadraticTo (530, 420, 466, 392);
    beard.closeSubPath();
    ink (g, beard, gold);
    juce::Path mouth;
    mouth.startNewSubPath (514, 408);
    mouth.quadraticTo (530, 414, 546, 408);
    stroke (g, mouth, 3.0f);
    juce::Path moustache;
    moustache.startNewSubPath (530, 392);
    moustache.cubicTo (510, 386, 490, 398, 476, 386);
    moustache.cubicTo (490, 410, 515, 404, 530, 398);
    moustache.cubicTo (545, 404, 570, 410, 584, 386);
    moustache.cubicTo (570, 398, 550, 386, 530, 392);
    ink (g, moustache, gold, 2.5f);
    juce::Path beardLines;
    for (const float x : { 505.0f, 530.0f, 555.0f })
    {
        beardLines.startNewSubPath (x, 428);
        // Each line drifts toward the centre; starting at x 505, it ends at 530 + (−25 × 0.3) =
        // 522.5.
        beardLines.quadraticTo (x + (530 - x) * 0.2f, 470, 530 + (x - 530) * 0.3f, 505);
    }
    stroke (g, beardLines, 2.2f);
}

void paintCrown (juce::Graphics& g)
{
    juce::Path crown;
    crown.startNewSubPath (430, 272);
    crown.lineTo (420, 180);
    // Five tips stand 55 px apart, and between neighbours the outline dips to y 228. The middle
    // tip (i + 1 == 2) rises to 150, while the others stop at 180.
    const float tips[] { 420, 475, 530, 585, 640 };
    for (int i = 0; i < 4; ++i)
    {
        const auto mid = (tips[i] + tips[i + 1]) * 0.5f;
        crown.lineTo (mid, 228);
        crown.lineTo (tips[i + 1], i == 1 ? 150.0f : 180.0f);
    }
    crown.lineTo (630, 272);
    crown.closeSubPath();
    ink (g, crown, gold);

    for (int i = 0; i < 5; ++i)
    {
        // Each ball sits 8 px above its tip, using the same taller height for the middle one.
        const auto y = i == 2 ? 150.0f : 180.0f;
        juce::Path ball;
        ball.addEllipse (juce::Rectangle<float> (18, 18).withCentre ({ tips[i], y - 8 }));
        ink (g, ball, ermine, 2.5f);
    }

    juce::Path band;
    band.addRoundedRectangle (424, 240, 212, 34, 6);
    ink (g, band, red);
    for (int i = 0; i < 5; ++i)
    {
        juce::Path jewel;
        const auto x = 446.0f + 42.0f * (float) i;
        // Jewels run from x 446 to 614; the middle one is 22 px against 14, and even indices are
        // blue, odd ones gold.
        jewel.addEllipse (juce::Rectangle<float> (i == 2 ? 22.0f : 14.0f, i == 2 ? 22.0f : 14.0f).withCentre ({ x, 257 }));
        ink (g, jewel, i % 2 == 0 ? blue : gold, 2.0f);
    }
}

void paintRose (juce::Graphics& g)
{
    juce::Path stem;
    stem.startNewSubPath (735, 440);
    stem.cubicTo (738, 520, 716, 600, 704, 690);
    juce::Path stemStroke;
    // The stem is stroked to a 9 px outline so ink can fill it and key-line it.
    juce::PathStrokeType (9.0f).createStrokedPath (stemStroke, stem);
    ink (g, stemStroke, leaf, 2.5f);

    for (const float side : { -1.0f, 1.0f })
    {
        juce::Path leafShape;
        // One leaf grows at y 490 reaching left and one at y 550 reaching right, each 70 px out.
        const juce::Point<float> base (730, 520 + side * 30.0f);
        leafShape.startNewSubPath (base);
        leafShape.quadraticTo (base.x + side * 45, base.y - 35, base.x + side * 70, base.y - 8);
        leafShape.quadraticTo (base.x + side * 40, base.y + 12, base.x, base.y);
        ink (g, leafShape, leaf, 2.5f);
    }

    // The bloom: layered petals wound round a tight bud.
    const juce::Point<float> bloom (736, 412);
    for (int ring = 0; ring < 3; ++ring)
    {
        // Ring radii are 44, 31 and 18; petals sit 0.45 radius from the bloom centre, and each
        // ring turns 0.6 rad further so the petals are staggered.
        const auto radius = 44.0f - 13.0f * (float) ring;
        juce::Path petals;
        for (int i = 0; i < 5; ++i)
        {
            const auto angle = juce::MathConstants<float>::twoPi * (float) i / 5.0f + 0.6f * (float) ring;
            const auto centre = bloom + juce::Point<float> (std::sin (angle), -std::cos (angle)) * radius * 0.45f;
            petals.addEllipse (juce::Rectangle<float> (radius, radius).withCentre (centre));
        }
        // The inner ring is darker red, while the outer two use brighter (0) and brighter (0.15).
        ink (g, petals, ring == 2 ? red.darker (0.3f) : red.brighter (0.15f * (float) ring), 2.5f);
    }
    juce::Path bud;
    // A 5 rad arc, short of a full 2π turn, leaves the bud open.
    bud.addCentredArc (bloom.x, bloom.y, 10, 10, 0.0f, 0.0f, 5.0f, true);
    stroke (g, bud, 2.5f);

    // The hand that holds it, coming out of an ermine cuff.
    juce::Path cuff;
    cuff.addRoundedRectangle (742, 628, 30, 70, 10);
    ink (g, cuff, ermine);
    g.setColour (keyLine);
    g.fillEllipse (753, 648, 7, 9);
    g.fillEllipse (753, 670, 7, 9);

    // The hand starts inside the cuff at x 744 and is drawn after it, so it overlaps the cuff's
    // left edge.
    juce::Path hand;
    hand.startNewSubPath (744, 636);
    hand.cubicTo (720, 628, 690, 634, 684, 652);
    hand.cubicTo (680, 672, 694, 692, 718, 692);
    hand.lineTo (744, 690);
    hand.closeSubPath();
    ink (g, hand, skin);
    juce::Path fingers;
    for (const float y : { 652.0f, 665.0f, 678.0f })
    {
        fingers.startNewSubPath (690, y);
        fingers.quadraticTo (700, y - 3, 712, y);
    }
    fingers.startNewSubPath (700, 640);
    fingers.quadraticTo (716, 636, 728, 646);
    stroke (g, fingers, 2.2f);
}

/** One end of the card: the king from the crown to the middle line. */
void paintHalfFigure (juce::Graphics& g)
{
    // The order sets what covers what: the collar over the hair and beard ends, the crown over the
    // top of the head, and the rose over the robe.
    paintRobe (g);
    paintHead (g);
    paintErmineCollar (g);
    paintCrown (g);
    paintRose (g);

    // The corner pip lies inside the frame's top left, and the turned pass puts its twin at the
    // bottom right.
    juce::Path pip = heart ({ 180, 150, 58, 54 });
    ink (g, pip, red, 2.5f);
}

void paintIndex (juce::Graphics& g)
{
    // The index lies outside the frame, and drawCard paints it before clipping so it is not cut
    // off.
    g.setColour (red);
    g.setFont (font ("Liberation Serif", 112, true));
    g.drawText ("K", juce::Rectangle<float> (30, 40, 110, 112), juce::Justification::centred, false);
    g.fillPath (heart ({ 56, 158, 58, 54 }));
}
} // namespace

juce::Rectangle<float> cardBodyArea()
{
    return cardBody;
}

juce::Image drawCard()
{
    // ARGB cleared to transparent, so the margin and the rounded corners stay see-through.
    juce::Image card (juce::Image::ARGB, imageWidth, imageHeight, true);
    {
        juce::Graphics g (card);
        juce::Path body;
        body.addRoundedRectangle (cardBody, cardCorner);
        juce::ColourGradient paper (juce::Colour (0xfffffdf7), cardBody.getTopLeft(), juce::Colour (0xfff4eee0), cardBody.getBottomRight(), false);
        g.setGradientFill (paper);
        g.fillPath (body);
        // The edge line lies inside the body, so the card's outline stays where it is.
        g.setColour (juce::Colour (0xffb8ad98));
        // Reduced by 1 with a 2 px stroke, the line spans from the body edge to 2 px inside it.
        g.drawRoundedRectangle (cardBody.reduced (1.0f), cardCorner - 1.0f, 2.0f);

        // Two passes give the double-ended card, the second one turned by π about the card centre.
        for (const auto turn : { 0.0f, juce::MathConstants<float>::pi })
        {
            juce::Graphics::ScopedSaveState state (g);
            g.addTransform (juce::AffineTransform::rotation (turn, cardCentre.x, cardCentre.y));
            paintIndex (g);
            // This clips to the frame's upper half, and in the turned pass that region maps onto
            // the lower half.
            g.reduceClipRegion (frame.withBottom (cardCentre.y).toNearestInt());
            paintHalfFigure (g);
        }

        // The frame lines come after both passes and are not turned, and the middle line covers
        // the seam between the halves.
        g.setColour (keyLine);
        g.drawRect (frame, 4.0f);
        g.drawRect (frame.reduced (9.0f), 1.5f);
        g.drawLine (frame.getX(), cardCentre.y, frame.getRight(), cardCentre.y, 3.0f);
    }
    addGrain (card, 501, 0.015f);
    return card;
}

} // namespace artwork
