// The knob seen from above: a charcoal face with a soft sheen inside a knurled cream rim.
// The editor draws the pointer and the scale, so the knob itself carries none.

#include "Artwork.h"
#include "Bevel.h"
#include "Shadow.h"
#include "Texture.h"

#include <cmath>

namespace artwork
{

namespace
{
constexpr int size = 384;
constexpr float centre = size * 0.5f;
constexpr float rimOuter = 187.0f;
constexpr float rimInner = 150.0f;
constexpr float faceRadius = 138.0f;
constexpr int ridges = 96;

juce::Rectangle<float> circle (float radius)
{
    return { centre - radius, centre - radius, radius * 2.0f, radius * 2.0f };
}

/** How brightly a surface facing `angle` (radians, clockwise from up) is lit from the upper left. */
float lightOn (float angle)
{
    return 0.5f + 0.5f * std::cos (angle - 5.64f);
}

void paintRim (juce::Graphics& g)
{
    juce::ColourGradient cream (juce::Colour (0xfffbf1dc), circle (rimOuter).getTopLeft(),
                                juce::Colour (0xff8d7a5c), circle (rimOuter).getBottomRight(), false);
    cream.addColour (0.5, juce::Colour (0xffd9c6a2));
    g.setGradientFill (cream);
    g.fillEllipse (circle (rimOuter));

    // Each ridge of the knurl is a narrow wedge whose two flanks face the light differently.
    for (int i = 0; i < ridges; ++i)
    {
        const auto a0 = juce::MathConstants<float>::twoPi * (float) i / (float) ridges;
        const auto a1 = a0 + juce::MathConstants<float>::twoPi * 0.5f / (float) ridges;
        const auto flank = [&] (float from, float to, float lean)
        {
            juce::Path wedge;
            wedge.addPieSegment (circle (rimOuter), from, to, (rimInner + 6.0f) / rimOuter);
            const auto light = lightOn ((from + to) * 0.5f + lean);
            g.setColour (light > 0.5f ? juce::Colours::white.withAlpha ((light - 0.5f) * 0.5f)
                                      : juce::Colours::black.withAlpha ((0.5f - light) * 0.45f));
            g.fillPath (wedge);
        };
        flank (a0, a1, -0.9f);
        flank (a1, a0 + juce::MathConstants<float>::twoPi / (float) ridges, 0.9f);
    }

    // The flat shoulder between knurl and face, turned on a lathe.
    juce::Path shoulder;
    shoulder.addEllipse (circle (rimInner + 6.0f));
    juce::ColourGradient metal (juce::Colour (0xfffff8ea), circle (rimInner).getTopLeft(),
                                juce::Colour (0xff9f8a68), circle (rimInner).getBottomRight(), false);
    g.setGradientFill (metal);
    g.fillPath (shoulder);
    g.setColour (juce::Colour (0x50000000));
    g.drawEllipse (circle (rimOuter - 0.5f), 1.5f);
}

void paintFace (juce::Graphics& g)
{
    juce::Path face;
    face.addEllipse (circle (faceRadius));
    drawBlurredShape (g, face, juce::Colour (0x90000000), 10.0f, { 3.0f, 5.0f });

    juce::ColourGradient charcoal (juce::Colour (0xff4a4540), { centre - 40.0f, centre - 55.0f },
                                   juce::Colour (0xff141211), { centre + faceRadius, centre + 40.0f }, true);
    charcoal.addColour (0.55, juce::Colour (0xff26231f));
    g.setGradientFill (charcoal);
    g.fillPath (face);

    // A soft sheen on the upper left, and a faint bounce of light on the lower right.
    const auto sheen = juce::Rectangle<float> (190.0f, 120.0f).withCentre ({ centre - 32.0f, centre - 62.0f });
    juce::ColourGradient sheenFill (juce::Colours::white.withAlpha (0.28f), sheen.getCentre(),
                                   juce::Colours::white.withAlpha (0.0f), { sheen.getRight(), sheen.getCentreY() }, true);
    g.setFillType (juce::FillType (sheenFill).transformed (
        juce::AffineTransform::scale (1.0f, sheen.getHeight() / sheen.getWidth(), sheen.getCentreX(), sheen.getCentreY())
            .rotated (-0.45f, sheen.getCentreX(), sheen.getCentreY())));
    g.fillPath (face);

    juce::ColourGradient bounce (juce::Colour (0x00ffe2b0), { centre, centre }, juce::Colour (0x22ffe2b0),
                                 { centre + faceRadius * 0.7f, centre + faceRadius * 0.7f }, false);
    g.setGradientFill (bounce);
    g.fillPath (face);

    g.setColour (juce::Colour (0xc0000000));
    g.drawEllipse (circle (faceRadius), 2.5f);
    g.setColour (juce::Colour (0x30ffffff));
    g.drawEllipse (circle (faceRadius - 3.0f), 1.0f);
}

/** Fine concentric lathe marks over the face, seeded so the knob is the same on every run. */
void turnFace (juce::Image& knob)
{
    const Noise noise (41);
    juce::Image::BitmapData pixels (knob, juce::Image::BitmapData::readWrite);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
        {
            const auto dx = (float) x + 0.5f - centre, dy = (float) y + 0.5f - centre;
            const auto radius = std::sqrt (dx * dx + dy * dy);
            if (radius > faceRadius - 2.0f)
                continue;
            // The angle enters through its sine and cosine, so the marks close without a seam.
            const auto ca = dx / juce::jmax (radius, 1.0f), sa = dy / juce::jmax (radius, 1.0f);
            const auto marks = noise.at (radius * 0.9f, ca * 2.0f, sa * 2.0f) * 0.5f + noise.at (radius * 2.7f, ca, sa + 5.0f) * 0.5f;
            const auto c = pixels.getPixelColour (x, y);
            pixels.setPixelColour (x, y, c.brighter (0.1f * marks));
        }
}
} // namespace

juce::Image drawKnob()
{
    juce::Image knob (juce::Image::ARGB, size, size, true);
    {
        juce::Graphics g (knob);
        paintRim (g);
        paintFace (g);
    }
    turnFace (knob);
    addGrain (knob, 42, 0.012f);
    return knob;
}

} // namespace artwork
