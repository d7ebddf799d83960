#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

/** One plug-in instance loaded from a VST3 bundle through JUCE's VST3 hosting and
    driven the way a host drives it. Create and use it on the test's main thread,
    which serves as the host's message thread; no display is needed. */
class HostedPlugin
{
public:
    /** Loads the bundle's plug-in class; throws std::runtime_error when that fails. */
    explicit HostedPlugin (const juce::String& bundlePath);

    /** The description that the VST3 format reported for the bundle. */
    const juce::PluginDescription& description() const noexcept { return pluginDescription; }

    /** The hosted instance, for whatever the helpers below do not cover. */
    juce::AudioPluginInstance& instance() const noexcept { return *plugin; }

    /** Activates the plug-in at this rate for blocks of at most this many samples. */
    void prepare (double sampleRate, int maximumBlockSize);

    /** The latency in samples that the plug-in reports now, as of its last activation. */
    int latencySamples() const;

    /** Runs the input through the plug-in in blocks of the prepared size; returns the output. */
    juce::AudioBuffer<float> process (const juce::AudioBuffer<float>& input);

    /** The host-side parameter of this name; throws std::runtime_error when there is none. */
    juce::AudioProcessorParameter& parameter (const juce::String& name) const;

    /** Sets a parameter in normalised form, as a host's automation does; the plug-in
        takes the value at once and processes the next block with it. */
    void setParameter (const juce::String& name, float normalisedValue);

    /** Sets the amount of every section that the edition has (normalised) and switches the
        limiter on where there is one: the busiest picture. */
    void runEverySection (float amount);

    /** The plug-in's state as a host saves it in a session. */
    juce::MemoryBlock saveState();

    /** Restores a state as a host does when it reopens a session. */
    void restoreState (const juce::MemoryBlock& state);

private:
    juce::ScopedJuceInitialiser_GUI juceInitialiser;
    juce::PluginDescription pluginDescription;
    std::unique_ptr<juce::AudioPluginInstance> plugin;
    int blockSize = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HostedPlugin)
};
