/*
 * Dial is a rotary slider that, for section dials, tells a click apart from a drag. A section dial
 * has enableParameter set. A left press flashes it and holds back the slider's own handling. If
 * the pointer moves 4 or more pixels, the press is replayed at its start point and drags go to the
 * slider. If it stays a click, releasing toggles the section. Space toggles as well. configureDial
 * styles each dial and attaches its amount parameter; for sections it also sets percent text and
 * watches the enable parameter to repaint the dial and its scene.
 */
#include "editor/TavrinEditor.h"

#include "plugin/TavrinSections.h"

#include <algorithm>

namespace
{
// A section dial turns only once the pointer is this far from the press point (rounded pixels),
// so a click that wobbles a little still switches the section instead of nudging its amount.
constexpr int dragStartDistance = 4;

// The gain and section dials get different text colours because they sit on different parts of the
// artwork.
constexpr juce::uint32 gainTextColour = 0xff33271b;
constexpr juce::uint32 sectionTextColour = 0xfff9e6c6;
} // namespace

TavrinEditor::Dial::~Dial() = default;

void TavrinEditor::Dial::mouseDown (const juce::MouseEvent& e)
{
    // The button is remembered so that only a left press flashes, starts a drag or toggles.
    pressedWithLeft = e.mods.isLeftButtonDown();

    if (pressedWithLeft)
    {
        // Taking the maximum keeps a brighter flash that is already fading from being cut short.
        pressFlash = std::max (pressFlash, 0.28f);
        repaint();
    }

    // A section dial waits to see whether this press becomes a drag or stays a click.
    if (enableParameter == nullptr)
        juce::Slider::mouseDown (e);
}

void TavrinEditor::Dial::mouseDrag (const juce::MouseEvent& e)
{
    if (enableParameter == nullptr)
    {
        juce::Slider::mouseDrag (e);
        return;
    }

    // Other mouse buttons never turn a section dial.
    if (! pressedWithLeft)
        return;

    // Below the threshold, nothing moves before the drag has begun. Once it has begun, movement is
    // still forwarded, so bringing the pointer back near the press point keeps tracking.
    if (e.getDistanceFromDragStart() < dragStartDistance)
    {
        if (dragging)
            juce::Slider::mouseDrag (e);
        return;
    }

    if (! dragging)
    {
        // Start the slider's drag where the press was, so the movement so far is not lost.
        juce::Slider::mouseDown (e.withNewPosition (e.getMouseDownPosition().toFloat()));
        dragging = true;
    }

    juce::Slider::mouseDrag (e);
}

void TavrinEditor::Dial::mouseUp (const juce::MouseEvent& e)
{
    if (enableParameter == nullptr || dragging)
    {
        // Gain dials, and section dials that were dragged, finish the slider drag normally. An
        // undragged left press becomes a toggle.
        juce::Slider::mouseUp (e);
    }
    else if (pressedWithLeft)
    {
        // A click flashes brighter than a press alone, 0.76 against 0.28.
        pressFlash = std::max (pressFlash, 0.76f);
        toggleSection();
        repaint();
    }

    // Both flags are cleared on release, so the next press starts undecided.
    pressedWithLeft = false;
    dragging = false;
}

bool TavrinEditor::Dial::keyPressed (const juce::KeyPress& key)
{
    // The enable watcher repaints the dial and its scene, so nothing is repainted here.
    if (enableParameter != nullptr && key.getKeyCode() == juce::KeyPress::spaceKey)
    {
        toggleSection();
        return true;
    }

    return juce::Slider::keyPressed (key);
}

// The begin and end gesture calls group the change so the host sees one edit. Any normalized value
// below 0.5 counts as off and flips to 1. Callers only reach this when enableParameter is set.
void TavrinEditor::Dial::toggleSection()
{
    enableParameter->beginChangeGesture();
    const auto value = enableParameter->getValue();
    enableParameter->setValueNotifyingHost (value < 0.5f ? 1.0f : 0.0f);
    enableParameter->endChangeGesture();
}

void TavrinEditor::configureDial (juce::AudioProcessorValueTreeState& tree, const juce::Image& knob, size_t i)
{
    auto& dial = dials[i];
    const bool isSection = i >= 2;

    dial.knob = knob;
    dial.setLookAndFeel (&metalLook);
    dial.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    // Section dials show their value below the knob, and gain dials show it above.
    dial.setTextBoxStyle (isSection ? juce::Slider::TextBoxBelow : juce::Slider::TextBoxAbove, false, 62, 19);
    dial.setColour (juce::Slider::textBoxTextColourId,
                    juce::Colour (isSection ? sectionTextColour : gainTextColour));
    dial.setColour (juce::Slider::textBoxBackgroundColourId, juce::Colours::transparentBlack);
    dial.setColour (juce::Slider::textBoxOutlineColourId, juce::Colours::transparentBlack);
    dial.setTitle (labels[i]);

    // Dial 0 is bound to "in" and dial 1 to "out". Section dials replace this with the amountId
    // from tavrinSections[i - 2].
    const char* amountId = i == 0 ? "in" : "out";

    if (isSection)
    {
        const auto& section = tavrinSections[i - 2];
        amountId = section.amountId;
        dial.enableParameter = tree.getParameter (section.enableId);
        dial.setTooltip ("Drag to adjust. Click or press Space to switch this section on or off.");
    }

    addAndMakeVisible (dial);

    // The old attachment is destroyed first, so reconfiguring a dial never leaves two attachments
    // bound to it at once.
    dialAttachments[i].reset();
    dialAttachments[i] = std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (tree, amountId, dial);

    // The shown proportion starts at the value the attachment just loaded.
    dial.shownProportion = static_cast<float> (dial.valueToProportionOfLength (dial.getValue()));

    if (! isSection)
    {
        dial.textFromValueFunction = [] (double value) { return juce::String (value, 1) + " dB"; };
    }
    else
    {
        const auto k = i - 2;

        dial.textFromValueFunction = [] (double value)
        {
            // The stored value 0.456 shows as "46 %". When text is typed, getDoubleValue reads the
            // leading number, so "46 %" parses back to 0.46.
            return juce::String (juce::roundToInt (100.0 * value)) + " %";
        };
        dial.valueFromTextFunction = [] (const juce::String& text) { return text.getDoubleValue() / 100.0; };
        dial.shownValue = static_cast<float> (dial.getValue());
        dial.enabledAmount = dial.enableParameter->getValue();
        // A change of amount repaints only this section's scene.
        dial.onValueChange = [this, k] { repaint (sceneBounds[k]); };

        enableWatchers[k].reset();
        // The watcher runs its callback on every enable change, including changes from the host,
        // and repaints both the dial and its scene. No undo manager is passed.
        enableWatchers[k] = std::make_unique<juce::ParameterAttachment> (
            *dial.enableParameter,
            [this, i, k] (float)
            {
                dials[i].repaint();
                repaint (sceneBounds[k]);
            },
            nullptr);
    }

    // Refreshes the text box so it uses the formatting installed above.
    dial.updateText();
}
