#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "plugin/TavrinSections.h"

/** The plug-in's audio processor; the edition is fixed at construction. */
class Corvelle : public juce::AudioProcessor
{
public:
    /** IDs of the seven value parameters by slot. */
    static const char* const ids[7];

    explicit Corvelle (int editionIndex);
    ~Corvelle() override;

    static juce::AudioProcessorValueTreeState::ParameterLayout makeLayout (int editionIndex);

    const juce::String getName() const override;

    void prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock) override;
    void releaseResources() override;
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;

    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return false; }
    bool producesMidi() const override { return false; }
    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override { return true; }
    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override { return "Default"; }
    void changeProgramName (int, const juce::String&) override {}
    void getStateInformation (juce::MemoryBlock&) override {}
    void setStateInformation (const void*, int) override {}

private:
    const int editionIndex;

public:
    juce::AudioProcessorValueTreeState parameters;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Corvelle)
};
