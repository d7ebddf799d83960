#include "editor/TavrinEditor.h"

TavrinEditor::Dial::~Dial() = default;

void TavrinEditor::Dial::mouseDown (const juce::MouseEvent& e) { juce::Slider::mouseDown (e); }
void TavrinEditor::Dial::mouseDrag (const juce::MouseEvent& e) { juce::Slider::mouseDrag (e); }
void TavrinEditor::Dial::mouseUp (const juce::MouseEvent& e) { juce::Slider::mouseUp (e); }
bool TavrinEditor::Dial::keyPressed (const juce::KeyPress& key) { return juce::Slider::keyPressed (key); }
void TavrinEditor::Dial::toggleSection() {}

void TavrinEditor::configureDial (juce::AudioProcessorValueTreeState&, const juce::Image&, size_t)
{
}
