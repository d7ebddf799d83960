#include "editor/TavrinEditor.h"

TavrinEditor::TavrinEditor (juce::AudioProcessor& processor, juce::AudioProcessorValueTreeState&,
                            const std::atomic<float>& reduction, TavrinMotion& motion, int edition)
    : juce::AudioProcessorEditor (processor),
      editionIndex (edition),
      reductionSource (&reduction),
      motionSource (&motion),
      lastTick (juce::Time::getMillisecondCounterHiRes())
{
    setSize (edition < 0 ? 1200 : 330, edition < 0 ? 400 : 440);
}

TavrinEditor::~TavrinEditor()
{
    motionSource->active.store (false, std::memory_order_relaxed);
    stopTimer();
}
