#include "editor/TavrinEditor.h"

void TavrinEditor::paintCard (juce::Graphics&) const {}
