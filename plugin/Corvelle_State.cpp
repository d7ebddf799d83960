#include "plugin/Corvelle.h"

#include "editor/TavrinEditor.h"

#include <cmath>

void Corvelle::setCurrentProgram (int index)
{
    if (index != 0)
        return;

    // Only parameters that actually move are set, so a reset of a default state tells the host nothing.
    for (auto* parameter : getParameters())
    {
        const float defaultValue = parameter->getDefaultValue();
        const float currentValue = parameter->getValue();

        if (! (currentValue == defaultValue))
            parameter->setValueNotifyingHost (defaultValue);
    }
}

const juce::String Corvelle::getProgramName (int index)
{
    return index == 0 ? "Default" : juce::String();
}

void Corvelle::getStateInformation (juce::MemoryBlock& destData)
{
    if (const auto xml = parameters.copyState().createXml())
        copyXmlToBinary (*xml, destData);
}

namespace
{
// JUCE's getXmlFromBinary decodes the text behind the magic number and its length without checking
// that it is UTF-8 (a debug assertion only); a multi-byte sequence cut off at the end of the block
// is read past it. A damaged session whose text is not UTF-8 is therefore refused before that.
bool textIsUtf8 (const void* data, int sizeInBytes)
{
    if (sizeInBytes <= 8)
        return true;

    const auto length = (int) juce::ByteOrder::littleEndianInt (juce::addBytesToPointer (data, 4));
    return length <= 0
        || juce::CharPointer_UTF8::isValidString (static_cast<const char*> (data) + 8, juce::jmin (sizeInBytes - 8, length));
}

// ValueTree::fromXml has no place for XML text and asserts on it; a session with text among its
// elements keeps its parameters and loses the text.
void removeText (juce::XmlElement& element)
{
    element.deleteAllTextElements();
    for (auto* child : element.getChildIterator())
        removeText (*child);
}
} // namespace

void Corvelle::setStateInformation (const void* data, int sizeInBytes)
{
    if (! textIsUtf8 (data, sizeInBytes))
        return;

    const auto xml = getXmlFromBinary (data, sizeInBytes);

    // A state saved by another edition (another root tag) would set parameters this one lacks.
    // The tag is compared ignoring case as XmlElement::hasTagName does, without its debug
    // assertion against a match that differs in case, which such a session would trip in a host.
    if (xml == nullptr || ! xml->getTagName().equalsIgnoreCase (parameters.state.getType().toString()))
        return;

    // JUCE's range clamp lets a NaN through, so a damaged session's "nan" would reach the parameter
    // and the host as its value. Such a value is dropped: the parameter takes its default, as it
    // does when a session gives no value at all.
    for (auto* element : xml->getChildIterator())
        if (std::isnan (element->getDoubleAttribute ("value")))
            element->removeAttribute ("value");

    removeText (*xml);
    parameters.replaceState (juce::ValueTree::fromXml (*xml));
}

bool Corvelle::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto output = layouts.outputBuses.isEmpty() ? juce::AudioChannelSet() : layouts.outputBuses.getReference (0);
    const auto input = layouts.inputBuses.isEmpty() ? juce::AudioChannelSet() : layouts.inputBuses.getReference (0);

    if (input != output)
        return false;

    return output == juce::AudioChannelSet::mono() || output == juce::AudioChannelSet::stereo();
}

juce::AudioProcessorEditor* Corvelle::createEditor()
{
    return new TavrinEditor (*this, parameters, limiterReduction, motion, editionIndex);
}
