// The LED sheet: a round indicator and a meter bar LED, each dark and lit, in 192 x 192 cells.

#include "Artwork.h"
#include "Shadow.h"

namespace artwork
{

namespace
{
constexpr int cell = 192;

const juce::Colour litCore { 0xfffff8d2 }, litLens { 0xffffe233 }, litEdge { 0xffff9d0a };
const juce::Colour darkCore { 0xff7a4a22 }, darkLens { 0xff4a2a12 }, darkEdge { 0xff1e1008 };

/** The warm light that a lit lens throws round its bezel, reaching `reach` beyond it. */
void paintGlow (juce::Graphics& g, juce::Rectangle<float> lens, float reach)
{
    const auto halo = lens.expanded (reach);
    const auto centre = halo.getCentre();
    juce::ColourGradient glow (juce::Colour (0xb0ffc83c), centre, juce::Colour (0x00ff9010), { halo.getRight(), centre.y }, true);
    glow.addColour (0.45, juce::Colour (0x60ffa020));
    // A circular gradient squeezed to the halo's proportions, so that a wide bar glows evenly.
    g.setFillType (juce::FillType (glow).transformed (
        juce::AffineTransform::scale (1.0f, halo.getHeight() / halo.getWidth(), centre.x, centre.y)));
    g.fillEllipse (halo);
}

/** A polished gold bezel: bright where it faces the light, dark where it turns away. */
juce::ColourGradient goldGradient (juce::Rectangle<float> r)
{
    juce::ColourGradient gold (juce::Colour (0xfffff0b8), r.getTopLeft(), juce::Colour (0xff5e3f12), r.getBottomRight(), false);
    gold.addColour (0.3, juce::Colour (0xffd9aa4a));
    gold.addColour (0.62, juce::Colour (0xff9c6b22));
    return gold;
}

/** A lens of the given outline: a lit or dark dome with its specular highlight. */
void paintLens (juce::Graphics& g, const juce::Path& outline, bool lit)
{
    const auto r = outline.getBounds();
    juce::ColourGradient dome (lit ? litCore : darkCore, r.getCentre().translated (-r.getWidth() * 0.12f, -r.getHeight() * 0.14f),
                               lit ? litEdge : darkEdge, r.getBottomRight(), true);
    dome.addColour (0.5, lit ? litLens : darkLens);
    g.setGradientFill (dome);
    g.fillPath (outline);

    drawInnerShadow (g, outline, juce::Colour (lit ? 0x70a04000 : 0xc0000000), r.getHeight() * 0.18f, { r.getWidth() * 0.03f, r.getHeight() * 0.06f });

    const auto shine = juce::Rectangle<float> (r.getWidth() * 0.5f, r.getHeight() * 0.32f)
                           .withCentre (r.getRelativePoint (0.42f, 0.27f));
    juce::ColourGradient highlight (juce::Colours::white.withAlpha (lit ? 0.85f : 0.55f), shine.getCentre(),
                                    juce::Colours::white.withAlpha (0.0f), shine.getCentre().translated (shine.getWidth() * 0.5f, 0.0f), true);
    g.setGradientFill (highlight);
    g.fillEllipse (shine);
}

void paintBarLed (juce::Graphics& g, juce::Rectangle<float> area, bool lit)
{
    const auto frame = area.getProportion (juce::Rectangle<float> (0.08f, 0.28f, 0.84f, 0.44f));
    const auto corner = frame.getHeight() * 0.3f;
    if (lit)
        paintGlow (g, frame.reduced (frame.getWidth() * 0.1f, 0.0f), area.getHeight() * 0.06f);

    juce::Path frameShape;
    frameShape.addRoundedRectangle (frame, corner);
    drawBlurredShape (g, frameShape, juce::Colour (0x90000000), 8.0f, { 2.0f, 4.0f });
    g.setGradientFill (goldGradient (frame));
    g.fillPath (frameShape);
    g.setColour (juce::Colour (0xa0301c06));
    g.strokePath (frameShape, juce::PathStrokeType (2.0f));

    juce::Path lens;
    lens.addRoundedRectangle (frame.reduced (frame.getHeight() * 0.16f), corner * 0.6f);
    paintLens (g, lens, lit);
}
} // namespace

void paintRoundLed (juce::Graphics& g, juce::Rectangle<float> area, bool lit)
{
    const auto bezel = area.reduced (area.getWidth() * 0.19f);
    if (lit)
        paintGlow (g, bezel, area.getWidth() * 0.2f);

    juce::Path bezelShape;
    bezelShape.addEllipse (bezel);
    drawBlurredShape (g, bezelShape, juce::Colour (0x90000000), area.getWidth() * 0.05f,
                      { area.getWidth() * 0.01f, area.getWidth() * 0.025f }, juce::jmax (1.0f, 96.0f / area.getWidth()));
    g.setGradientFill (goldGradient (bezel));
    g.fillPath (bezelShape);
    g.setColour (juce::Colour (0xa0301c06));
    g.drawEllipse (bezel, area.getWidth() * 0.01f);

    // The inner step of the bezel faces away from the light, so its shading is reversed.
    const auto step = bezel.reduced (bezel.getWidth() * 0.1f);
    juce::ColourGradient stepShade (juce::Colour (0xff6a4715), step.getTopLeft(), juce::Colour (0xfff3d68c), step.getBottomRight(), false);
    g.setGradientFill (stepShade);
    g.fillEllipse (step);

    juce::Path lens;
    lens.addEllipse (step.reduced (step.getWidth() * 0.07f));
    paintLens (g, lens, lit);
}

juce::Image drawLeds()
{
    juce::Image sheet (juce::Image::ARGB, 2 * cell, 2 * cell, true);
    juce::Graphics g (sheet);
    const auto box = [] (int column, int row) { return juce::Rectangle<float> ((float) (column * cell), (float) (row * cell), (float) cell, (float) cell); };

    paintRoundLed (g, box (0, 0), false);
    paintRoundLed (g, box (1, 0), true);
    paintBarLed (g, box (0, 1), false);
    paintBarLed (g, box (1, 1), true);
    return sheet;
}

} // namespace artwork
