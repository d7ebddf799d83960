#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "ImagePixels.h"
#include "MusicLikeMotion.h"
#include "ShownEditor.h"
#include "WindowCase.h"
#include "plugin/TavrinSections.h"

// Holds the editor's drawing to pictures of it kept in tests/editor/references: each edition's
// whole window at two sizes, at a handful of fixed moments of its animation, must come out as it
// did when the pictures were taken. Drawing may get cheaper, not different.
//
// With TAVRIN_WRITE_REFERENCES set in its environment, the test writes the pictures instead of
// comparing them.

namespace
{
using A = TavrinEditorTestAccess;
using Rect = juce::Rectangle<int>;

constexpr int fullChain = -1;
constexpr int duzedoz = 4;

// Under these figures the drawing has changed; above them differences are of rounding and resampling.
constexpr double windowFloorDb = 40.0;
constexpr double regionFloorDb = 34.0;

/** The card clock p of the way through the flip from the face to the back... */
constexpr float flipToBack (float p) { return 20.0f + 0.64f * p; }
/** ...and through the flip from the back to the face. */
constexpr float flipToFace (float p) { return 24.14f + 0.64f * p; }

/** One frozen instant: every animated figure that painting reads. */
struct Moment
{
    const char* name;
    float cardClock;
    float sunFrame, sunTurn, spotPhase, sheenDrive;
    float reelAngle;
    float glow, beatGlow, transient;
    float bodyPulse;
    float densitySpin, densityFlash;
    float meterLevel, clipGlow;
    float brandFlash, brandFlicker;
    float scopeShift;      // seconds into the scope's signal where the history starts
    int halfOffSection;    // section row whose switch is half way off; -1: none
};

// Every moment sets every figure, so each is the same whatever ran before it. The columns follow
// Moment: the card clock; the sun's frame, turn, spots and drive; the reels' angle; the glow, beat
// glow and transient; the body's pulse; the sphere's spin and flash; the meter; the clip LED; the
// brand plate's flash and flicker; the scope's start; the section half off. The meter's top LED is
// red from a level of 13/28; the sun's frames 0 to 3 rise on top past frame 28.
const std::vector<Moment> fullMoments = {
//    name          card clock         frame  turn  spots drive reel  glow  beat  trans body  spin  flash meter  clip  flash flick scope  off
    { "face",       5.0f,              3.3f,  0.4f, 0.2f, 0.6f, 0.5f, 0.8f, 0.7f, 0.3f, 0.9f, 0.3f, 0.6f, 0.25f, 1.0f, 0.8f, 0.0f, 0.00f, -1 },
    { "toback-0.3", flipToBack (0.3f), 17.6f, 2.1f, 1.3f, 0.9f, 2.4f, 0.6f, 0.4f, 0.1f, 0.4f, 2.2f, 0.2f, 0.6f,  0.0f, 0.3f, 1.0f, 0.13f, 3 },
    { "toback-0.6", flipToBack (0.6f), 29.5f, 4.0f, 3.0f, 0.2f, 4.4f, 0.9f, 0.9f, 0.6f, 0.6f, 4.1f, 0.9f, 0.45f, 0.5f, 0.0f, 0.5f, 0.27f, -1 },
    { "back",       22.0f,             10.8f, 5.5f, 5.6f, 0.5f, 1.2f, 0.5f, 0.2f, 0.0f, 0.2f, 5.6f, 0.0f, 0.6f,  0.0f, 1.0f, 0.3f, 0.41f, 0 },
    { "toface-0.3", flipToFace (0.3f), 24.2f, 1.0f, 0.7f, 1.0f, 3.3f, 0.7f, 0.6f, 0.9f, 1.0f, 1.0f, 0.4f, 0.1f,  0.8f, 0.6f, 0.0f, 0.55f, 4 },
    { "toface-0.6", flipToFace (0.6f), 31.0f, 3.2f, 4.6f, 0.0f, 5.9f, 0.4f, 0.8f, 0.2f, 0.7f, 3.3f, 1.0f, 0.35f, 0.2f, 0.5f, 0.8f, 0.79f, 2 },
};

// The Duzedoz edition shows only its sphere, turned by the spin and widened by the flash.
const std::vector<Moment> duzedozMoments = {
//    name         card  frame turn  spots drive reel  glow  beat  trans body  spin  flash  meter clip  flash flick scope off
    { "still",     0.0f, 0.0f,  0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.4f, 0.0f,  0.0f, 0.0f, 0.0f, 0.0f, 0.0f, -1 },
    { "turning",   0.0f, 0.0f,  0.0f, 0.0f, 0.0f, 0.0f, 0.6f, 0.5f, 0.2f, 0.0f, 1.9f, 0.5f,  0.0f, 0.0f, 0.0f, 0.0f, 0.0f, -1 },
    { "flashing",  0.0f, 0.0f,  0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.9f, 0.7f, 0.0f, 3.7f, 0.95f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, -1 },
    { "half-off",  0.0f, 0.0f,  0.0f, 0.0f, 0.0f, 0.0f, 0.5f, 0.3f, 0.0f, 0.0f, 5.2f, 0.3f,  0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 4 },
};

/** A kick-driven bass under a tone, as the scope would hold it, from a point of the signal on. */
void fillScope (std::array<float, TavrinMotion::scopeSize>& history, float shift)
{
    const auto twoPi = juce::MathConstants<double>::twoPi;
    for (size_t i = 0; i < history.size(); ++i)
    {
        const auto t = (double) shift + (double) i / 10000.0;
        const auto kick = std::exp (-6.0 * std::fmod (2.0 * t, 1.0));
        history[i] = (float) (0.55 * kick * std::sin (twoPi * 55.0 * t) + 0.12 * std::sin (twoPi * 440.0 * t));
    }
}

void freeze (TavrinEditor& editor, const Moment& m)
{
    A::cardClock (editor) = m.cardClock;
    A::sunFrame (editor) = m.sunFrame;
    A::sunTurn (editor) = m.sunTurn;
    A::spotPhase (editor) = m.spotPhase;
    A::sheenDrive (editor) = m.sheenDrive;
    A::reelAngle (editor) = m.reelAngle;
    A::glow (editor) = m.glow;
    A::beatGlow (editor) = m.beatGlow;
    A::transient (editor) = m.transient;
    A::bodyPulse (editor) = m.bodyPulse;
    A::densitySpin (editor) = m.densitySpin;
    A::densityFlash (editor) = m.densityFlash;
    A::meterLevel (editor) = m.meterLevel;
    A::clipGlow (editor) = m.clipGlow;
    A::brandFlash (editor) = m.brandFlash;
    A::brandFlicker (editor) = m.brandFlicker;
    fillScope (A::scopeHistory (editor), m.scopeShift);

    for (int k = 0; k < 5; ++k)
        A::dials (editor)[(size_t) k + 2].enabledAmount = k == m.halfOffSection ? 0.5f : 1.0f;
}

/** An edition's editor at a size, showing in a window, every section on at its own amount and the
    limiter on, after a second and a half of a song: the smoothed controls have come to rest. */
struct PlayingWindow
{
    explicit PlayingWindow (const WindowCase& w) : shown (w.edition)
    {
        shown.editor().setSize (w.width, w.height);
        shown.window.setSize (w.width, w.height);

        // A single edition's processor has its own section's parameters only.
        const float amounts[5] = { 0.72f, 0.78f, 0.75f, 0.7f, 0.8f };
        for (size_t k = 0; k < 5; ++k)
            if (w.edition < 0 || (size_t) w.edition == k)
                shown.rig.set (tavrinSections[k].amountId, amounts[k]);
        if (w.edition < 0)
            shown.rig.set ("limiter_enabled", 1.0f);

        // The flicker is set by each moment, never by the clock.
        A::flickerRandom (shown.editor()).setSeed (1);
        A::flickerNext (shown.editor()) = shown.now + 1.0e9;

        MusicLikeMotion music (shown.motion(), shown.rig.processor.limiterReduction);
        for (int i = 0; i < 90; ++i)
        {
            music.publishFrame();
            shown.tick();
        }
    }

