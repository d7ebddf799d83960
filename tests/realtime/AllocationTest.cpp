/*
 * Checks that processBlock and processBlockBypassed make no heap call on the audio thread,
 * counting with heapCallsDuring, for both editions at mono and stereo and, on the full chain, with
 * the limiter off and on. Everything that may allocate runs before the count: creation, bus
 * layout, prepareToPlay, parameter changes and filling the input buffers. Only processing happens
 * inside the counted lambda. The host blocks are shorter than, equal to, longer than and empty
 * against the prepared size of 512, and one of them carries a NaN. After counting, the motion and
 * limiter readings confirm that the paths under test actually ran.
 */
#include <gtest/gtest.h>

#include <limits>

#include "HeapCounter.h"
#include "plugin/Corvelle.h"
#include "tests/common/PlayingHead.h"

namespace
{
void setParameter (Corvelle& processor, const char* id, float value)
{
    // Takes a plain value in the parameter's own units and notifies as a host change would, so the
    // processor sees it as a moving parameter.
    auto* parameter = processor.parameters.getParameter (id);
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
}
} // namespace

TEST (AudioThread, ProcessingAllocatesNothing)
{
    // Brings up the framework's message machinery so that the processor and its parameters work as
    // they would inside a host.
    const juce::ScopedJuceInitialiser_GUI juce;

    struct Case
    {
        int editionIndex;
        int channels;
        bool limiter;
    };
    // The limiter is switched on only for the full chain, edition -1.
    const Case cases[] = { { -1, 1, false }, { -1, 2, false }, { -1, 1, true }, { -1, 2, true },
                           { 4, 1, false }, { 4, 2, false } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.editionIndex);
        SCOPED_TRACE (c.channels);
        SCOPED_TRACE (c.limiter);

        Corvelle processor (c.editionIndex);
        PlayingHead head;
        processor.setPlayHead (&head);
        // Switched on so that processing publishes motion data, which the sequence and tempo
        // checks after counting rely on.
        processor.motion.active = true;

        const auto set = c.channels == 1 ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo();
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (set);
        layout.outputBuses.add (set);
        ASSERT_TRUE (processor.setBusesLayout (layout));
        processor.prepareToPlay (48000.0, 512);

        // Every section runs and ramps: the amounts are set after preparation.
        if (c.editionIndex < 0)
        {
            for (const auto* id : { "weight", "ignite", "heat", "air", "punch" })
                setParameter (processor, id, 0.8f);
            setParameter (processor, "in", 9.0f);
            setParameter (processor, "out", -3.0f);
            // Switched on after preparation, so the first chunk resets the engine and hands it
            // new settings, and every chunk limits.
            setParameter (processor, "limiter_enabled", c.limiter ? 1.0f : 0.0f);
            // With +9 dB in and a -6 dB threshold, the limiter has gain to take off, which the
            // reduction check after counting relies on.
            setParameter (processor, "limiter_threshold", -6.0f);
            setParameter (processor, "limiter_release", 250.0f);
        }
        else
        {
            setParameter (processor, "ignite", 1.0f);
        }

        // Host blocks shorter than, equal to and longer than the prepared size, one with bad samples.
        juce::Random random (5);
        juce::AudioBuffer<float> blocks[] = { juce::AudioBuffer<float> (c.channels, 512),
                                              juce::AudioBuffer<float> (c.channels, 1000),
                                              juce::AudioBuffer<float> (c.channels, 37),
                                              juce::AudioBuffer<float> (c.channels, 0) };
        for (auto& block : blocks)
            for (int ch = 0; ch < block.getNumChannels(); ++ch)
                for (int i = 0; i < block.getNumSamples(); ++i)
                    block.setSample (ch, i, 2.0f * random.nextFloat() - 1.0f);
        // One NaN inside the longest block, so the handling of non-finite input is counted too.
        blocks[1].setSample (0, 700, std::numeric_limits<float>::quiet_NaN());
        juce::MidiBuffer midi;

        const long calls = heapCallsDuring ([&]
        {
            // Eight rounds through all four lengths reach a steady state, so an allocation
            // deferred to a later block would still be counted.
            for (int round = 0; round < 8; ++round)
                for (auto& block : blocks)
                    processor.processBlock (block, midi);
        });

        EXPECT_EQ (calls, 0);
        // A positive sequence shows that motion frames were published during processing, so the
        // count covered that path.
        EXPECT_GT (processor.motion.sequence.load(), 0);
        EXPECT_EQ (processor.motion.tempo.load(), 124.0f);
        if (c.limiter)
        {
            // A reduction above 0 shows that the limiter worked on the counted blocks rather than
            // being skipped.
            EXPECT_GT (processor.limiterReduction.load(), 0.0f);
        }
    }
}

TEST (AudioThread, BypassedProcessingAllocatesNothing)
{
    const juce::ScopedJuceInitialiser_GUI juce;

    for (const int editionIndex : { -1, 4 })
        for (const int channels : { 1, 2 })
        {
            SCOPED_TRACE (editionIndex);
            SCOPED_TRACE (channels);

            Corvelle processor (editionIndex);
            processor.motion.active = true;
            const auto set = channels == 1 ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo();
            juce::AudioProcessor::BusesLayout layout;
            layout.inputBuses.add (set);
            layout.outputBuses.add (set);
            ASSERT_TRUE (processor.setBusesLayout (layout));
            processor.prepareToPlay (48000.0, 512);

            // Host blocks of every kind of length, the bypass switching between them.
            juce::Random random (9);
            // Block lengths of 1 and 5 sit far below the prepared size, and the empty block tests
            // the zero-sample edge.
            juce::AudioBuffer<float> blocks[] = { juce::AudioBuffer<float> (channels, 512),
                                                  juce::AudioBuffer<float> (channels, 1000),
                                                  juce::AudioBuffer<float> (channels, 1),
                                                  juce::AudioBuffer<float> (channels, 5),
                                                  juce::AudioBuffer<float> (channels, 0) };
            for (auto& block : blocks)
                for (int ch = 0; ch < block.getNumChannels(); ++ch)
                    for (int i = 0; i < block.getNumSamples(); ++i)
                        block.setSample (ch, i, 2.0f * random.nextFloat() - 1.0f);
            juce::MidiBuffer midi;

            const long calls = heapCallsDuring ([&]
            {
                for (int round = 0; round < 8; ++round)
                    for (auto& block : blocks)
                    {
                        processor.processBlockBypassed (block, midi);
                        // On odd rounds each block is also processed normally, so the count covers
                        // the switches from bypassed to active and back.
                        if (round % 2 == 1)
                            processor.processBlock (block, midi);
                    }
            });

            EXPECT_EQ (calls, 0);
        }
}
