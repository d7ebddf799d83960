#include "plugin/Corvelle.h"

// A host compensates the reported latency whether the plug-in is bypassed or not, so the dry
// signal has to come out exactly as late as the processed one: passed straight through it would
// move the track forward in time and comb against parallel paths. The chain keeps its state for
// when the bypass ends, and the motion record is left as it was.
void Corvelle::processBlockBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    bypassDelay.process (buffer);
}
