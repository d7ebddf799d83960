#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <memory>
#include <thread>

#include "../common/PlayingHead.h"
#include "../common/WindowManagerAtoms.h"
#include "plugin/Corvelle.h"

// The step of JUCE's own message loop. JUCE 7.0.5 offers runDispatchLoopUntil only where modal
// loops are allowed, and the plug-in's code, which this test links, does not allow them.
namespace juce
{
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
}

namespace
{
/** Runs the message loop for a while, as a host's event loop runs while a window is open:
    the editor's timer ticks, its window repaints and the parameter tree syncs. */
void turnMessageLoop (double milliseconds)
{
    const auto end = juce::Time::getMillisecondCounterHiRes() + milliseconds;

    while (juce::Time::getMillisecondCounterHiRes() < end)
        if (! juce::dispatchNextMessageOnSystemQueue (true))
            juce::Thread::sleep (1);
}

/** The host's audio thread: blocks of a loud, moving signal, and automation of every parameter
    in turn, delivered the way a VST3 host delivers it (value set, listeners told, on this thread). */
class AudioThread
{
public:
    explicit AudioThread (Corvelle& processor) : thread ([this, &processor] { run (processor); }) {}

    ~AudioThread()
    {
        running = false;
        thread.join();
    }

    int blocksProcessed() const { return blocks; }
    bool outputStayedFinite() const { return finite; }

private:
    void run (Corvelle& processor)
    {
        juce::AudioBuffer<float> buffer (2, 256);
        juce::MidiBuffer midi;
        const auto& parameters = processor.getParameters();
        double phase = 0.0;

        for (int block = 0; running; ++block)
        {
            for (int i = 0; i < buffer.getNumSamples(); ++i, phase += 0.031)
                for (int channel = 0; channel < 2; ++channel)
                    buffer.setSample (channel, i, 1.4f * (float) std::sin (phase * (1 + channel)));

            auto* parameter = parameters[block % parameters.size()];
            const float value = (float) (block % 7) / 6.0f;
            parameter->setValue (value);
            parameter->sendValueChangedMessageToListeners (value);

            processor.processBlock (buffer, midi);

            for (int channel = 0; channel < 2; ++channel)
                for (int i = 0; i < buffer.getNumSamples(); ++i)
                    if (! std::isfinite (buffer.getSample (channel, i)))
                        finite = false;
            ++blocks;
        }
    }

    std::atomic<bool> running { true };
    std::atomic<int> blocks { 0 };
    std::atomic<bool> finite { true };
    std::thread thread;
};

/** The message thread's side of the shared figures, read the way the editor's timer reads them:
    the counter with acquire ordering, then the figures, the clip flag by exchange. */
void readFiguresAsTheEditorDoes (Corvelle& processor)
{
    auto& motion = processor.motion;
    motion.active.store (true, std::memory_order_relaxed);

    float sum = (float) motion.sequence.load (std::memory_order_acquire);
    for (const auto* figure : { &motion.level, &motion.high, &motion.tempo, &motion.beatPhase, &motion.low, &motion.mid })
        sum += figure->load (std::memory_order_relaxed);
    for (const auto& sample : motion.scope)
        sum += sample.load (std::memory_order_relaxed);
    sum += (float) motion.scopeWrite.load (std::memory_order_relaxed);
    sum += motion.clip.exchange (false) ? 1.0f : 0.0f;
    sum += processor.limiterReduction.load (std::memory_order_relaxed);

    EXPECT_TRUE (std::isfinite (sum));
}
} // namespace

class EditorWhileAudioRuns : public ::testing::TestWithParam<int>
{
};

// The editor and the audio thread share the motion record, the gain-reduction figure and the
// parameters. A window that opens, animates, is painted, is used and closes again and again while
// blocks run must neither race nor touch freed memory (the checked builds run this test).
TEST_P (EditorWhileAudioRuns, WindowOpensAnimatesPaintsAndClosesAgainAndAgain)
{
    createWindowManagerAtoms();  // before JUCE's window system starts: it reads them once
    const juce::ScopedJuceInitialiser_GUI juce;
    const int editionIndex = GetParam();

    Corvelle processor (editionIndex);
    PlayingHead head;
    processor.setPlayHead (&head);
    processor.prepareToPlay (48000.0, 256);

    {
        AudioThread audio (processor);

        for (int round = 0; round < 3; ++round)
        {
            SCOPED_TRACE (round);
            const int blocksBefore = audio.blocksProcessed();
            const auto sequenceBefore = processor.motion.sequence.load();

            std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());
            ASSERT_NE (editor, nullptr);
            editor->setVisible (true);
            editor->addToDesktop (0);

            for (int tick = 0; tick < 6; ++tick)
            {
                readFiguresAsTheEditorDoes (processor);
                turnMessageLoop (25.0);
            }

            // The user turns every control once, as the editor's attachments would.
            for (auto* parameter : processor.getParameters())
            {
                parameter->beginChangeGesture();
                parameter->setValueNotifyingHost (1.0f - parameter->getValue());
                parameter->endChangeGesture();
            }

            // The host saves and restores the session while the window is open.
            juce::MemoryBlock state;
            processor.getStateInformation (state);
            processor.setStateInformation (state.getData(), (int) state.getSize());

            const auto snapshot = editor->createComponentSnapshot (editor->getLocalBounds());
            EXPECT_TRUE (snapshot.isValid());
            turnMessageLoop (25.0);

            editor.reset();
            processor.motion.active = false;  // the closed window no longer asks for figures
            turnMessageLoop (10.0);

            // Audio really ran while this window was open.
            EXPECT_GT (audio.blocksProcessed(), blocksBefore);
            EXPECT_NE (processor.motion.sequence.load(), sequenceBefore);
        }

        EXPECT_TRUE (audio.outputStayedFinite());
    }

    processor.releaseResources();
}

INSTANTIATE_TEST_SUITE_P (EveryEdition, EditorWhileAudioRuns, ::testing::Values (-1, 0, 1, 2, 3, 4),
                          [] (const auto& testInfo) { return testInfo.param < 0 ? std::string ("FullChain")
                                                                        : std::string ("Section") + std::to_string (testInfo.param); });
