// The brand picture: the white brand mark above the word mark on a near-black field.

#include "Artwork.h"
#include "Lettering.h"
#include "Texture.h"
#include "editor/BrandMark.h"

namespace artwork
{

void paintBrandMark (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour colour)
{
    g.setColour (colour);
    g.fillPath (brandMarkOutline (area));
}

juce::Image drawBrandPicture()
{
    constexpr int width = 627, height = 494;
    juce::Image picture (juce::Image::RGB, width, height, true);
    {
        juce::Graphics g (picture);
        // A radial gradient centred above the middle, at (313.5, 187.72); its radius is the
        // distance to the bottom-left corner, about 438 px.
        juce::ColourGradient field (juce::Colour (0xff1b1917), { width * 0.5f, height * 0.38f },
                                    juce::Colour (0xff070707), { 0.0f, (float) height }, true);
        g.setGradientFill (field);
        g.fillAll();

        const float markHeight = 190.0f;
        const float markWidth = markHeight * 0.92f;
        // 190 × 0.92 gives a 174.8-wide mark, and a left edge at (627 − 174.8) / 2 ≈ 226.1 centres
        // it.
        paintBrandMark (g, { (width - markWidth) * 0.5f, 64.0f, markWidth, markHeight }, juce::Colours::white);

        g.setColour (juce::Colours::white);
        g.setFont (font ("Liberation Sans", 112.0f, true).withExtraKerningFactor (0.06f));
        g.drawText ("Ostrel", juce::Rectangle<float> (0.0f, 286.0f, (float) width, 140.0f), juce::Justification::centred, false);
    }
    // Runs after the inner scope has destroyed the Graphics, so it works on the finished pixels.
    addGrain (picture, 7, 0.01f);
    return picture;
}

} // namespace artwork
