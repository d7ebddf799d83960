#include "editor/TavrinEditor.h"

void TavrinEditor::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::white);
}

void TavrinEditor::paintSingle (juce::Graphics&, size_t) {}
