#include "editor/TavrinEditor.h"

void TavrinEditor::paintScene (juce::Graphics&, size_t) {}
