// Renders the editor of each edition to PNG files at chosen moments of its animation, the way a
// user sees it in a host: the editor is open on the desktop with its own 60 Hz timer, and a real
// processor is fed a music-like signal in real time with a playing transport, so the lights,
// scenes, meter and card are mid-motion when the pictures are taken.
//
// Usage: tavrin_render <output folder> [seconds ...]
// Without moments, each edition is drawn 2.5 s after it opened. Run it under a display
// (xvfb-run on a machine without one).

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>

#include "editor/TavrinEditor.h"
#include "plugin/Corvelle.h"
#include "tests/common/MusicFeeder.h"
#include "tests/common/WindowManagerAtoms.h"

namespace
{
constexpr int blockSize = 480;  // 10 ms

void setParameter (Corvelle& processor, const char* id, float value)
{
    if (auto* parameter = processor.parameters.getParameter (id))
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
}

/** One edition's editor, open on the desktop over a playing processor, photographed at the
    chosen moments; calls back after the last one. */
class Session : private juce::Timer
{
public:
    Session (int edition, const juce::String& editionName, const juce::File& outputFolder, juce::Array<double> times,
             std::function<void()> whenDone)
        : processor (edition), name (editionName), folder (outputFolder), moments (std::move (times)),
          onDone (std::move (whenDone))
    {
        for (const auto& section : tavrinSections)
            setParameter (processor, section.amountId, 0.72f);
        setParameter (processor, "limiter_enabled", 1.0f);
        setParameter (processor, "limiter_threshold", -9.0f);
        setParameter (processor, "in", 3.0f);

        processor.setPlayConfigDetails (2, 2, musicLoop::sampleRate, blockSize);
        processor.prepareToPlay (musicLoop::sampleRate, blockSize);

        editor.reset (processor.createEditorIfNeeded());
        editor->addToDesktop (0);
        editor->setVisible (true);

        feeder = std::make_unique<MusicFeeder> (processor, blockSize);

        opened = juce::Time::getMillisecondCounterHiRes();
        startTimer (5);
    }

    ~Session() override
    {
        stopTimer();
        feeder.reset();
        editor.reset();
        processor.releaseResources();
    }

    bool allWritten = true;

private:
    void timerCallback() override
    {
        if (next >= moments.size())
            return;

        if (juce::Time::getMillisecondCounterHiRes() < opened + moments[next] * 1000.0)
            return;

        const auto picture = editor->createComponentSnapshot (editor->getLocalBounds());
        const auto file = folder.getChildFile (name + "-" + juce::String (moments[next], 1) + "s.png");
        file.deleteFile();
        juce::FileOutputStream stream (file);
        allWritten = allWritten && stream.openedOk() && juce::PNGImageFormat().writeImageToStream (picture, stream);
        std::printf ("%s\n", file.getFullPathName().toRawUTF8());

        if (++next == moments.size())
            juce::MessageManager::callAsync (onDone);
    }

    Corvelle processor;
    juce::String name;
    juce::File folder;
    juce::Array<double> moments;
    std::function<void()> onDone;
    std::unique_ptr<juce::AudioProcessorEditor> editor;
    std::unique_ptr<MusicFeeder> feeder;
    double opened = 0.0;
    int next = 0;
};

struct Edition
{
    int index;
    const char* name;
};

/** Photographs the editions one after the other, then stops the message loop. */
class Renderer
{
public:
    Renderer (std::vector<Edition> toRender, juce::File outputFolder, juce::Array<double> times)
        : editions (std::move (toRender)), folder (std::move (outputFolder)), moments (std::move (times))
    {
        startNext();
    }

    bool allWritten = true;

private:
    void startNext()
    {
        if (session != nullptr)
            allWritten = allWritten && session->allWritten;
        session.reset();

        if (next == editions.size())
        {
            juce::MessageManager::getInstance()->stopDispatchLoop();
            return;
        }

        const auto& edition = editions[next++];
        session = std::make_unique<Session> (edition.index, edition.name, folder, moments, [this] { startNext(); });
    }

    std::vector<Edition> editions;
    juce::File folder;
    juce::Array<double> moments;
    std::unique_ptr<Session> session;
    size_t next = 0;
};
} // namespace

int main (int argc, char* argv[])
{
    if (argc < 2)
    {
        std::fprintf (stderr, "usage: %s <output folder> [seconds ...]\n", argv[0]);
        return 2;
    }

    createWindowManagerAtoms();
    const juce::ScopedJuceInitialiser_GUI juce;

    const juce::File folder (juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]));
    folder.createDirectory();

    juce::Array<double> moments;
    for (int i = 2; i < argc; ++i)
        moments.add (juce::String (argv[i]).getDoubleValue());
    if (moments.isEmpty())
        moments.add (2.5);

    Renderer renderer ({ { -1, "full" }, { 4, "duzedoz" } }, folder, moments);
    juce::MessageManager::getInstance()->runDispatchLoop();
    return renderer.allWritten ? 0 : 1;
}
