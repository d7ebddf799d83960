/*
 * Checks that a processor's saved state holds every parameter of its edition and restores into the
 * same edition only, and that damaged, foreign or oddly formed data leaves every parameter where
 * it was. The tests build states three ways: from a processor, through the framework's XML
 * helpers, or byte by byte with wrapped() so that text the XML classes would never write can be
 * fed in. Each check compares the whole vector of normalised values before and after. The
 * processor is always set away from its defaults first, so a silent reset would show too. The same
 * file covers the single default program and the accepted bus layouts.
 */
#include "CorvelleTestSupport.h"

#include <string_view>

namespace
{
/** Counts the parameter changes that reach the host. */
struct NotificationCounter : juce::AudioProcessorListener
{
    // Records the index of every change in the order it arrives, so a test can check both which
    // parameters changed and that none was reported twice.
    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float) override { changed.push_back (index); }
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}

    std::vector<int> changed;
};

// The 0 to 1 value of each parameter in the processor's own order, so two vectors compare the
// whole state at once.
std::vector<float> normalisedValues (Corvelle& processor)
{
    std::vector<float> values;
    for (auto* parameter : processor.getParameters())
        values.push_back (parameter->getValue());
    return values;
}

/** Every parameter moved away from its default to a distinct legal value. */
void moveEveryParameter (Corvelle& processor)
{
    int i = 0;
    for (auto* parameter : processor.getParameters())
    {
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter);
        // The target is mirrored away from the default and shifted by 0.01 per index. A default of
        // 0 at index 0 gives 1.0, and a default of 0.5 at index 2 gives 1 - 0.45 - 0.02 = 0.53.
        const float target = 1.0f - parameter->getDefaultValue() * 0.9f - 0.01f * (float) i++;
        // Converting to the plain range and back snaps the target onto a value the parameter can
        // hold, so a stepped or on/off parameter stores exactly what a restore will read back.
        parameter->setValueNotifyingHost (ranged->convertTo0to1 (ranged->convertFrom0to1 (target)));
    }
}

juce::MemoryBlock savedState (Corvelle& processor)
{
    juce::MemoryBlock block;
    // The bytes a host would receive.
    processor.getStateInformation (block);
    return block;
}

/** The framework's binary form of a saved state around the text's bytes, taken as they are. */
juce::MemoryBlock wrapped (std::string_view text)
{
    juce::MemoryBlock block;
    {
        juce::MemoryOutputStream out (block, false);
        // MemoryOutputStream writes little-endian, so this magic number lands in the byte order
        // that the hand-written arrays in IgnoresDataThatIsNotASavedState start with. The length
        // that follows counts the text only, and the trailing zero byte comes after it.
        out.writeInt (0x21324356);
        out.writeInt ((int) text.size());
        out.write (text.data(), text.size());
        out.writeByte (0);
    }
    return block;
}
} // namespace

TEST (SavedState, RoundTripsEveryParameterOfTheEdition)
{
    for (const int edition : { -1, 4, 1 })
    {
        SCOPED_TRACE (edition);
        Corvelle source (edition), restored (edition);
        // Taken before source moves, from a twin that stays untouched, so the last check can prove
        // the round trip carried values and did not just leave defaults in place.
        const auto defaults = normalisedValues (restored);
        moveEveryParameter (source);
        const auto block = savedState (source);

        // The framework's binary form: magic number, then the XML of the parameter tree.
        ASSERT_GT (block.getSize(), 8u);
        EXPECT_EQ (juce::ByteOrder::littleEndianInt (block.getData()), 0x21324356u);
        const auto xml = juce::AudioProcessor::getXmlFromBinary (block.getData(), (int) block.getSize());
        ASSERT_NE (xml, nullptr);
        EXPECT_EQ (xml->getTagName(), source.parameters.state.getType().toString());
        EXPECT_EQ (xml->getNumChildElements(), source.getParameters().size());
        for (const auto* param : xml->getChildIterator())
        {
            EXPECT_EQ (param->getTagName(), "PARAM");
            EXPECT_TRUE (param->hasAttribute ("id") && param->hasAttribute ("value"));
        }

        restored.setStateInformation (block.getData(), (int) block.getSize());
        EXPECT_EQ (normalisedValues (restored), normalisedValues (source));
        // Guards against a restore that silently fails on both sides and still compares equal.
        EXPECT_NE (normalisedValues (restored), defaults);
    }
}

