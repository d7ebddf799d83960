#include "editor/TavrinEditor.h"

void TavrinEditor::timerCallback()
{
    tick (juce::Time::getMillisecondCounterHiRes());
}

void TavrinEditor::tick (double)
{
}