    juce::Image picture (const Moment& m)
    {
        freeze (shown.editor(), m);
        // The window is opaque: its alpha channel would only weigh on the stored pictures.
        return shown.editor().createComponentSnapshot (shown.editor().getLocalBounds())
                   .convertedToFormat (juce::Image::RGB);
    }

    /** The areas held to the tighter local floor: the scenes, and in the full edition the card,
        the meter, the brand plate and the dials. */
    std::vector<std::pair<std::string, Rect>> regions()
    {
        auto& editor = shown.editor();
        std::vector<std::pair<std::string, Rect>> list;
        const auto add = [&list] (std::string name, Rect r)
        {
            if (! r.isEmpty())
                list.emplace_back (std::move (name), r);
        };

        for (size_t k = 0; k < 5; ++k)
            add (std::string ("scene ") + TavrinEditor::labels[k + 2], A::sceneBounds (editor)[k]);

        if (A::editionIndex (editor) < 0)
        {
            add ("card", editor.at (TavrinEditor::cardAreaRect));
            add ("meter", A::meterBounds (editor));
            add ("brand plate", editor.at (TavrinEditor::brandPlateRect));
        }

        for (size_t i = 0; i < 7; ++i)
            if (A::dials (editor)[i].isVisible())
                add (std::string ("dial ") + TavrinEditor::labels[i], A::dials (editor)[i].getBounds());

        return list;
    }