TEST (SavedState, RestoresOnlyStatesWhoseRootTagNamesTheEdition)
{
    struct Case
    {
        const char* label;
        const char* rootTag;
        int restoredBy;
        bool accepted;
    };
    // Which root tags each edition takes: a foreign edition's tag is refused, while a differing
    // case alone is not.
    const Case cases[] = {
        { "full chain state into Duzedoz", "Corvelle", 4, false },
        { "Duzedoz state into the full chain", "BHDensity", -1, false },
        { "Tape state into Duzedoz", "BHTape", 4, false },
        { "Duzedoz tag in lower case", "bhdensity", 4, true },
        { "full chain tag in capitals", "CORVELLE", -1, true },
        { "own tag", "BHDensity", 4, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.label);
        // Both editions have "ignite", so only the root tag can keep a state out.
        juce::XmlElement state (c.rootTag);
        auto* param = state.createNewChildElement ("PARAM");
        param->setAttribute ("id", "ignite");
        param->setAttribute ("value", 0.8);
        juce::MemoryBlock block;
        juce::AudioProcessor::copyXmlToBinary (state, block);

        Corvelle target (c.restoredBy);
        target.setStateInformation (block.getData(), (int) block.getSize());
        // A refused state leaves "ignite" at its default of 0, while an accepted one sets it to
        // exactly 0.8.
        EXPECT_EQ (target.parameters.getRawParameterValue ("ignite")->load(), c.accepted ? 0.8f : 0.0f);
    }
}

TEST (SavedState, IgnoresDataThatIsNotASavedState)
{
    Corvelle reference (-1);
    // The valid state holds +6 dB, while each case's processor sits at -3 dB, so reading a
    // cut-down valid block would show as a change.
    setParameter (reference, "in", 6.0f);
    const auto valid = savedState (reference);
    const char xmlWithoutWrapper[] = "<Corvelle><PARAM id=\"in\" value=\"-12\"/></Corvelle>";
    const unsigned char badMagic[] = { 0x56, 0x43, 0x32, 0x22, 4, 0, 0, 0, 'a', 'b', 'c', 'd', 0 };
    const unsigned char garbageXml[] = { 0x56, 0x43, 0x32, 0x21, 4, 0, 0, 0, '<', '<', '>', '/', 0 };
    const unsigned char notUtf8[] = { 0x56, 0x43, 0x32, 0x21, 6, 0, 0, 0, '<', 'C', 0xff, 0xfe, '/', '>', 0 };
    // The length field declares three bytes and no terminating zero follows, so the block ends
    // inside the text.
    const unsigned char cutSequence[] = { 0x56, 0x43, 0x32, 0x21, 3, 0, 0, 0, '<', 'C', 0xe2 };
    // JUCE's parser would loop for ever on it.
    const auto instructionInElement = wrapped ("<Corvelle><PARAM id=\"in\" value=\"-6\"/<?x?>0\"/></Corvelle>");
    // A state of this edition but for a stray continuation byte, which JUCE's parser would read as
    // one character of the value and take.
    const auto notUtf8InAValue = wrapped ("<Corvelle><PARAM id=\"in\" value=\"-6\"/><PARAM id=\"out\" value=\"3\xbf\"/></Corvelle>");

    struct Case
    {
        const char* label;
        const void* data;
        int size;
    };
    const Case cases[] = {
        { "no data", nullptr, 0 },
        { "empty block", valid.getData(), 0 },
        { "truncated", valid.getData(), 12 },
        { "XML without the wrapper", xmlWithoutWrapper, (int) sizeof (xmlWithoutWrapper) },
        { "wrong magic number", badMagic, (int) sizeof (badMagic) },
        { "unparsable XML", garbageXml, (int) sizeof (garbageXml) },
        { "text that is not UTF-8", notUtf8, (int) sizeof (notUtf8) },
        { "a state whose only flaw is a byte that is not UTF-8", notUtf8InAValue.getData(), (int) notUtf8InAValue.getSize() },
        { "UTF-8 sequence cut off by the end of the block", cutSequence, (int) sizeof (cutSequence) },
        { "processing instruction inside an element", instructionInElement.getData(), (int) instructionInElement.getSize() },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.label);
        Corvelle processor (-1);
        // Not the default, so a failed restore that fell back to defaults would also be caught.
        setParameter (processor, "in", -3.0f);
        const auto before = normalisedValues (processor);
        processor.setStateInformation (c.data, c.size);
        EXPECT_EQ (normalisedValues (processor), before);
    }
}

