#pragma once

#include <juce_graphics/juce_graphics.h>

namespace artwork
{

/** The front panel, opaque RGB, 2172 x 724, registered to the design canvas. */
juce::Image drawBackdrop();

/** The scene pictures, tape reels, fader caps and knobs on a transparent 2172 x 724 field. */
juce::Image drawSprites();

/** The brand mark above the word mark on near-black, 627 x 494, opaque. */
juce::Image drawBrandPicture();

/** Dark and lit round LEDs above dark and lit bar LEDs in 192 x 192 cells, 384 x 384. */
juce::Image drawLeds();

/** A charcoal knob face in a knurled cream rim, seen from above, 384 x 384. */
juce::Image drawKnob();

/** The two colourings of the turning sun. */
enum class SunStyle { fiery, pale };

/** 36 frames of a turning solar disc, 192 x 192 each, six to a row, 1152 x 1152. */
juce::Image drawSunSheet (SunStyle style);

/** An orange solar disc on black with a dark spot group below left of its centre, 768 x 768, opaque. */
juce::Image drawSunspotPhoto();

/** A double-ended king of hearts on a transparent margin, 1060 x 1484. */
juce::Image drawCard();

/** Where the card's opaque body lies in the image that drawCard() returns. */
juce::Rectangle<float> cardBodyArea();

/** Shared by the LED sheet and the LED sockets of the backdrop. */
void paintRoundLed (juce::Graphics& g, juce::Rectangle<float> area, bool lit);

/** Shared by the brand picture and the brand plate: the C-shaped half ring and its bar, filling `area`'s height. */
void paintBrandMark (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour colour);

} // namespace artwork
