#include "editor/TavrinEditor.h"

TavrinEditor::MetalLook::~MetalLook() = default;

void TavrinEditor::MetalLook::drawLabel (juce::Graphics& g, juce::Label& label)
{
    juce::LookAndFeel_V4::drawLabel (g, label);
}

void TavrinEditor::MetalLook::drawRotarySlider (juce::Graphics&, int, int, int, int, float, float, float,
                                                juce::Slider&)
{
}

juce::Label* TavrinEditor::MetalLook::createSliderTextBox (juce::Slider& slider)
{
    return juce::LookAndFeel_V4::createSliderTextBox (slider);
}

juce::Font TavrinEditor::panelFont (float height)
{
    return juce::Font ("Arial", height, juce::Font::bold);
}
