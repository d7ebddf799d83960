#include "editor/TavrinEditor.h"

void TavrinEditor::paintSun (juce::Graphics&, juce::Rectangle<float>, float, float) const {}
void TavrinEditor::paintAttack (juce::Graphics&, juce::Rectangle<float>, float, float) const {}
void TavrinEditor::paintDensity (juce::Graphics&, juce::Rectangle<float>, float, float) const {}
