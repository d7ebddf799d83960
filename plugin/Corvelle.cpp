#include "plugin/Corvelle.h"

const char* const Corvelle::ids[7] = { "in", "weight", "ignite", "heat", "air", "punch", "out" };

namespace
{
juce::Identifier stateIdentifier (int editionIndex)
{
    if (editionIndex < 0)
        return "Corvelle";
    return juce::String ("BH") + tavrinSections[editionIndex].name;
}
} // namespace

Corvelle::Corvelle (int edition)
    : AudioProcessor (BusesProperties()
                          .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                          .withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
      editionIndex (edition),
      parameters (*this, nullptr, stateIdentifier (edition), makeLayout (edition))
{
}

Corvelle::~Corvelle() = default;

juce::AudioProcessorValueTreeState::ParameterLayout Corvelle::makeLayout (int)
{
    return {};
}

const juce::String Corvelle::getName() const
{
    if (editionIndex < 0)
        return "Brennick Halvey Tavrin Master";
    return juce::String ("Brennick Halvey ") + tavrinSections[editionIndex].name;
}

void Corvelle::prepareToPlay (double, int) {}
void Corvelle::releaseResources() {}
void Corvelle::processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) {}

juce::AudioProcessorEditor* Corvelle::createEditor()
{
    return new juce::GenericAudioProcessorEditor (*this);
}
