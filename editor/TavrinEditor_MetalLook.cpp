#include "editor/TavrinEditor.h"

#include <TavrinFonts.h>

#include <algorithm>

namespace
{
/** The embedded panel face, made once and let go when JUCE shuts down, so that no typeface (and
    no FreeType face behind it) outlives the framework or trips its leak detector at exit. */
class PanelFace final : private juce::DeletedAtShutdown
{
public:
    PanelFace()
        : typeface (juce::Typeface::createSystemTypefaceFor (TavrinFonts::LiberationSansBold_ttf,
                                                             (size_t) TavrinFonts::LiberationSansBold_ttfSize))
    {
    }

    ~PanelFace() override { clearSingletonInstance(); }

    const juce::Typeface::Ptr typeface;

    JUCE_DECLARE_SINGLETON (PanelFace, false)
};

JUCE_IMPLEMENT_SINGLETON (PanelFace)

// A point at an angle (radians, clockwise from straight up) and a distance from a centre.
juce::Point<float> pointAt (juce::Point<float> centre, float angle, float distance)
{
    return { centre.x + distance * std::sin (angle), centre.y - distance * std::cos (angle) };
}
} // namespace

TavrinEditor::MetalLook::~MetalLook() = default;

void TavrinEditor::MetalLook::drawLabel (juce::Graphics& g, juce::Label& label)
{
    if (! label.getProperties().contains ("tavrin-percent") || label.isBeingEdited())
    {
        juce::LookAndFeel_V2::drawLabel (g, label);
        return;
    }

    const auto text = label.getText (false);
    const auto height = label.getHeight();
    const juce::Rectangle<int> area (1, 0, std::max (0, label.getWidth() - 2), height);
    const auto justification = juce::Justification::centred;

    g.setFont (label.getFont());

    g.setColour (juce::Colour (0xff180f09).withAlpha (0.85f));
    g.drawText (text, area.translated (0, 1), justification, true);

    g.setColour (juce::Colour (0xffbc9565).withAlpha (0.3f));
    g.drawText (text, area.translated (0, -1), justification, true);

    g.setGradientFill (juce::ColourGradient (juce::Colour (0xffffe7bb), 0.0f, 2.0f,
                                             juce::Colour (0xffc49e6d), 0.0f, (float) (height - 2), false));
    g.drawText (text, area, justification, true);
}

void TavrinEditor::MetalLook::drawRotarySlider (juce::Graphics& g, int, int, int, int, float,
                                                float rotaryStartAngle, float rotaryEndAngle, juce::Slider& slider)
{
    // Only the dials are rotary sliders with this look.
    const auto& dial = static_cast<const Dial&> (slider);
    const auto area = dial.knobArea;
    const auto flash = dial.pressFlash;
    const auto enabled = dial.enabledAmount;

    // The pressed knob shrinks and sinks.
    const auto inset = 0.033f * area.getWidth() * flash;
    const juce::Rectangle<float> knobRect (area.getX() + inset,
                                           area.getY() + inset + 0.038f * area.getHeight() * flash,
                                           std::max (0.0f, area.getWidth() - 2.0f * inset),
                                           std::max (0.0f, area.getHeight() - 2.0f * inset));
    const auto w = knobRect.getWidth();

    // The shadow lightens and rises as the knob is pressed.
    const auto shadow = knobRect.expanded (0.075f * w).translated (0.0f, (0.075f - 0.035f * flash) * w);
    const auto imageRect = knobRect.expanded (0.049f * w);

    // Everything below lies within the knob's artwork and its shadow. A scene's repaint reaches
    // the top of some dials, above their knobs: there is nothing to draw there.
    if (! g.clipRegionIntersects (imageRect.getUnion (shadow).getSmallestIntegerContainer()))
        return;

    g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
    g.setGradientFill (juce::ColourGradient (juce::Colours::black.withAlpha (0.66f - 0.22f * flash), shadow.getCentre(),
                                             juce::Colours::transparentBlack,
                                             { shadow.getCentreX(), shadow.getBottom() }, true));
    g.fillEllipse (shadow);

    g.drawImage (dial.knob, imageRect);

    // A switched-off section's knob is tinted grey within its own outline.
    if (enabled < 1.0f)
    {
        g.setColour (juce::Colour (0xff777777).withAlpha (0.62f * (1.0f - enabled)));
        g.drawImage (dial.knob, imageRect, juce::RectanglePlacement::stretchToFit, true);
    }

    const auto angle = rotaryStartAngle + dial.shownProportion * (rotaryEndAngle - rotaryStartAngle);
    const auto centre = knobRect.getCentre();

    // The knurl turns with the knob but is lit from a fixed direction (upper left).
    const auto tickThickness = std::max (0.012f * w, 0.48f);

    for (int i = 0; i < 28; ++i)
    {
        const auto tickAngle = angle + (float) i * juce::MathConstants<float>::twoPi / 28.0f;
        g.setColour (juce::Colour (0xff24170e).withAlpha (0.53f * (0.52f + 0.31f * std::cos (tickAngle - 5.64f))));
        g.drawLine ({ pointAt (centre, tickAngle, 0.439f * w), pointAt (centre, tickAngle, 0.48f * w) }, tickThickness);
    }

    const auto pointerInner = pointAt (centre, angle, 0.18f * w);
    const auto pointerOuter = pointAt (centre, angle, 0.345f * w);
    juce::Path pointer;
    pointer.startNewSubPath (pointerInner);
    pointer.lineTo (pointerOuter);

    g.setColour (juce::Colour (0xff160e08));
    g.strokePath (pointer, { 0.062f * w, juce::PathStrokeType::curved, juce::PathStrokeType::rounded });

    g.setGradientFill (juce::ColourGradient (juce::Colour (0xffbfa78e).interpolatedWith (juce::Colour (0xff857e76), 1.0f - enabled),
                                             pointerInner, juce::Colour (0xffffecd1), pointerOuter, false));
    g.strokePath (pointer, { 0.032f * w, juce::PathStrokeType::curved, juce::PathStrokeType::rounded });
}

juce::Label* TavrinEditor::MetalLook::createSliderTextBox (juce::Slider& slider)
{
    auto* label = juce::LookAndFeel_V4::createSliderTextBox (slider);

    if (auto* dial = dynamic_cast<Dial*> (&slider))
        dial->valueLabel = label;

    return label;
}

juce::Font TavrinEditor::panelFont (float height)
{
    // The panel is lettered in the bold Arial. JUCE on Linux matches family names exactly and
    // would fall back to a regular face where Arial is missing, so the editor carries its metric
    // twin, Liberation Sans Bold, and draws with that face on every machine. The typeface itself
    // is the bold style. JUCE 7.0.5 has no juce::FontOptions; a juce::Font on the typeface is the
    // same font.
    return juce::Font (PanelFace::getInstance()->typeface).withHeight (height);
}
