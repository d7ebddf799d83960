// The brand picture: the white brand mark above the word mark on a near-black field.

#include "Artwork.h"
#include "Lettering.h"
#include "Texture.h"

namespace artwork
{

void paintBrandMark (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour colour)
{
    const auto x = area.getX(), y = area.getY(), h = area.getHeight();
    const auto s = h * 0.5f;
    const auto cx = x + s;

    juce::Path mark;
    mark.startNewSubPath (cx, y);
    mark.cubicTo (x + 0.22f * s, y, x, y + s - 0.59f * s, x, y + s);
    mark.cubicTo (x, y + s + 0.59f * s, x + 0.22f * s, y + h, cx, y + h);
    mark.lineTo (cx, y + s + 0.5f * s);
    mark.cubicTo (cx - 0.7f * s, y + s + 0.5f * s, cx - 0.7f * s, y + s - 0.5f * s, cx, y + s - 0.5f * s);
    mark.closeSubPath();
    mark.addRoundedRectangle (cx + 0.33f * s, y + s - 0.5f * s, 0.51f * s, s, 0.27f * s);

    g.setColour (colour);
    g.fillPath (mark);
}

juce::Image drawBrandPicture()
{
    constexpr int width = 627, height = 494;
    juce::Image picture (juce::Image::RGB, width, height, true);
    {
        juce::Graphics g (picture);
        juce::ColourGradient field (juce::Colour (0xff1b1917), { width * 0.5f, height * 0.38f },
                                    juce::Colour (0xff070707), { 0.0f, (float) height }, true);
        g.setGradientFill (field);
        g.fillAll();

        const float markHeight = 190.0f;
        const float markWidth = markHeight * 0.92f;
        paintBrandMark (g, { (width - markWidth) * 0.5f, 64.0f, markWidth, markHeight }, juce::Colours::white);

        g.setColour (juce::Colours::white);
        g.setFont (font ("Liberation Sans", 112.0f, true).withExtraKerningFactor (0.06f));
        g.drawText ("Ostrel", juce::Rectangle<float> (0.0f, 286.0f, (float) width, 140.0f), juce::Justification::centred, false);
    }
    addGrain (picture, 7, 0.01f);
    return picture;
}

} // namespace artwork