TEST (SavedState, RefusesNamesThatXmlForbidsSoNoLaterSaveWritesThem)
{
    struct Case
    {
        const char* label;
        const char* text;
        const char* forbiddenName;
    };
    const Case cases[] = {
        { "element name starting with a digit", "<Corvelle><PARAM id=\"in\" value=\"-6\"/><2nd/></Corvelle>", "2nd" },
        { "attribute name starting with a hyphen", "<Corvelle><PARAM id=\"in\" value=\"-6\" -trim=\"1\"/></Corvelle>", "-trim" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.label);
        Corvelle processor (-1);
        setParameter (processor, "in", -3.0f);
        const auto before = normalisedValues (processor);
        const auto block = wrapped (c.text);
        // The whole state is refused, including its valid "in" value, rather than applied while
        // keeping the bad name.
        processor.setStateInformation (block.getData(), (int) block.getSize());
        EXPECT_EQ (normalisedValues (processor), before);

        const auto saved = savedState (processor);
        const auto xml = juce::AudioProcessor::getXmlFromBinary (saved.getData(), (int) saved.getSize());
        ASSERT_NE (xml, nullptr);
        // Saving again after the refusal must not carry the forbidden name into a file another
        // reader would reject.
        EXPECT_FALSE (xml->toString().contains (c.forbiddenName));
    }
}

TEST (SavedState, TextAmongTheElementsIsIgnored)
{
    const char text[] = "<Corvelle>stray<PARAM id=\"in\" value=\"-6\">more</PARAM></Corvelle>";
    juce::MemoryBlock block;
    // Loaded by the framework's parser and written back, so the text nodes reach the binary form
    // exactly as the parser keeps them.
    juce::AudioProcessor::copyXmlToBinary (*juce::parseXML (juce::String (text)), block);

    Corvelle processor (-1);
    processor.setStateInformation (block.getData(), (int) block.getSize());
    EXPECT_NEAR (processor.parameters.getRawParameterValue ("in")->load(), -6.0f, 1e-4f);
}

TEST (SavedState, ValueThatIsNotANumberRestoresTheDefault)
{
    // JUCE's own clamp passes NaN, which would reach the host as the parameter's value.
    juce::XmlElement state ("Corvelle");
    // One continuous gain, one switch and one time parameter, each given a non-number.
    for (const auto* id : { "in", "limiter_enabled", "limiter_release" })
    {
        auto* param = state.createNewChildElement ("PARAM");
        param->setAttribute ("id", id);
        param->setAttribute ("value", "nan");
    }
    // A valid value beside the bad ones, so the test shows that one bad value does not throw out
    // the rest of the state.
    auto* out = state.createNewChildElement ("PARAM");
    out->setAttribute ("id", "out");
    out->setAttribute ("value", -6.0);
    juce::MemoryBlock block;
    juce::AudioProcessor::copyXmlToBinary (state, block);

    Corvelle processor (-1);
    // Each is moved off its default first, so the result shows the default, not the value left
    // over from before.
    setParameter (processor, "in", 9.0f);
    setParameter (processor, "limiter_enabled", 1.0f);
    setParameter (processor, "limiter_release", 500.0f);
    processor.setStateInformation (block.getData(), (int) block.getSize());

    // The defaults as the parameters' 0.001 grid gives them back.
    EXPECT_NEAR (processor.parameters.getRawParameterValue ("in")->load(), 0.0f, 1e-4f);
    EXPECT_EQ (processor.parameters.getRawParameterValue ("limiter_enabled")->load(), 0.0f);
    EXPECT_NEAR (processor.parameters.getRawParameterValue ("limiter_release")->load(), 100.0f, 1e-4f);
    EXPECT_NEAR (processor.parameters.getRawParameterValue ("out")->load(), -6.0f, 1e-4f);
}

