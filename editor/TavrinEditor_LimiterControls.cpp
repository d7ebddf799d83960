#include "editor/TavrinEditor.h"

#include <algorithm>

void TavrinEditor::LimiterSwitch::clicked()
{
    // Also reached when the attachment sets the state from the parameter, so a change from the
    // host flashes the switch just as a click does.
    pressFlash = 1.0f;
    repaint();
}

void TavrinEditor::LimiterSwitch::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    const auto outer = getLocalBounds().toFloat().reduced (0.7f);
    const auto radius = 0.21f * outer.getHeight();

    // A held or just-clicked switch shows a smaller face that sits lower.
    const auto depth = std::max (down ? 0.45f : 0.0f, pressFlash);
    const auto face = outer.reduced (1.5f + 0.5f * depth).translated (0.0f, 1.2f * depth);

    g.setColour (juce::Colour (0xff20140c));
    g.fillRoundedRectangle (outer, radius);

    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff544a3f).interpolatedWith (juce::Colour (0xff98704a), onAmount),
                                             0.0f, face.getY(), juce::Colour (0xff25211e), 0.0f, face.getBottom(), false));
    g.fillRoundedRectangle (face, 0.75f * radius);

    g.setColour (juce::Colour (0xff817266).interpolatedWith (juce::Colour (0xffffc270), onAmount));
    g.drawRoundedRectangle (face.reduced (0.35f), 0.7f * radius, highlighted ? 0.9f : 0.55f);

    const juce::Point<float> ledCentre (face.getX() + 0.17f * face.getWidth(), face.getY() + 0.5f * face.getHeight());
    const auto dot = juce::Rectangle<float> (3.2f, 3.2f).withCentre (ledCentre);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xffffbb55).withAlpha (0.55f * onAmount), ledCentre,
                                             juce::Colour (0x00ff9f35), { ledCentre.x + 4.8f, ledCentre.y }, true));
    g.fillEllipse (dot.expanded (3.2f));
    g.setColour (juce::Colour (0xff645342).interpolatedWith (juce::Colour (0xffffd484), onAmount));
    g.fillEllipse (dot);

    // The word follows the state at once; only its colour fades with onAmount.
    const auto textLeft = face.getX() + 0.18f * face.getWidth();
    g.setColour (juce::Colour (0xffc8beb1).interpolatedWith (juce::Colour (0xffffe0a4), onAmount));
    g.setFont (panelFont (0.66f * face.getHeight()));
    g.drawText (getToggleState() ? "ON" : "OFF",
                juce::Rectangle<float> (textLeft, face.getY(), std::max (0.0f, face.getRight() - textLeft), face.getHeight()),
                juce::Justification::centred, true);
}

void TavrinEditor::MetalLook::drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height, float, float,
                                                float, juce::Slider::SliderStyle, juce::Slider& slider)
{
    // Only the limiter faders are linear sliders with this look; the thumb glides after the value.
    const auto& fader = static_cast<const Fader&> (slider);
    const auto w = (float) width;
    const auto pos = (float) slider.getPositionOfValue ((double) fader.shownValue);

    const auto centreX = (float) x + 0.46f * w;
    const auto trackLeft = centreX - 0.1f * w;
    const auto trackTop = y + 3;
    const auto trackHeight = height - 6;
    const auto trackBottom = (float) (trackTop + trackHeight);

    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff100b08), trackLeft, 0.0f,
                                             juce::Colour (0xff39271a), trackLeft + 0.2f * w, 0.0f, false));
    g.fillRoundedRectangle (juce::Rectangle<float> (trackLeft, (float) trackTop, 0.2f * w, (float) trackHeight).expanded (0.5f),
                            3.0f);

    // A thin glowing line from the thumb down, invisible while the limiter is off.
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xffffce72).withAlpha (activeAmount), centreX, pos,
                                             juce::Colour (0x00ff8c23), centreX, trackBottom, false));
    g.fillRect (juce::Rectangle<float> (centreX - 0.8f, pos, 1.6f, std::max (0.0f, trackBottom - pos)));

    for (int i = 0; i < 10; ++i)
    {
        g.setColour (juce::Colour (0xff89684b));
        g.drawHorizontalLine (juce::roundToInt ((float) trackTop + (float) trackHeight * (float) i / 9.0f),
                              centreX + 0.19f * w, centreX + 0.31f * w);
    }

    const juce::Rectangle<float> thumb (centreX - 0.25f * w, pos - 0.195f * w, 0.5f * w, 0.39f * w);

    const auto shadow = thumb.expanded (0.04f * w).translated (0.0f, 0.06f * w);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0x98000000), shadow.getCentre(), juce::Colours::transparentBlack,
                                             { shadow.getCentreX(), shadow.getBottom() }, true));
    g.fillRoundedRectangle (shadow, 2.0f);

    g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
    g.drawImage (faderCap, thumb);

    // The cap darkens within its own outline while the limiter is off.
    if (activeAmount < 1.0f)
    {
        g.setColour (juce::Colour (0xff302c29).withAlpha (0.54f * (1.0f - activeAmount)));
        g.drawImage (faderCap, thumb, juce::RectanglePlacement::stretchToFit, true);
    }
}
