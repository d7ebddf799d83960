#include "plugin/Corvelle.h"

#include "editor/TavrinEditor.h"

#include <algorithm>
#include <cmath>
#include <string_view>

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
// Two flaws of JUCE 7.0.5 that a damaged session reaches through getXmlFromBinary are kept out:
// it decodes the text behind the magic number and its length without checking that it is UTF-8
// (a debug assertion only), reading past the block when a multi-byte sequence is cut off at its
// end; and its parser loops for ever on a processing instruction ("<?...?>") followed by text
// inside an element. Such text is refused; the one declaration a saved state has opens it.
bool textIsReadable (const void* data, int sizeInBytes)
{
    if (sizeInBytes <= 8)
        return true;

    const auto length = juce::jmin (sizeInBytes - 8, (int) juce::ByteOrder::littleEndianInt (juce::addBytesToPointer (data, 4)));
    const auto* text = static_cast<const char*> (data) + 8;
    if (length <= 0)
        return true;

    constexpr std::string_view instruction = "<?";
    const auto* const end = text + length;
    return juce::CharPointer_UTF8::isValidString (text, length) && std::search (text + 1, end, instruction.begin(), instruction.end()) == end;
}

// ValueTree::fromXml has no place for XML text and asserts on it; a session with text among its
// elements keeps its parameters and loses the text.
void removeText (juce::XmlElement& element)
{
    element.deleteAllTextElements();
    for (auto* child : element.getChildIterator())
        removeText (*child);
}

// JUCE's parser accepts tag and attribute names that XML forbids; taken into the tree, they would
// be written out again in every later save, which no parser then reads. Such a session is refused.
bool namesAreValid (const juce::XmlElement& element)
{
    if (! juce::XmlElement::isValidXmlName (element.getTagName()))
        return false;

    for (int i = 0; i < element.getNumAttributes(); ++i)
        if (! juce::XmlElement::isValidXmlName (element.getAttributeName (i)))
            return false;

    for (const auto* child : element.getChildIterator())
        if (! child->isTextElement() && ! namesAreValid (*child))
            return false;

    return true;
}
} // namespace

void Corvelle::setStateInformation (const void* data, int sizeInBytes)
{
    if (! textIsReadable (data, sizeInBytes))
        return;

    const auto xml = getXmlFromBinary (data, sizeInBytes);

    // A state saved by another edition (another root tag) would set parameters this one lacks.
    // The tag is compared ignoring case as XmlElement::hasTagName does, without its debug
    // assertion against a match that differs in case, which such a session would trip in a host.
    if (xml == nullptr || ! xml->getTagName().equalsIgnoreCase (parameters.state.getType().toString())
        || ! namesAreValid (*xml))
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
