// The front panel: a cream-enamelled case with its handle, corner rollers and feet; the input
// panel with the printed card; the five dark section panels; the limiter panel; the brand plate.
// Everything is drawn in design units and lit from the upper left.

#include "Artwork.h"
#include "Bevel.h"
#include "Design.h"
#include "Lettering.h"
#include "Shadow.h"
#include "Texture.h"

#include <cmath>
#include <vector>

namespace artwork
{

namespace
{
// The case spans x 26 to 2022 and y 112 to 652 in design units; the handle mounts, feet, chains
// and corner screws are all placed against these edges.
const Box caseBody { 26, 112, 1996, 540 };
constexpr float caseCorner = 44.0f;
const Box inputPanel { 62, 146, 290, 462 };
// The x centres of the handle's two mounts; the grip runs 14 units past each one, so it spans 598
// to 1450.
const std::array<float, 2> handleMounts { 612.0f, 1436.0f };

// Ink prints on the cream input and limiter panels, gold outlines the details on the dark section
// panels, and the cream colour is used for the section titles.
const juce::Colour ink { 0xff3a2a1b };
const juce::Colour goldLine { 0xffc79d62 };
const juce::Colour titleCream { 0xfff3e2c2 };

juce::Path roundedBox (Box r, float corner)
{
    juce::Path p;
    p.addRoundedRectangle (r, corner);
    return p;
}

void paintSurround (juce::Graphics& g)
{
    // The wall darkens from top to bottom, passing through a middle brown at 55% of the height.
    juce::ColourGradient wall (juce::Colour (0xff4a3626), { 0.0f, 0.0f }, juce::Colour (0xff1a120c), { 0.0f, (float) designHeight }, false);
    wall.addColour (0.55, juce::Colour (0xff2e2117));
    g.setGradientFill (wall);
    g.fillAll();

    // Radial, since the last argument is true: the warm glow is strongest at (1024, 60) and fades
    // to nothing about 976 units away, at the gradient's second point.
    juce::ColourGradient pool (juce::Colour (0x30ffd9a0), { 1024.0f, 60.0f }, juce::Colour (0x00ffd9a0), { 2000.0f, 60.0f }, true);
    g.setGradientFill (pool);
    g.fillAll();
}

void paintFeet (juce::Graphics& g)
{
    // The two feet mirror each other: 150 to 290 on the left and 1758 to 1898 on the right. They
    // are drawn before the case, whose bottom at 652 covers their tops at 636.
    for (const auto left : { 150.0f, 1758.0f })
    {
        const Box foot (left, 636, 140, 40);
        drawBlurredShape (g, roundedBox (foot.translated (0, 4), 10), juce::Colour (0xb0000000), 9.0f, { 4, 4 }, sheetPixelsPerUnit);
        juce::ColourGradient rubber (juce::Colour (0xff4b3a2e), foot.getTopLeft(), juce::Colour (0xff16100c), foot.getBottomLeft(), false);
        g.setGradientFill (rubber);
        g.fillRoundedRectangle (foot, 10);
        drawBevel (g, foot, 10, 3, 0.25f, true);
    }
}

/** A chain link: a ring seen face-on, or a narrow capsule seen edge-on. */
void paintLink (juce::Graphics& g, juce::Point<float> top, juce::Point<float> bottom, bool faceOn)
{
    // The capsule is 4 units longer than the distance between the two points and starts 2 units
    // above it, so neighbouring links overlap by 2 at each end and leave no gap.
    const auto length = top.getDistanceFrom (bottom);
    const auto width = faceOn ? 11.0f : 4.5f;
    juce::Path link;
    link.addRoundedRectangle (-width * 0.5f, -length * 0.5f - 2.0f, width, length + 4.0f, width * 0.5f);
    // The capsule is built upright around the origin. A link hanging straight down has an angle of
    // pi to its lower point, so subtracting pi gives no rotation; the capsule is then moved to the
    // midpoint of the two points.
    const auto place = juce::AffineTransform::rotation (top.getAngleToPoint (bottom) - juce::MathConstants<float>::pi)
                           .translated ((top + bottom) * 0.5f);
    link.applyTransform (place);

    drawBlurredShape (g, link, juce::Colour (0x80000000), 3.0f, { 2, 3 }, sheetPixelsPerUnit);
    const auto b = link.getBounds();
    juce::ColourGradient steel (juce::Colour (0xffe7dccb), b.getTopLeft(), juce::Colour (0xff5a4a3a), b.getBottomRight(), false);
    g.setGradientFill (steel);
    g.strokePath (link, juce::PathStrokeType (3.0f));
}

/** A knurled brown roller hanging from two short chains at a top corner of the case. */
void paintRoller (juce::Graphics& g, float centreX)
{
    // For the roller centred at 130 the body spans x 60 to 200 and y 30 to 74, and the chains meet
    // it 22 units in from each end, at x 82 and 178.
    const Box roller (centreX - 70, 30, 140, 44);
    for (const auto end : { roller.getX() + 22.0f, roller.getRight() - 22.0f })
    {
        // Each chain leans 8 units inward, so x 82 climbs to 90 and x 178 to 170. The anchor sits
        // at y 116, inside the case, which is painted later and hides the chain's top.
        const juce::Point<float> anchor (end + (end < centreX ? 8.0f : -8.0f), caseBody.getY() + 4.0f);
        const juce::Point<float> grip (end, roller.getBottom() - 6.0f);
        // The chain is cut into three equal links; i = 0 and 2 are seen face-on and i = 1 edge-on,
        // as links alternate in a real chain.
        const auto third = (anchor - grip) / 3.0f;
        for (int i = 0; i < 3; ++i)
            paintLink (g, grip + third * (float) i, grip + third * (float) (i + 1), i % 2 == 0);
    }

    const auto body = roundedBox (roller, 12);
    // The chains are painted before the roller, so the body covers their lower ends at the grip.
    drawBlurredShape (g, body, juce::Colour (0xa0000000), 10.0f, { 6, 10 }, sheetPixelsPerUnit);

    // A cylinder lying across: lit along its upper third, dark underneath.
    juce::ColourGradient cylinder (juce::Colour (0xff5a3520), roller.getTopLeft(), juce::Colour (0xff1f1109), roller.getBottomLeft(), false);
    cylinder.addColour (0.28, juce::Colour (0xffb07a4c));
    cylinder.addColour (0.5, juce::Colour (0xff6e4226));
    g.setGradientFill (cylinder);
    g.fillPath (body);

    // The clip set to the body stays in force until the function returns, so both the grooves and
    // the brass end caps are trimmed to the rounded body.
    juce::Graphics::ScopedSaveState state (g);
    g.reduceClipRegion (body);
    // Diamond knurling: two sets of grooves crossing, each with a lit lip.
    for (const float lean : { -16.0f, 16.0f })
        for (float x = roller.getX() - 10.0f; x < roller.getRight() + 10.0f; x += 4.0f)
        {
            g.setColour (juce::Colour (0x48000000));
            g.drawLine (x, roller.getY(), x + lean, roller.getBottom(), 1.0f);
            g.setColour (juce::Colour (0x28ffe0b8));
            g.drawLine (x + 1.1f, roller.getY(), x + lean + 1.1f, roller.getBottom(), 0.5f);
        }
    // The end caps are painted after the grooves, so they cover the ends of the grooves over the
    // last 14 units of each end.
    for (const auto capX : { roller.getX(), roller.getRight() - 14.0f })
    {
        const Box cap (capX, roller.getY(), 14, roller.getHeight());
        juce::ColourGradient brass (juce::Colour (0xff7a5a2a), cap.getTopLeft(), juce::Colour (0xff2a1c0a), cap.getBottomLeft(), false);
        brass.addColour (0.3, juce::Colour (0xffe8c886));
        g.setGradientFill (brass);
        g.fillRect (cap);
    }
}

void paintHandle (juce::Graphics& g)
{
    // The grip is 40 units tall, from y 40 to 80, and overlaps the tops of the mounts, which start
    // at 52; it is filled after them, so it lies on top.
    const Box grip (handleMounts[0] - 14, 40, handleMounts[1] - handleMounts[0] + 28, 40);
    const auto gripShape = roundedBox (grip, 20);
    drawBlurredShape (g, gripShape, juce::Colour (0xb0000000), 14.0f, { 8, 16 }, sheetPixelsPerUnit);

    for (const auto x : handleMounts)
    {
        const Box mount (x - 34, 52, 68, 66);
        const auto mountShape = roundedBox (mount, 14);
        drawBlurredShape (g, mountShape, juce::Colour (0x90000000), 8.0f, { 4, 6 }, sheetPixelsPerUnit);
        juce::ColourGradient metal (juce::Colour (0xfff6ecd8), mount.getTopLeft(), juce::Colour (0xff8c7657), mount.getBottomRight(), false);
        metal.addColour (0.4, juce::Colour (0xffd8c6a4));
        g.setGradientFill (metal);
        g.fillPath (mountShape);
        drawBevel (g, mount, 14, 3, 0.4f, true);
        // The screws sit at y 100, on the part of the mount below the grip. The last argument
        // comes from x, so the two screws get different values.
        drawScrew (g, { x, 100 }, 7, 0.6f + x * 0.01f);
    }

    // Leather over a stiff core: lit along its top, a stitched seam along each edge.
    juce::ColourGradient leather (juce::Colour (0xff8a5a34), grip.getTopLeft(), juce::Colour (0xff1e1009), grip.getBottomLeft(), false);
    leather.addColour (0.22, juce::Colour (0xffa06a3e));
    leather.addColour (0.55, juce::Colour (0xff5a3620));
    g.setGradientFill (leather);
    g.fillPath (gripShape);
    drawBevel (g, grip, 20, 4, 0.3f, true);

    // The stitches are 7 units long with 5-unit gaps. They run 22 units in from each end of the
    // grip and 7 units in from its top and bottom edges.
    const float dashes[] { 7.0f, 5.0f };
    for (const auto y : { grip.getY() + 7.0f, grip.getBottom() - 7.0f })
    {
        juce::Path seam, stitched;
        seam.startNewSubPath (grip.getX() + 22, y);
        seam.lineTo (grip.getRight() - 22, y);
        juce::PathStrokeType (1.6f).createDashedStroke (stitched, seam, dashes, 2);
        g.setColour (juce::Colour (0xb0e8d2aa));
        g.fillPath (stitched);
    }
}

void paintCase (juce::Graphics& g)
{
    const auto shape = roundedBox (caseBody, caseCorner);
    drawBlurredShape (g, shape, juce::Colour (0xd0000000), 22.0f, { 8, 16 }, sheetPixelsPerUnit);

    juce::ColourGradient enamel (juce::Colour (0xfff7eedb), caseBody.getTopLeft(), juce::Colour (0xffd2bb93), caseBody.getBottomLeft(), false);
    enamel.addColour (0.45, juce::Colour (0xffeee0c2));
    g.setGradientFill (enamel);
    g.fillPath (shape);

    // The room's light pools on the upper left and falls away to the right.
    juce::ColourGradient pool (juce::Colour (0x40ffffff), { 420.0f, 150.0f }, juce::Colour (0x00ffffff), { 1500.0f, 150.0f }, true);
    g.setGradientFill (pool);
    g.fillPath (shape);
    juce::ColourGradient falloff (juce::Colour (0x00000000), { 1100.0f, 0.0f }, juce::Colour (0x26000000), { 2040.0f, 0.0f }, false);
    g.setGradientFill (falloff);
    g.fillPath (shape);

    // After the bevel, a thin dark line traces just inside the case edge to give it a crisp
    // outline.
    drawBevel (g, caseBody, caseCorner, 12, 0.5f, true);
    g.setColour (juce::Colour (0x90000000));
    g.drawRoundedRectangle (caseBody.reduced (0.6f), caseCorner, 1.4f);

    // The seam where the enamelled lid meets the body.
    const auto seam = caseBody.reduced (16);
    g.setColour (juce::Colour (0x38000000));
    // The seam's corner radius is reduced by the same 16 units as its rectangle, 44 minus 16
    // giving 28, so its curve stays concentric with the case corner. The light copy, shifted down
    // and right, reads as the lower lip of a groove lit from the upper left.
    g.drawRoundedRectangle (seam, caseCorner - 16, 1.6f);
    g.setColour (juce::Colour (0x70ffffff));
    g.drawRoundedRectangle (seam.translated (0.8f, 1.6f), caseCorner - 16, 1.0f);

    // Each screw sits 22 units in from two edges of the case. The last argument is mixed from both
    // coordinates, so all four screws differ.
    for (const auto& p : { juce::Point<float> (48, 134), juce::Point<float> (2000, 134), juce::Point<float> (48, 630), juce::Point<float> (2000, 630) })
        drawScrew (g, p, 8, p.x * 0.003f + p.y * 0.01f);
}

/** Printed scale round a knob, from lower left to lower right like the dial's own sweep. */
void paintDialScale (juce::Graphics& g, Box knob, juce::Colour colour, int ticks)
{
    // The section knobs sit against the foot of their scene windows; the scale stops there.
    juce::Graphics::ScopedSaveState state (g);
    // The clip change is undone when the ScopedSaveState goes out of scope. excludeClipRegion
    // takes integer rectangles, so each scene box is grown by 4 and rounded outward.
    for (const auto& scene : sceneBoxes)
        g.excludeClipRegion (scene.expanded (4).getSmallestIntegerContainer());

    const auto centre = knob.getCentre();
    const auto radius = knob.getWidth() * 0.5f;
    for (int i = 0; i < ticks; ++i)
    {
        // The ticks sweep from 1.2 pi to 2.8 pi. With 11 ticks, i = 0 points down-left (216°), i =
        // 5 points straight up (2 pi), and i = 10 points down-right (144°), clockwise over 288°.
        // Ticks must be at least 2, otherwise the division is by zero.
        const auto angle = juce::MathConstants<float>::pi * (1.2f + 1.6f * (float) i / (float) (ticks - 1));
        // The two end ticks and the middle tick (i = 5 of 11) are longer and thicker. They reach
        // out to 1.34 radii instead of 1.26, starting at 1.16 radii.
        const auto major = i == 0 || i == ticks - 1 || i == ticks / 2;
        const auto inner = radius * 1.16f, outer = radius * (major ? 1.34f : 1.26f);
        // The direction is taken as (sin, −cos) so that angle 0 points up on screen, where y grows
        // downward.
        const juce::Point<float> direction (std::sin (angle), -std::cos (angle));
        g.setColour (colour);
        g.drawLine ({ centre + direction * inner, centre + direction * outer }, major ? 2.6f : 1.6f);
    }
}

/** The card lies printed on the panel; the editor lifts it off and animates its own. */
void paintPrintedCard (juce::Graphics& g)
{
    const auto card = roundedBox (cardBox, 8);
    drawBlurredShape (g, card, juce::Colour (0x70301808), 3.0f, { 1.0f, 1.5f }, sheetPixelsPerUnit);

    // Map the card's body, not its transparent margin, onto the card's place.
    const auto face = drawCard();
    const auto body = cardBodyArea();
    g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
    // The card's body, not the whole image, is mapped onto cardBox. The image is shifted so the
    // body's top-left corner sits at the origin, scaled by cardBox size divided by body size, then
    // moved to cardBox. The body's corners therefore land exactly on cardBox's corners, and the
    // transparent margin falls outside it.
    g.drawImageTransformed (face, juce::AffineTransform::translation (-body.getX(), -body.getY())
                                      .scaled (cardBox.getWidth() / body.getWidth(), cardBox.getHeight() / body.getHeight())
                                      .translated (cardBox.getX(), cardBox.getY()));
}

void paintInputPanel (juce::Graphics& g)
{
    const auto panel = roundedBox (inputPanel, 22);
    juce::ColourGradient face (juce::Colour (0xfffaf3e4), inputPanel.getTopLeft(), juce::Colour (0xffe2cfab), inputPanel.getBottomRight(), false);
    g.setGradientFill (face);
    g.fillPath (panel);
    // The inner shadow and the bevel make the cream input panel read as set into the case, unlike
    // the section panels, which cast a drop shadow.
    drawInnerShadow (g, panel, juce::Colour (0x80402a14), 7.0f, { 2.0f, 3.5f }, sheetPixelsPerUnit);
    drawBevel (g, inputPanel, 22, 3, 0.5f, false);

    paintPrintedCard (g);

    g.setColour (ink.withAlpha (0.55f));
    g.drawLine (96, 380, 320, 380, 1.0f);
    // These text boxes span the panel's full width of 62 to 352, so the printed lines are centred
    // across it.
    printText (g, "BRENNICK HALVEY", Box (62, 384, 290, 24), font ("Liberation Sans", 19, true), ink, 0.12f);
    printText (g, "TAVRIN  MASTER  CHAIN", Box (62, 410, 290, 18), font ("Liberation Sans", 13, false), ink.withAlpha (0.8f), 0.3f);
    g.setColour (ink.withAlpha (0.55f));
    g.drawLine (96, 434, 320, 434, 1.0f);

    // Knob boxes 0 and 1 are input and output; the section knobs start at index 2.
    paintDialScale (g, knobBoxes[0], ink.withAlpha (0.75f), 11);
    paintDialScale (g, knobBoxes[1], ink.withAlpha (0.75f), 11);
    const auto legendFont = font ("Liberation Sans", 15, true);
    printText (g, "INPUT", Box (knobBoxes[0].getCentreX() - 50, 560, 100, 18), legendFont, ink, 0.15f);
    printText (g, "OUTPUT", Box (knobBoxes[1].getCentreX() - 50, 560, 100, 18), legendFont, ink, 0.15f);
    // Only the clip LED is painted lit on the panel. The tape and brand-plate LEDs are painted
    // dark.
    paintRoundLed (g, clipLedBox, true);

    for (const auto& p : { juce::Point<float> (80, 164), juce::Point<float> (334, 164), juce::Point<float> (80, 590), juce::Point<float> (334, 590) })
        drawScrew (g, p, 6, p.x * 0.02f + p.y * 0.005f);
}

/** A dark, recessed glass window in which a scene plays. */
void paintSceneWindow (juce::Graphics& g, Box area, bool graticule)
{
    const auto window = roundedBox (area, 10);
    g.setColour (goldLine.withAlpha (0.55f));
    g.drawRoundedRectangle (area.expanded (3), 12, 1.2f);

    juce::ColourGradient glass (juce::Colour (0xff22150c), area.getTopLeft(), juce::Colour (0xff0c0705), area.getBottomRight(), false);
    g.setGradientFill (glass);
    g.fillPath (window);

    if (graticule)
    {
        g.setColour (juce::Colour (0x16ffb060));
        // Seven vertical lines divide the window into eighths and five horizontal lines into
        // sixths. Each stops 6 units short of the window's edges, and positions are rounded
        // because these line calls take integer coordinates.
        for (int i = 1; i < 8; ++i)
            g.drawVerticalLine (juce::roundToInt (area.getX() + area.getWidth() * (float) i / 8.0f), area.getY() + 6, area.getBottom() - 6);
        for (int i = 1; i < 6; ++i)
            g.drawHorizontalLine (juce::roundToInt (area.getY() + area.getHeight() * (float) i / 6.0f), area.getX() + 6, area.getRight() - 6);
    }

    drawInnerShadow (g, window, juce::Colour (0xe0000000), 12.0f, { 3, 6 }, sheetPixelsPerUnit);
    drawBevel (g, area, 10, 2.5f, 0.35f, false);

    // A faint reflection of the room across the upper part of the glass.
    juce::Graphics::ScopedSaveState state (g);
    g.reduceClipRegion (window);
    juce::Path reflection;
    // The sheen fills a slanted band that is 55% of the window's width at the top and 25% at the
    // bottom. The band is clipped to the rounded window.
    reflection.addQuadrilateral (area.getX(), area.getY(), area.getX() + area.getWidth() * 0.55f, area.getY(),
                                 area.getX() + area.getWidth() * 0.25f, area.getBottom(), area.getX(), area.getBottom());
    juce::ColourGradient sheen (juce::Colour (0x12fff0d8), area.getTopLeft(), juce::Colour (0x00fff0d8), area.getBottomLeft(), false);
    g.setGradientFill (sheen);
    g.fillPath (reflection);
}

void paintTapeDeck (juce::Graphics& g)
{
    const auto& scene = sceneBoxes[1];
    paintSceneWindow (g, scene, false);

    for (const auto& reel : reelBoxes)
    {
        // Each reel well is 122 units across, centred 62.5 units right of the reel box's left edge
        // and at the box's vertical centre. A 16-unit hub is drawn at its middle.
        const auto well = Box (122, 122).withCentre ({ reel.getX() + 62.5f, reel.getCentreY() });
        juce::Path wellShape;
        wellShape.addEllipse (well);
        g.setColour (juce::Colour (0xff070403));
        g.fillPath (wellShape);
        drawInnerShadow (g, wellShape, juce::Colour (0xff000000), 10.0f, { 2, 5 }, sheetPixelsPerUnit);
        g.setColour (goldLine.withAlpha (0.35f));
        g.drawEllipse (well.expanded (2), 1.0f);
        g.setColour (juce::Colour (0xff3a3026));
        g.fillEllipse (Box (16, 16).withCentre (well.getCentre()));
    }

    // The tape bridge: a brushed bar between the two LEDs with the head block at its middle.
    const auto left = tapeLedBoxes[0].getCentre(), right = tapeLedBoxes[1].getCentre();
    // The bridge runs from the left LED's centre to the right LED's centre, is 16 units tall and
    // is centred on the left LED's height.
    const Box bridge (left.x, left.y - 8, right.x - left.x, 16);
    const auto bridgeShape = roundedBox (bridge, 8);
    drawBlurredShape (g, bridgeShape, juce::Colour (0xc0000000), 5.0f, { 2, 4 }, sheetPixelsPerUnit);
    juce::ColourGradient metal (juce::Colour (0xffe4d6bc), bridge.getTopLeft(), juce::Colour (0xff5c4a36), bridge.getBottomLeft(), false);
    metal.addColour (0.4, juce::Colour (0xffb39a78));
    g.setGradientFill (metal);
    g.fillPath (bridgeShape);

    // The head block is 44 by 30, centred on the bridge and rising 7 units above it. Its dark
    // centre line is drawn 5 units in from the top and bottom.
    const Box head (bridge.getCentreX() - 22, bridge.getY() - 7, 44, 30);
    drawBlurredShape (g, roundedBox (head, 5), juce::Colour (0xc0000000), 5.0f, { 2, 4 }, sheetPixelsPerUnit);
    juce::ColourGradient chrome (juce::Colour (0xfffdf7ec), head.getTopLeft(), juce::Colour (0xff6a5a48), head.getBottomLeft(), false);
    chrome.addColour (0.5, juce::Colour (0xffa8927a));
    g.setGradientFill (chrome);
    g.fillRoundedRectangle (head, 5);
    g.setColour (juce::Colour (0xff2a1e14));
    g.drawLine (head.getCentreX(), head.getY() + 5, head.getCentreX(), head.getBottom() - 5, 1.6f);

    // The LEDs are drawn last, so they sit over the bridge's ends; they are painted unlit.
    for (const auto& led : tapeLedBoxes)
        paintRoundLed (g, led, false);
}

void paintSectionPanel (juce::Graphics& g, size_t k)
{
    const auto& area = sectionPanels[k];
    const auto panel = roundedBox (area, 12);
    drawBlurredShape (g, panel, juce::Colour (0xb0302010), 8.0f, { 3, 6 }, sheetPixelsPerUnit);

    juce::ColourGradient leather (juce::Colour (0xff563a26), area.getTopLeft(), juce::Colour (0xff23150c), area.getBottomLeft(), false);
    leather.addColour (0.4, juce::Colour (0xff3d281a));
    g.setGradientFill (leather);
    g.fillPath (panel);
    drawBevel (g, area, 12, 4, 0.4f, true);
    g.setColour (juce::Colour (0xc0140a04));
    g.drawRoundedRectangle (area.reduced (0.5f), 12, 1.2f);

    // The gold field starts at y 240 and ends 8 units above the panel's foot, with an 8-unit inset
    // at each side.
    const auto field = Box (area.getX() + 8, 240, area.getWidth() - 16, area.getBottom() - 248);
    g.setColour (goldLine.withAlpha (0.6f));
    g.drawRoundedRectangle (field, 8, 1.3f);
    g.setColour (juce::Colour (0x40000000));
    g.drawRoundedRectangle (field.translated (0, 1.3f), 8, 0.8f);

    printText (g, sectionTitles[k], sectionTitleBoxes[k], font ("Liberation Sans", 0.045f * designHeight, true), titleCream);

    // Section 1 shows the tape deck instead of a plain window, and only section 3's window gets
    // the graticule.
    if (k == 1)
        paintTapeDeck (g);
    else
        paintSceneWindow (g, sceneBoxes[k], k == 3);

    // The offset of 2 skips the input and output knobs, so section k uses knob box k + 2.
    paintDialScale (g, knobBoxes[k + 2], goldLine.withAlpha (0.85f), 11);
}

void paintLimiterPanel (juce::Graphics& g)
{
    const auto& area = limiterPanel;
    const auto panel = roundedBox (area, 18);
    juce::ColourGradient face (juce::Colour (0xfff8f0df), area.getTopLeft(), juce::Colour (0xffdcc8a2), area.getBottomRight(), false);
    g.setGradientFill (face);
    g.fillPath (panel);
    drawInnerShadow (g, panel, juce::Colour (0x80402a14), 7.0f, { 2.0f, 3.5f }, sheetPixelsPerUnit);
    drawBevel (g, area, 18, 3, 0.5f, false);

    printText (g, "LIMITER", Box (1680, 204, 190, 28), font ("Liberation Sans", 21, true), ink, 0.25f, juce::Justification::centredLeft);
    g.setColour (ink.withAlpha (0.5f));
    g.drawLine (1680, 240, 1954, 240, 1.0f);

    const auto legendFont = font ("Liberation Sans", 0.025f * designHeight, true);
    printText (g, "THRESHOLD", limiterLegendBoxes[0], legendFont, ink);
    printText (g, "RELEASE", limiterLegendBoxes[1], legendFont, ink);

    for (const auto& fader : faderBoxes)
    {
        // Each slot is 26 units wide and centred at 46% of the fader box's width, not at 50%. It
        // starts 2 units above the box and is 228 units tall.
        const auto cx = fader.getX() + 0.46f * fader.getWidth();
        const Box slot (cx - 13, fader.getY() - 2, 26, 228);
        const auto slotShape = roundedBox (slot, 8);
        g.setColour (juce::Colour (0xffcdb690));
        g.fillPath (slotShape);
        drawInnerShadow (g, slotShape, juce::Colour (0x90301c0a), 5.0f, { 1.5f, 3 }, sheetPixelsPerUnit);
        drawBevel (g, slot, 8, 2, 0.45f, false);
    }

    // The meter window is 5 units larger on every side than the meter area, and its corner radius
    // is 11.
    const auto meterWindow = meterBox.expanded (5);
    const auto meterShape = roundedBox (meterWindow, 11);
    g.setColour (juce::Colour (0xff2a1a10));
    g.fillPath (meterShape);
    drawInnerShadow (g, meterShape, juce::Colour (0xd0000000), 6.0f, { 2, 3 }, sheetPixelsPerUnit);
    drawBevel (g, meterWindow, 11, 2.5f, 0.5f, false);
    printText (g, "GR", Box (meterBox.getX(), 541, meterBox.getWidth(), 14), font ("Liberation Sans", 12, true), ink, 0.2f);

    for (const auto& p : { juce::Point<float> (1676, 546), juce::Point<float> (1950, 546) })
        drawScrew (g, p, 6, p.x * 0.01f);
}

void paintBrandPlate (juce::Graphics& g)
{
    const auto plate = roundedBox (brandPlate, 13);
    drawBlurredShape (g, plate, juce::Colour (0xa0000000), 4.0f, { 1.5f, 3 }, sheetPixelsPerUnit);
    g.setColour (juce::Colour (0xff121315));
    g.fillPath (plate);
    g.setColour (juce::Colour (0xffad895b));
    g.drawRoundedRectangle (brandPlate.reduced (0.6f), 12.3f, 1.0f);
    // The mark, the word and the LED are placed at fixed coordinates inside the brand plate;
    // moving the plate means moving these boxes too.
    paintBrandMark (g, Box (1467, 586, 19, 18), juce::Colour (0xfff0ddab));
    g.setColour (juce::Colour (0xfff0ddab));
    g.setFont (font ("Liberation Sans", 0.62f * brandPlate.getHeight(), true));
    g.drawText ("Ostrel", Box (1490, 583, 72, 24), juce::Justification::centred, false);
    paintRoundLed (g, Box (1561, 587, 16, 16), false);
}
/** The editor erases the printed titles, the threshold legend and the card by blending, row by
    row, the pixel just left of each area into the pixel just right of it. Grain in those two
    columns would turn into streaks, so they are smoothed down their length. */
void prepareErasedEdges (juce::Image& backdrop)
{
    // The areas are in design units: the section title boxes plus two fixed boxes.
    std::vector<Box> erased (sectionTitleBoxes.begin(), sectionTitleBoxes.end());
    erased.push_back ({ 1665, 246, 111, 38 });
    erased.push_back ({ 132, 185, 154, 186 });

    constexpr int reach = 4;
    juce::Image::BitmapData pixels (backdrop, juce::Image::BitmapData::readWrite);
    for (const auto& area : erased)
    {
        // x is converted with sheetPixelsPerUnit, and y with the ratio sheetHeight / designHeight.
        // Each edge is rounded to the nearest pixel.
        const auto x0 = (int) std::nearbyint (area.getX() * sheetPixelsPerUnit);
        const auto x1 = (int) std::nearbyint (area.getRight() * sheetPixelsPerUnit);
        const auto y0 = (int) std::nearbyint (area.getY() * (float) sheetHeight / (float) designHeight);
        const auto y1 = (int) std::nearbyint (area.getBottom() * (float) sheetHeight / (float) designHeight);
        // x0 − 1 is the last column left of the area, and x1 is the first column right of it.
        for (const auto x : { x0 - 1, x1 })
        {
            std::vector<juce::Colour> column;
            // The whole column, with 4 extra rows above and below, is copied before any pixel is
            // rewritten. Every average therefore uses the original pixels and never
            // already-smoothed ones. The copy requires rows y0 − 4 to y1 + 3 to lie inside the
            // image.
            for (int y = y0 - reach; y < y1 + reach; ++y)
                column.push_back (pixels.getPixelColour (x, y));
            for (int y = y0; y < y1; ++y)
            {
                float r = 0, gr = 0, b = 0;
                for (int i = -reach; i <= reach; ++i)
                {
                    // Each output pixel averages 9 pixels: itself and 4 above and 4 below. For y =
                    // y0, indices 0 to 8 cover rows y0 − 4 to y0 + 4.
                    const auto c = column[(size_t) (y - y0 + reach + i)];
                    r += c.getFloatRed();
                    gr += c.getFloatGreen();
                    b += c.getFloatBlue();
                }
                constexpr float n = 2 * reach + 1;
                // Alpha is set to 1 because the backdrop is an opaque RGB image.
                pixels.setPixelColour (x, y, juce::Colour::fromFloatRGBA (r / n, gr / n, b / n, 1.0f));
            }
        }
    }
}
} // namespace

juce::Image drawBackdrop()
{
    // An opaque RGB image of the sheet's pixel size, cleared on creation.
    juce::Image backdrop (juce::Image::RGB, sheetWidth, sheetHeight, true);
    {
        juce::Graphics g (backdrop);
        // From here on, every paint call works in design units and is mapped to sheet pixels by
        // this transform.
        g.addTransform (designToSheet());
        paintSurround (g);
        // Each shape is painted over the ones before it: the case covers the tops of the feet, the
        // chain anchors and the bottoms of the handle mounts, which is why the case is painted
        // last in this group.
        paintFeet (g);
        paintRoller (g, 130.0f);
        paintRoller (g, (float) designWidth - 130.0f);
        paintHandle (g);
        paintCase (g);
    }
    // This first texture pass runs before the panels are painted. It therefore marks only the case
    // and its surroundings, and the panels painted next start from plain fills. The braces end
    // each Graphics context before pixels are worked on directly.
    mottle (backdrop, backdrop.getBounds(), 101, 90.0f, 0.035f);
    {
        juce::Graphics g (backdrop);
        g.addTransform (designToSheet());
        paintInputPanel (g);
        for (size_t k = 0; k < sectionPanels.size(); ++k)
            paintSectionPanel (g, k);
        paintLimiterPanel (g);
        paintBrandPlate (g);
    }
    for (size_t k = 0; k < sectionPanels.size(); ++k)
        mottle (backdrop, sheetPixels (sectionPanels[k]), 110 + (int) k, 4.0f, 0.06f);  // the leather's pores
    mottle (backdrop, backdrop.getBounds(), 102, 14.0f, 0.025f);
    mottle (backdrop, backdrop.getBounds(), 104, 2.5f, 0.015f);  // the enamel's orange peel
    addGrain (backdrop, 103, 0.022f);
    // The edge smoothing runs last, after every texture and grain pass. Any grain added after it
    // would end up back in the columns the editor blends.
    prepareErasedEdges (backdrop);
    return backdrop;
}

} // namespace artwork