TEST (Programs, DefaultProgramResetsOnlyMovedParametersAndNotifiesEachOnce)
{
    struct Case
    {
        const char* label;
        int editionIndex;
        std::vector<ParameterSetting> moved;
    };
    const Case cases[] = {
        { "all at default", -1, {} },
        { "input gain at +6 dB", -1, { { "in", 6.0f } } },
        { "three moved", -1, { { "heat", 0.4f }, { "limiter_enabled", 1.0f }, { "limiter_release", 300.0f } } },
        { "Duzedoz switched off", 4, { { "density_enabled", 0.0f } } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.label);
        Corvelle processor (c.editionIndex);
        const auto defaults = normalisedValues (processor);
        std::vector<int> movedIndices;
        for (const auto& s : c.moved)
        {
            setParameter (processor, s.id, s.value);
            movedIndices.push_back (processor.parameters.getParameter (s.id)->getParameterIndex());
        }

        NotificationCounter counter;
        // Attached after the setup changes so that only the program change is counted. It is
        // removed again before the counter goes out of scope, so the processor holds no pointer to
        // a destroyed listener.
        processor.addListener (&counter);
        processor.setCurrentProgram (0);
        processor.removeListener (&counter);

        // Exact equality of the vectors also rules out a repeated notification and any
        // notification for a parameter already at its default.
        EXPECT_EQ (counter.changed, movedIndices);
        EXPECT_EQ (normalisedValues (processor), defaults);
    }
}

TEST (Programs, OnlyProgramZeroExists)
{
    Corvelle processor (-1);
    setParameter (processor, "in", 6.0f);
    const auto before = normalisedValues (processor);

    // One index above, one below and one far past the single program: each must change nothing and
    // have an empty name.
    for (const int index : { 1, -1, 7 })
    {
        SCOPED_TRACE (index);
        processor.setCurrentProgram (index);
        EXPECT_EQ (normalisedValues (processor), before);
        EXPECT_EQ (processor.getProgramName (index), "");
    }
    EXPECT_EQ (processor.getProgramName (0), "Default");
    EXPECT_EQ (processor.getNumPrograms(), 1);
    EXPECT_EQ (processor.getCurrentProgram(), 0);
}

TEST (BusLayouts, AcceptsOnlyMatchingMonoOrStereo)
{
    using Set = juce::AudioChannelSet;
    struct Case
    {
        const char* label;
        std::vector<Set> inputs, outputs;
        bool accepted;
    };
    // Only one input and one output bus, both mono or both stereo, may pass. A missing, disabled,
    // mismatched or multichannel bus is refused.
    const Case cases[] = {
        { "mono to mono", { Set::mono() }, { Set::mono() }, true },
        { "stereo to stereo", { Set::stereo() }, { Set::stereo() }, true },
        { "mono to stereo", { Set::mono() }, { Set::stereo() }, false },
        { "stereo to mono", { Set::stereo() }, { Set::mono() }, false },
        { "no input bus, stereo out", {}, { Set::stereo() }, false },
        { "both disabled", { Set::disabled() }, { Set::disabled() }, false },
        { "no buses at all", {}, {}, false },
        { "5.1 both sides", { Set::create5point1() }, { Set::create5point1() }, false },
        { "LCR both sides", { Set::createLCR() }, { Set::createLCR() }, false },
    };

    Corvelle processor (4);
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.label);
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.addArray (c.inputs.data(), (int) c.inputs.size());
        layout.outputBuses.addArray (c.outputs.data(), (int) c.outputs.size());
        EXPECT_EQ (processor.isBusesLayoutSupported (layout), c.accepted);
    }
}
