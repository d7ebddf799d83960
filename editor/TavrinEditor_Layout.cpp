#include "editor/TavrinEditor.h"

#include "editor/SizedArtwork.h"

#include <algorithm>

namespace
{
// The text box is recreated whenever the slider's style or look changes, and the new label carries
// no mark, so every layout pass marks the current one again.
void markValueLabel (TavrinEditor::Dial& dial, float fontHeight)
{
    if (auto* label = dial.valueLabel.getComponent())
    {
        label->getProperties().set ("tavrin-percent", true);
        label->setFont (TavrinEditor::panelFont (fontHeight));
    }
}

// The knob rectangle in the dial's own coordinates.
juce::Rectangle<float> knobAreaOf (const TavrinEditor::Dial& dial, juce::Rectangle<int> knob)
{
    return knob.withPosition (knob.getPosition() - dial.getPosition()).toFloat();
}
} // namespace

void TavrinEditor::resized()
{
    // Everything below is laid out in the picture, which is the whole window unless the host forced
    // a size off the edition's shape.
    picture = pictureArea (editionIndex, getWidth(), getHeight());
    const auto width = static_cast<float> (picture.getWidth());
    const auto height = static_cast<float> (picture.getHeight());

    // The tape scene shows in the full edition and in its own; both tape LEDs have one size.
    const auto tapeLed = at (tapeLedARect);
    tapeLedOffScaled = sized_artwork::scaledTo (roundLedOff, tapeLed);
    tapeLedOnScaled = sized_artwork::scaledTo (roundLedOn, tapeLed);

    if (editionIndex >= 0)
    {
        const auto i = static_cast<size_t> (editionIndex) + 2;
        auto& dial = dials[i];

        dial.setTextBoxStyle (juce::Slider::TextBoxBelow, false,
                              roundHalfEven (0.34f * width), roundHalfEven (0.047f * height));
        dial.setBounds (at (singleDialRect (static_cast<int> (i))));
        dial.knobArea = knobAreaOf (dial, at (knobRects[i]));
        markValueLabel (dial, 0.039f * height);

        sceneBounds[static_cast<size_t> (editionIndex)] = at (sceneRects[editionIndex]);
        return;
    }

    scaledBackdrop = sized_artwork::scaledTo (backdrop, picture);

    const auto clipLed = at (clipLedRect);
    clipLedOnScaled = sized_artwork::scaledTo (roundLedOn, clipLed);
    clipLedRedScaled = sized_artwork::scaledTo (roundLedRed, clipLed);

    const auto brandLed = at (brandLedRect);
    brandLedOffScaled = sized_artwork::scaledTo (roundLedOff, brandLed);
    brandLedRedScaled = sized_artwork::scaledTo (roundLedRed, brandLed);

    for (size_t i = 0; i < dials.size(); ++i)
        dials[i].setBounds (at (fullDialRect (static_cast<int> (i))));

    for (size_t i = 0; i < dials.size(); ++i)
    {
        dials[i].knobArea = knobAreaOf (dials[i], at (knobRects[i]));

        if (i >= 2)
            markValueLabel (dials[i], 0.037f * height);
    }

    for (size_t k = 0; k < sceneBounds.size(); ++k)
        sceneBounds[k] = at (sceneRects[k]);

    limiterSwitch.setBounds (at (limiterSwitchRect));
    thresholdFader.setBounds (at (thresholdFaderRect));
    releaseFader.setBounds (at (releaseFaderRect));

    meterBounds = at (meterRect);
    limiterPanelBounds = at (limiterPanelRect);

    // The meter paints 14 LEDs in its inner area (0.21 of its width in from each side, 0.07 of its
    // height from top and bottom), each 1.2 times that width and 1.9 rows high, so they overlap.
    const auto meterWidth = static_cast<float> (meterBounds.getWidth());
    const auto meterHeight = static_cast<float> (meterBounds.getHeight());
    const auto innerWidth = std::max (0.0f, meterWidth + 2.0f * (-0.21f * meterWidth));
    const auto innerHeight = std::max (0.0f, meterHeight + 2.0f * (-0.07f * meterHeight));
    const auto ledWidth = std::max (1, roundHalfEven (1.2f * innerWidth));
    const auto ledHeight = std::max (1, roundHalfEven (innerHeight / 14.0f * 1.9f));

    const juce::Rectangle<int> meterLed (ledWidth, ledHeight);
    barLedOffScaled = sized_artwork::scaledTo (barLedOff, meterLed);
    barLedOnScaled = sized_artwork::scaledTo (barLedOn, meterLed);
    barLedRedScaled = sized_artwork::scaledTo (barLedRed, meterLed);
}
