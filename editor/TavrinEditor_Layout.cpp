#include "editor/TavrinEditor.h"

void TavrinEditor::resized()
{
}