    ShownEditor shown;
};

juce::File referenceFolder()
{
    return juce::File (TAVRIN_PICTURE_REFERENCES);
}

bool writingReferences()
{
    return std::getenv ("TAVRIN_WRITE_REFERENCES") != nullptr;
}

bool writePng (const juce::Image& image, const juce::File& file)
{
    file.deleteFile();
    juce::FileOutputStream stream (file);
    return stream.openedOk() && juce::PNGImageFormat().writeImageToStream (image, stream);
}

/** Black where the pictures agree; each channel's difference eight times brighter elsewhere. */
juce::Image differenceImage (const juce::Image& a, const juce::Image& b)
{
    juce::Image difference (juce::Image::RGB, a.getWidth(), a.getHeight(), false);
    const auto channel = [] (juce::uint8 x, juce::uint8 y)
    {
        return (juce::uint8) std::min (255, 8 * std::abs ((int) x - (int) y));
    };

    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
        {
            const auto ca = a.getPixelAt (x, y);
            const auto cb = b.getPixelAt (x, y);
            difference.setPixelAt (x, y, juce::Colour (channel (ca.getRed(), cb.getRed()),
                                                       channel (ca.getGreen(), cb.getGreen()),
                                                       channel (ca.getBlue(), cb.getBlue())));
        }

    return difference;
}

std::string decibels (double db)
{
    return std::isinf (db) ? std::string ("inf") : juce::String (db, 1).toStdString();
}

class PictureReference : public ::testing::TestWithParam<WindowCase>
{
};

TEST_P (PictureReference, EveryMomentLooksAsItsReference)
{
    const auto& w = GetParam();
    PlayingWindow playing (w);
    const auto regions = playing.regions();

    for (const auto& moment : w.edition < 0 ? fullMoments : duzedozMoments)
    {
        const auto stem = juce::String (w.name) + "-" + juce::String (w.width) + "x" + juce::String (w.height)
                          + "-" + moment.name;
        SCOPED_TRACE (stem.toStdString());

        const auto rendered = playing.picture (moment);
        const auto referenceFile = referenceFolder().getChildFile (stem + ".png");

        if (writingReferences())
        {
            referenceFolder().createDirectory();
            EXPECT_TRUE (writePng (rendered, referenceFile)) << referenceFile.getFullPathName();
            std::printf ("wrote %s\n", referenceFile.getFullPathName().toRawUTF8());
            continue;
        }

        const auto reference = juce::ImageFileFormat::loadFrom (referenceFile);
        ASSERT_TRUE (reference.isValid()) << "no reference " << referenceFile.getFullPathName()
                                          << " (TAVRIN_WRITE_REFERENCES=1 writes them)";
        ASSERT_EQ (reference.getBounds(), rendered.getBounds());

        const auto whole = psnr (rendered, reference);
        bool matches = whole >= windowFloorDb;

        auto worst = std::make_pair (std::string ("all"), std::numeric_limits<double>::infinity());
        std::string failures;
        for (const auto& [name, area] : regions)
        {
            const auto db = psnr (rendered, reference, area);
            if (db < worst.second)
                worst = { name, db };
            if (db < regionFloorDb)
            {
                matches = false;
                failures += "  " + name + " " + decibels (db) + " dB\n";
            }
        }

        std::printf ("%s: window %s dB; lowest region: %s dB (%s)\n", stem.toRawUTF8(), decibels (whole).c_str(),
                     decibels (worst.second).c_str(), worst.first.c_str());

        if (! matches)
        {
            const auto folder = juce::File::getCurrentWorkingDirectory().getChildFile ("picture-differences");
            folder.createDirectory();
            writePng (rendered, folder.getChildFile (stem + "-rendered.png"));
            writePng (differenceImage (rendered, reference), folder.getChildFile (stem + "-difference.png"));

            ADD_FAILURE() << "window " << decibels (whole) << " dB (floor " << windowFloorDb << "), regions under "
                          << regionFloorDb << " dB:\n" << failures
                          << "rendered picture and difference in " << folder.getFullPathName();
        }
    }
}

INSTANTIATE_TEST_SUITE_P (Editions, PictureReference,
                          ::testing::Values (WindowCase { fullChain, "full", 1200, 400 },
                                             WindowCase { fullChain, "full", 1800, 600 },
                                             WindowCase { duzedoz, "duzedoz", 330, 440 },
                                             WindowCase { duzedoz, "duzedoz", 600, 800 }),
                          windowCaseName);
} // namespace
