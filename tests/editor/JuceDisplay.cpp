// Hands out JUCE's X display, with JUCE's X declarations enabled here only.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1

#include "JuceDisplay.h"

#include <juce_gui_basics/juce_gui_basics.h>

void* juceDisplay()
{
    return juce::XWindowSystem::getInstance()->getDisplay();
}
