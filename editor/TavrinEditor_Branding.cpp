#include "editor/TavrinEditor.h"

void TavrinEditor::paintBranding (juce::Graphics&) const {}

void TavrinEditor::drawBrandMark (juce::Graphics&, juce::Rectangle<float>, juce::Colour) {}

juce::Image TavrinEditor::makeCardBack()
{
    return juce::Image (juce::Image::ARGB, 256, 358, true);
}
