#include "HostedPlugin.h"

#include <csignal>
#include <stdexcept>

#include "../../plugin/TavrinSections.h"

#define JUCE_VST3HEADERS_INCLUDE_HEADERS_ONLY 1
#include <juce_audio_processors/format_types/juce_VST3Headers.h>

namespace
{
// A host has to survive a write to a connection that its other end has closed, as most hosts
// do by ignoring SIGPIPE: the write then fails with EPIPE. It matters here because each
// plug-in opens its own X connection whenever its copy of JUCE starts up. Xvfb, as xvfb-run
// starts it, resets whenever its last client leaves and drops connections that arrive
// meanwhile; under a parallel ctest run that happens now and then, and libxcb's first write
// on a dropped connection would end the test with SIGPIPE. With the signal ignored the
// plug-in retries, or runs without a display, which these tests never need.
void ignoreBrokenPipes()
{
    std::signal (SIGPIPE, SIG_IGN);
}

struct ComponentFinder final : juce::ExtensionsVisitor
{
    void visitVST3Client (const VST3Client& client) override { component = client.getIComponentPtr(); }

    Steinberg::Vst::IComponent* component = nullptr;
};

juce::PluginDescription findPluginIn (juce::VST3PluginFormat& format, const juce::String& bundlePath)
{
    juce::OwnedArray<juce::PluginDescription> found;
    format.findAllTypesForFile (found, bundlePath);

    if (found.size() != 1)
        throw std::runtime_error ("expected one plug-in class in " + bundlePath.toStdString()
                                  + ", found " + std::to_string (found.size()));

    return *found.getFirst();
}
} // namespace

HostedPlugin::HostedPlugin (const juce::String& bundlePath)
{
    ignoreBrokenPipes();

    juce::VST3PluginFormat format;
    pluginDescription = findPluginIn (format, bundlePath);

    juce::String error;
    plugin = format.createInstanceFromDescription (pluginDescription, 44100.0, 512, error);

    if (plugin == nullptr)
        throw std::runtime_error ("cannot load " + bundlePath.toStdString() + ": " + error.toStdString());
}

void HostedPlugin::prepare (double sampleRate, int maximumBlockSize)
{
    blockSize = maximumBlockSize;
    plugin->prepareToPlay (sampleRate, maximumBlockSize);
}

int HostedPlugin::latencySamples() const
{
    // JUCE's host reads the latency before it activates the plug-in, and learns
    // the figure set during activation only from a restart notice that travels
    // through the plug-in's private message thread and then the host's message
    // loop. Asking the plug-in's audio processor interface, as a host does after
    // activation, gets the figure without waiting for either.
    ComponentFinder finder;
    plugin->getExtensions (finder);
    Steinberg::FUnknownPtr<Steinberg::Vst::IAudioProcessor> processor (finder.component);

    if (processor == nullptr)
        throw std::runtime_error ("the plug-in has no audio processor interface");

    return (int) processor->getLatencySamples();
}

juce::AudioBuffer<float> HostedPlugin::process (const juce::AudioBuffer<float>& input)
{
    if (blockSize <= 0)
        throw std::logic_error ("process called before prepare");

    juce::AudioBuffer<float> output (input);
    juce::MidiBuffer midi;

    for (int start = 0; start < output.getNumSamples(); start += blockSize)
    {
        const auto length = juce::jmin (blockSize, output.getNumSamples() - start);
        juce::AudioBuffer<float> block (output.getArrayOfWritePointers(), output.getNumChannels(), start, length);
        plugin->processBlock (block, midi);
    }

    return output;
}

juce::AudioProcessorParameter& HostedPlugin::parameter (const juce::String& name) const
{
    for (auto* candidate : plugin->getParameters())
        if (candidate->getName (1024) == name)
            return *candidate;

    throw std::runtime_error ("no parameter named " + name.toStdString());
}

void HostedPlugin::setParameter (const juce::String& name, float normalisedValue)
{
    parameter (name).setValueNotifyingHost (normalisedValue);
}

void HostedPlugin::runEverySection (float amount)
{
    for (auto* candidate : plugin->getParameters())
    {
        const auto name = candidate->getName (1024);

        if (name == "Limiter Enabled")
            candidate->setValueNotifyingHost (1.0f);

        for (const auto& section : tavrinSections)
            if (name == section.name)
                candidate->setValueNotifyingHost (amount);
    }
}

juce::MemoryBlock HostedPlugin::saveState()
{
    juce::MemoryBlock state;
    plugin->getStateInformation (state);
    return state;
}

void HostedPlugin::restoreState (const juce::MemoryBlock& state)
{
    plugin->setStateInformation (state.getData(), (int) state.getSize());
}
