#include "editor/TavrinEditor.h"

void TavrinEditor::LimiterSwitch::clicked() {}

void TavrinEditor::LimiterSwitch::paintButton (juce::Graphics&, bool, bool) {}

void TavrinEditor::MetalLook::drawLinearSlider (juce::Graphics&, int, int, int, int, float, float, float,
                                                juce::Slider::SliderStyle, juce::Slider&)
{
}
