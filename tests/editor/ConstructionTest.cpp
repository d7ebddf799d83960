/*
 * Tests what a TavrinEditor builds when it opens and what it undoes when it closes, for the full
 * edition (-1) and for each single edition 0 to 4. Each test builds an EditorOnProcessor fixture
 * and reads the editor's private members through TavrinEditorTestAccess. It then checks images,
 * controls, window limits and timer state against expected values. The helpers decode bundled
 * artwork, map design rectangles onto the sprite sheet and list every image member by name. The
 * last tests watch controls being deleted, and run the processor on a separate audio thread, to
 * check that closing clears motion.active before any control goes and that no whole block
 * publishes afterwards.
 */
#include "EditorTestSupport.h"
#include "ImagePixels.h"

#include <BinaryData.h>

#include "plugin/TavrinSections.h"

#include <atomic>
#include <cmath>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace
{
using Access = TavrinEditorTestAccess;

// The edition number the editor and mapDesignRect treat as the whole multi-section window; 0 to 4
// pick one section.
constexpr int fullEdition = -1;

juce::Image decoded (const char* name)
{
    // getNamedResource writes the resource's byte count here, and getFromMemory then decodes that
    // many bytes through the shared image cache.
    int size = 0;
    const auto* data = BinaryData::getNamedResource (name, size);
    return juce::ImageCache::getFromMemory (data, size);
}

// A crop shares its sheet's pixels: the same first pixel in memory and the area's size.
bool isViewOf (const juce::Image& view, const juce::Image& sheet, juce::Rectangle<int> area)
{
    // Checking the size first also rejects an invalid image, so the pixel comparison below only
    // runs on a candidate of the right shape.
    if (! view.isValid() || view.getBounds() != area.withZeroOrigin())
        return false;

    const juce::Image::BitmapData viewPixels (view, juce::Image::BitmapData::readOnly);
    // This BitmapData covers only the sub-area, so its data pointer is the sheet's pixel at the
    // area's top-left. A view cut with getClippedImage shares that address, while a copy has its
    // own memory and fails.
    const juce::Image::BitmapData sheetPixels (sheet, area.getX(), area.getY(), area.getWidth(), area.getHeight());
    return viewPixels.data == sheetPixels.data;
}

// The sprite sheet's pixel rectangle of a design rectangle (the canvas crop rule at 2172 x 724).
juce::Rectangle<int> spriteArea (juce::Rectangle<int> design)
{
    // The sheet is decoded again on each call, so the mapping always uses the sheet's real pixel
    // size rather than a fixed one.
    const auto sheet = decoded ("PellmoorSprites_png");
    return TavrinEditor::mapDesignRect (design, fullEdition, sheet.getWidth(), sheet.getHeight());
}

// One entry per image, so a group name can cover several frames of an array.
struct NamedImage
{
    std::string group;
    juce::Image image;
};

// Every image the editor holds, under the name of its member (array elements share the name).
std::vector<NamedImage> imagesOf (TavrinEditor& e)
{
    std::vector<NamedImage> images {
        { "backdrop", Access::backdrop (e) },
        { "scaledBackdrop", Access::scaledBackdrop (e) },
        { "sprites", Access::sprites (e) },
        { "panelCrop", Access::panelCrop (e) },
        { "roundLedOn", Access::roundLedOn (e) },
        { "roundLedOff", Access::roundLedOff (e) },
        { "sunspot", Access::sunspot (e) },
        { "roundLedRed", Access::roundLedRed (e) },
        { "barLedRed", Access::barLedRed (e) },
        { "barLedRedScaled", Access::barLedRedScaled (e) },
        { "cardFace", Access::cardFace (e) },
        { "cardBack", Access::cardBack (e) },
        { "barLedOff", Access::barLedOff (e) },
        { "barLedOn", Access::barLedOn (e) },
        { "barLedOffScaled", Access::barLedOffScaled (e) },
        { "barLedOnScaled", Access::barLedOnScaled (e) },
        { "reelA", Access::reelA (e) },
        { "reelB", Access::reelB (e) },
        { "faderCap", Access::metalLook (e).faderCap },
    };

    // Each frame gets its own entry under the shared name, so every frame is checked on its own
    // against the same expectation.
    for (const auto& frame : Access::solarFrames (e))
        images.push_back ({ "solarFrames", frame });

    for (const auto& frame : Access::paleFrames (e))
        images.push_back ({ "paleFrames", frame });

    // Five scene sprites, one per section, get numbered names so that an edition can expect
    // exactly its own index.
    for (size_t k = 0; k < 5; ++k)
        images.push_back ({ "sceneSprites" + std::to_string (k), Access::sceneSprites (e)[k] });

    return images;
}

// The full edition holds every image member except panelCrop, which the tests below only check in
// single editions.
const std::set<std::string> fullEditionImages {
    "backdrop", "scaledBackdrop", "sprites", "roundLedOn", "roundLedOff", "sunspot", "roundLedRed",
    "barLedRed", "barLedRedScaled", "cardFace", "cardBack", "barLedOff", "barLedOn", "barLedOffScaled",
    "barLedOnScaled", "reelA", "reelB", "faderCap", "solarFrames", "paleFrames",
    "sceneSprites0", "sceneSprites1", "sceneSprites2", "sceneSprites3", "sceneSprites4",
};

// The single editions keep only their panel, their scene's sprite and what their scene draws.
std::set<std::string> singleEditionImages (int k)
{
    // For example, k = 3 expects only panelCrop and sceneSprites3, so every other image must be
    // invalid in that edition.
    std::set<std::string> names { "panelCrop", "sceneSprites" + std::to_string (k) };

    if (k == 2)
        names.insert ({ "solarFrames", "paleFrames", "sunspot" });

    if (k == 1)
        names.insert ({ "reelA", "reelB", "roundLedOn", "roundLedOff" });

    return names;
}

// Opens a new editor on the fixture's processor, as the host does after the parameters are set.
void reopen (EditorOnProcessor& f, int edition)
{
    // The old editor is destroyed before the new one is built, so the two never exist on the
    // processor at the same time.
    f.editor.reset();
    f.editor = std::make_unique<TavrinEditor> (f.processor, f.processor.parameters, f.processor.limiterReduction,
                                               f.processor.motion, edition);
}

const char* amountIdOf (size_t dial)
{
    // Dials 0 and 1 are the input and output gains; dials 2 to 6 map to sections 0 to 4, so dial 4
    // takes tavrinSections[2].amountId.
    if (dial < 2)
        return dial == 0 ? "in" : "out";

    return tavrinSections[dial - 2].amountId;
}
} // namespace

TEST (Construction, LoadsOnlyTheArtworkOfItsEdition)
{
    // Covers the full edition and all five single editions, from -1 up to 4.
    for (int edition = -1; edition < 5; ++edition)
    {
        SCOPED_TRACE ("edition " + std::to_string (edition));
        EditorOnProcessor f (edition);
        const auto expected = edition < 0 ? fullEditionImages : singleEditionImages (edition);

        for (const auto& [group, image] : imagesOf (*f.editor))
        {
            SCOPED_TRACE (group);
            // An image must be valid exactly when its name is expected, so an edition fails both
            // by missing an image and by holding one it should not.
            EXPECT_EQ (image.isValid(), expected.count (group) == 1);
        }
    }
}

TEST (Construction, FullEditionCutsAndPreparesEachImageFromItsOwnSource)
{
    EditorOnProcessor f (fullEdition);
    auto& e = *f.editor;
    const auto& sprites = Access::sprites (e);

    // The LED sheet is four 192-pixel squares: round LEDs on the top row and bar LEDs on the
    // bottom row, with off on the left and on on the right.
    const auto leds = decoded ("TavrinLed_png");
    const struct { const char* what; const juce::Image& image; juce::Image expected; } prepared[] = {
        { "roundLedOn", Access::roundLedOn (e), leds.getClippedImage ({ 192, 0, 192, 192 }) },
        { "roundLedOff", Access::roundLedOff (e), leds.getClippedImage ({ 0, 0, 192, 192 }) },
        { "barLedOff", Access::barLedOff (e), leds.getClippedImage ({ 0, 192, 192, 192 }) },
        { "barLedOn", Access::barLedOn (e), leds.getClippedImage ({ 192, 192, 192, 192 }) },
        { "roundLedRed", Access::roundLedRed (e), TavrinEditor::makeRedLed (leds.getClippedImage ({ 192, 0, 192, 192 })) },
        { "barLedRed", Access::barLedRed (e), TavrinEditor::makeRedLed (leds.getClippedImage ({ 192, 192, 192, 192 })) },
        { "cardFace", Access::cardFace (e),
          TavrinEditor::warmCardPaper (TavrinEditor::trimTransparentBorder (decoded ("TavrinPokerCard_png"))) },
        { "cardBack", Access::cardBack (e), TavrinEditor::makeCardBack() },
        { "backdrop", Access::backdrop (e), TavrinEditor::eraseBakedTitles (decoded ("PellmoorBackdrop_png"), fullEdition) },
    };

    for (const auto& c : prepared)
    {
        SCOPED_TRACE (c.what);
        EXPECT_TRUE (c.image.isValid());
        // These images are prepared, not cut, so they are compared by pixel content rather than by
        // shared memory.
        EXPECT_TRUE (samePixels (c.image, c.expected));
    }

    // These are cut straight from the sprite sheet and must be views into its memory, not copies.
    const struct { const char* what; const juce::Image& image; juce::Rectangle<int> design; } crops[] = {
        { "faderCap", Access::metalLook (e).faderCap, TavrinEditor::faderCapCrop },
        { "reelA", Access::reelA (e), TavrinEditor::reelACrop },
        { "reelB", Access::reelB (e), TavrinEditor::reelBCrop },
        { "Body scene", Access::sceneSprites (e)[0], TavrinEditor::sceneRects[0] },
        { "Tape scene", Access::sceneSprites (e)[1], TavrinEditor::sceneRects[1] },
        { "Sheen scene", Access::sceneSprites (e)[2], TavrinEditor::sceneRects[2] },
        { "Attack scene", Access::sceneSprites (e)[3], TavrinEditor::sceneRects[3] },
        { "Duzedoz scene", Access::sceneSprites (e)[4], TavrinEditor::sceneRects[4] },
    };

    for (const auto& c : crops)
    {
        SCOPED_TRACE (c.what);
        // spriteArea maps each design rectangle at the sheet's own resolution, which is the same
        // rule the editor uses to cut it.
        EXPECT_TRUE (isViewOf (c.image, sprites, spriteArea (c.design)));
    }
}

// The panel must equal the matching region of the backdrop after its baked titles are erased, and
// its storage must be its own.
TEST (Construction, SingleEditionKeepsItsOwnCopyOfItsPanelCoveredOutward)
{
    // The panel is the smallest pixel rectangle of the 2172 x 724 backdrop that covers the design
    // panel: edges floored on the left and top, ceiled on the right and bottom.
    const struct { int edition; juce::Rectangle<int> pixels; } cases[] = {
        { 0, { 387, 206, 630 - 387, 593 - 206 } },
        { 1, { 641, 206, 935 - 641, 593 - 206 } },
        { 2, { 947, 206, 1193 - 947, 593 - 206 } },
        { 3, { 1203, 206, 1464 - 1203, 593 - 206 } },
        { 4, { 1474, 206, 1734 - 1474, 593 - 206 } },
    };

    const juce::ScopedJuceInitialiser_GUI gui;  // the image cache runs a timer
    const auto backdrop = decoded ("PellmoorBackdrop_png");

    for (const auto& c : cases)
    {
        SCOPED_TRACE ("edition " + std::to_string (c.edition));
        EditorOnProcessor f (c.edition);
        const auto& panel = Access::panelCrop (*f.editor);

        // The titles are erased for this edition before the crop is cut, so the panel's pixels
        // include the erasure.
        const auto erased = TavrinEditor::eraseBakedTitles (backdrop, c.edition);
        EXPECT_TRUE (samePixels (panel, erased.getClippedImage (c.pixels)));

        // Its own pixels, not a view that would keep the whole backdrop alive.
        const juce::Image::BitmapData pixels (panel, juce::Image::BitmapData::readOnly);
        // A fresh image has rows as wide as the panel, rounded up to 4 bytes: at 3 bytes per pixel
        // the 243-pixel panel of edition 0 gives 732. A view would carry the backdrop's 2172-pixel
        // row stride instead.
        EXPECT_EQ (pixels.lineStride, ((panel.getWidth() * pixels.pixelStride) + 3) & ~3);

        const auto k = static_cast<size_t> (c.edition);
        // The single edition's scene is compared by pixels only, so a copy is allowed here as well
        // as a view.
        EXPECT_TRUE (samePixels (Access::sceneSprites (*f.editor)[k],
                                 decoded ("PellmoorSprites_png").getClippedImage (spriteArea (TavrinEditor::sceneRects[k]))));
    }
}

TEST (Construction, ShowsAndBindsOnlyTheControlsOfItsEdition)
{
    for (int edition = -1; edition < 5; ++edition)
    {
        SCOPED_TRACE ("edition " + std::to_string (edition));
        EditorOnProcessor f (edition);
        auto& e = *f.editor;
        auto* const look = &Access::metalLook (e);

        for (size_t i = 0; i < 7; ++i)
        {
            SCOPED_TRACE ("dial " + std::to_string (i));
            // A single edition shows only the dial of its own section; edition 1, for example,
            // shows dial 3 alone.
            const auto shown = edition < 0 || i == static_cast<size_t> (edition) + 2;
            auto& dial = Access::dials (e)[i];

            EXPECT_EQ (dial.getParentComponent() == &e, shown);
            EXPECT_EQ (dial.isVisible(), shown);
            // Dials that are not shown carry no parameter attachment, no parent and not the
            // editor's look.
            EXPECT_EQ (Access::dialAttachments (e)[i] != nullptr, shown);
            EXPECT_EQ (&dial.getLookAndFeel() == look, shown);

            if (i >= 2)
            {
                // Enable watchers exist only for the five section dials, so they are indexed from
                // dial 2.
                EXPECT_EQ (Access::enableWatchers (e)[i - 2] != nullptr, shown);
            }

            if (shown)
            {
                auto* amount = f.processor.parameters.getParameter (amountIdOf (i));
                // The value goes through the host-facing parameter, so it reaches the dial only if
                // the attachment works. Gains use -3.5 and amounts use 0.3, each read back within
                // 1e-5.
                amount->setValueNotifyingHost (amount->convertTo0to1 (i < 2 ? -3.5f : 0.3f));
                EXPECT_NEAR (dial.getValue(), i < 2 ? -3.5 : 0.3, 1.0e-5);
            }
        }

        const auto full = edition < 0;
        // The limiter controls exist only in the full edition; the switch never uses the metal
        // look, while the faders use it only when shown.
        const struct { const char* what; juce::Component& control; bool attached; bool hasLook; } limiter[] = {
            { "limiter switch", Access::limiterSwitch (e), Access::limiterAttachment (e) != nullptr, false },
            { "threshold fader", Access::thresholdFader (e), Access::thresholdAttachment (e) != nullptr, full },
            { "release fader", Access::releaseFader (e), Access::releaseAttachment (e) != nullptr, full },
        };

        for (const auto& c : limiter)
        {
            SCOPED_TRACE (c.what);
            EXPECT_EQ (c.control.getParentComponent() == &e, full);
            EXPECT_EQ (c.control.isVisible(), full);
            EXPECT_EQ (c.attached, full);
            EXPECT_EQ (&c.control.getLookAndFeel() == look, c.hasLook);
        }
    }
}

// Checks the fixed text, layout and colour setup that construction gives the limiter switch and
// both faders in the full edition.
TEST (Construction, LimiterControlsCarryTheirTextsAndColours)
{
    EditorOnProcessor f (fullEdition);
    auto& e = *f.editor;

    EXPECT_EQ (Access::limiterSwitch (e).getButtonText(), "Limiter");
    EXPECT_EQ (Access::limiterSwitch (e).getTooltip(), "Enable or bypass the Veldra limiter");

    const struct { const char* title; const char* tooltip; TavrinEditor::Fader& fader; } faders[] = {
        { "Threshold", "Threshold (dB)", Access::thresholdFader (e) },
        { "Release", "Release (original Veldra control)", Access::releaseFader (e) },
    };

    for (const auto& c : faders)
    {
        SCOPED_TRACE (c.title);
        EXPECT_EQ (c.fader.getTitle(), c.title);
        EXPECT_EQ (c.fader.getTooltip(), c.tooltip);
        EXPECT_EQ (c.fader.getSliderStyle(), juce::Slider::LinearVertical);
        EXPECT_EQ (c.fader.getTextBoxPosition(), juce::Slider::TextBoxBelow);
        EXPECT_TRUE (c.fader.isTextBoxEditable());
        EXPECT_EQ (c.fader.getTextBoxWidth(), 48);
        EXPECT_EQ (c.fader.getTextBoxHeight(), 17);
        EXPECT_EQ (c.fader.findColour (juce::Slider::textBoxTextColourId), juce::Colour (0xff342411));
        EXPECT_EQ (c.fader.findColour (juce::Slider::textBoxOutlineColourId), juce::Colours::transparentBlack);
        EXPECT_EQ (c.fader.findColour (juce::Slider::textBoxBackgroundColourId), juce::Colours::transparentBlack);
        EXPECT_EQ (c.fader.findColour (juce::Slider::trackColourId), juce::Colour (0xff8e572a));
    }
}

TEST (Construction, AnEditorThatSaysItIsOpaquePaintsEveryPixelOpaque)
{
    // The framework paints nothing behind an opaque component, so any pixel it leaves
    // transparent would show whatever an earlier frame left there. At its own size and at sizes a
    // host forces off its shape, above and below its limits.
    struct SizeCase
    {
        int edition;
        int width, height;
    };
    const SizeCase cases[] = {
        { fullEdition, 1200, 400 }, { fullEdition, 1500, 420 }, { fullEdition, 900, 700 }, { fullEdition, 2400, 800 },
        { 0, 330, 440 }, { 2, 500, 440 }, { 4, 330, 600 }, { 4, 200, 150 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE ("edition " + std::to_string (c.edition) + " at " + std::to_string (c.width) + " x " + std::to_string (c.height));
        EditorOnProcessor f (c.edition);
        auto& e = *f.editor;
        e.setSize (c.width, c.height);
        EXPECT_TRUE (e.isOpaque());

        // The image starts cleared to transparent, so a pixel that no paint call covers keeps an
        // alpha below 255.
        juce::Image image (juce::Image::ARGB, c.width, c.height, true);
        {
            juce::Graphics g (image);
            e.paintEntireComponent (g, true);
        }

        const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readOnly);
        int seeThrough = 0;
        // Every pixel is counted instead of stopping at the first one, so a failure reports how
        // large the uncovered area is.
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
                if (pixels.getPixelColour (x, y).getAlpha() != 255)
                    ++seeThrough;
        EXPECT_EQ (seeThrough, 0);
    }
}

TEST (Construction, WindowOpensAtItsSizeWithinItsLimitsAndAspect)
{
    struct WindowCase
    {
        int edition;
        juce::Rectangle<int> initial, minimum, maximum;
        double aspect;
        juce::Rectangle<int> widened, tooLarge, tooSmall;
    };

    const WindowCase cases[] = {
        { -1, { 1200, 400 }, { 820, 273 }, { 1920, 640 }, 3.0, { 1500, 500 }, { 1920, 640 }, { 820, 273 } },
        { 0, { 330, 440 }, { 240, 320 }, { 660, 880 }, 0.75, { 400, 533 }, { 660, 880 }, { 240, 320 } },
        { 1, { 330, 440 }, { 240, 320 }, { 660, 880 }, 0.75, { 400, 533 }, { 660, 880 }, { 240, 320 } },
        { 2, { 330, 440 }, { 240, 320 }, { 660, 880 }, 0.75, { 400, 533 }, { 660, 880 }, { 240, 320 } },
        { 3, { 330, 440 }, { 240, 320 }, { 660, 880 }, 0.75, { 400, 533 }, { 660, 880 }, { 240, 320 } },
        { 4, { 330, 440 }, { 240, 320 }, { 660, 880 }, 0.75, { 400, 533 }, { 660, 880 }, { 240, 320 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE ("edition " + std::to_string (c.edition));
        EditorOnProcessor f (c.edition);
        auto& e = *f.editor;

        EXPECT_EQ (e.getBounds(), c.initial);
        EXPECT_TRUE (e.isResizable());
        EXPECT_TRUE (Access::isTimerRunning (e));
        // Integer division makes the expected interval 16 ms.
        EXPECT_EQ (Access::timerInterval (e), 1000 / 60);
        // The editor must read motion and limiter reduction from this processor's own objects, not
        // from copies.
        EXPECT_EQ (Access::motionSource (e), &f.processor.motion);
        EXPECT_EQ (Access::reductionSource (e), &f.processor.limiterReduction);

        auto* constrainer = e.getConstrainer();
        ASSERT_NE (constrainer, nullptr);
        EXPECT_EQ (constrainer->getMinimumWidth(), c.minimum.getWidth());
        EXPECT_EQ (constrainer->getMinimumHeight(), c.minimum.getHeight());
        EXPECT_EQ (constrainer->getMaximumWidth(), c.maximum.getWidth());
        EXPECT_EQ (constrainer->getMaximumHeight(), c.maximum.getHeight());
        // The full window keeps 3:1 and single editions keep 0.75 (width over height), matching
        // 1200 x 400 and 330 x 440.
        EXPECT_EQ (constrainer->getFixedAspectRatio(), c.aspect);

        // The host asks for sizes out of proportion and beyond the limits through the constrainer
        // (which may move the window too): widening keeps the width and fits the height to it.
        e.setBoundsConstrained (c.initial.withWidth (c.widened.getWidth()));
        // Widening holds the width and derives the height: 1500 / 3 gives 500, and 400 / 0.75 =
        // 533.3 gives 533.
        EXPECT_EQ (e.getLocalBounds(), c.widened);
        e.setBoundsConstrained ({ 0, 0, 4000, 1500 });
        // An oversized request is cut down to the maximum and an undersized one raised to the
        // minimum, still in proportion.
        EXPECT_EQ (e.getLocalBounds(), c.tooLarge);
        e.setBoundsConstrained ({ 0, 0, 100, 30 });
        EXPECT_EQ (e.getLocalBounds(), c.tooSmall);
    }
}

TEST (Construction, LimiterControlsOpenAsTheParametersStand)
{
    // The faders start lit with the limiter on and dark with it off, and their thumbs start where
    // the parameters are, so the first paint fades nothing in.
    const struct { bool limiterOn; float threshold; float release; } cases[] = {
        { true, -6.0f, 3.0f },
        { false, -12.0f, 7.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.limiterOn ? "limiter on" : "limiter off");
        EditorOnProcessor f (fullEdition);
        // The parameters are set before the editor is reopened, so construction has to read them
        // rather than react to later changes.
        f.set ("limiter_enabled", c.limiterOn ? 1.0f : 0.0f);
        f.set ("limiter_threshold", c.threshold);
        f.set ("limiter_release", c.release);
        reopen (f, fullEdition);
        auto& e = *f.editor;

        const auto lit = c.limiterOn ? 1.0f : 0.0f;
        EXPECT_EQ (Access::limiterSwitch (e).getToggleState(), c.limiterOn);
        EXPECT_EQ (Access::limiterSwitch (e).onAmount, lit);
        // Exactly 1 or 0, not a value partway through a fade.
        EXPECT_EQ (Access::metalLook (e).activeAmount, lit);

        const auto threshold = f.processor.parameters.getRawParameterValue ("limiter_threshold")->load();
        const auto release = f.processor.parameters.getRawParameterValue ("limiter_release")->load();
        EXPECT_EQ (Access::thresholdFader (e).shownValue, threshold);
        EXPECT_EQ (Access::releaseFader (e).shownValue, release);
        EXPECT_EQ (Access::thresholdFader (e).shownValue, static_cast<float> (Access::thresholdFader (e).getValue()));
        // Zero is ruled out, so a shownValue that merely started at zero cannot pass by matching a
        // zero parameter.
        EXPECT_NE (threshold, 0.0f);
        EXPECT_NE (release, 0.0f);
    }
}

TEST (Construction, StartsItsClockAndFlickerSourceAfreshForEveryEditor)
{
    EditorOnProcessor f (4);
    // The counter is read before and after construction to bracket the moment the editor records
    // as its last tick.
    const auto before = juce::Time::getMillisecondCounterHiRes();
    reopen (f, 4);
    const auto after = juce::Time::getMillisecondCounterHiRes();
    const auto first = Access::flickerRandom (*f.editor).nextInt64();

    EXPECT_GE (Access::lastTick (*f.editor), before);
    EXPECT_LE (Access::lastTick (*f.editor), after);

    // Two editors opened one after the other flicker on different schedules.
    reopen (f, 4);
    // The first 64-bit draw of a fresh editor's random source must differ from the previous
    // editor's first draw.
    EXPECT_NE (Access::flickerRandom (*f.editor).nextInt64(), first);
}

namespace
{
// Records, as each control goes, whether publishing had already stopped and whether the control
// still used the editor's look.
struct DeletionWitness : juce::ComponentListener
{
    // Holds references only, so the motion and look must outlive the witness and every control it
    // listens to.
    DeletionWitness (const TavrinMotion& m, const juce::LookAndFeel& l) : motion (m), look (l) {}

    void componentBeingDeleted (juce::Component& c) override
    {
        ++deleted;
        // Counts a deletion during which motion.active is still set, so any nonzero count means a
        // control went before publishing stopped.
        publishingWhileDeleting += motion.active.load() ? 1 : 0;
        lookWhileDeleting += &c.getLookAndFeel() == &look ? 1 : 0;
    }

    const TavrinMotion& motion;
    const juce::LookAndFeel& look;
    int deleted = 0;
    int publishingWhileDeleting = 0;
    int lookWhileDeleting = 0;
};
} // namespace

TEST (Construction, ClosingStopsPublishingAndDetachesTheLookBeforeAnyControlGoes)
{
    for (const auto edition : { fullEdition, 4 })
    {
        SCOPED_TRACE ("edition " + std::to_string (edition));
        EditorOnProcessor f (edition);
        auto& e = *f.editor;
        // The look's address is taken while the editor is alive and is only compared by address
        // afterwards.
        DeletionWitness witness (f.processor.motion, Access::metalLook (e));

        for (auto& dial : Access::dials (e))
            dial.addComponentListener (&witness);

        Access::limiterSwitch (e).addComponentListener (&witness);
        Access::thresholdFader (e).addComponentListener (&witness);
        Access::releaseFader (e).addComponentListener (&witness);

        // Set by hand, because the fixture's editor is not showing and its timer would not set it.
        f.processor.motion.active = true;  // as the showing editor's timer keeps it
        f.editor.reset();

        // Seven dials, the switch and two faders make ten. They are deleted in edition 4 too,
        // because hidden controls are still members.
        EXPECT_EQ (witness.deleted, 10);
        EXPECT_EQ (witness.publishingWhileDeleting, 0);
        EXPECT_EQ (witness.lookWhileDeleting, 0);
        EXPECT_FALSE (f.processor.motion.active.load());
    }
}

namespace
{
// The host's audio thread: blocks of a 440 Hz tone through the processor until stopped.
class AudioRunner
{
public:
    explicit AudioRunner (Corvelle& p) : processor (p)
    {
        // Prepared before the thread starts, so the first processBlock never runs on an unprepared
        // processor.
        processor.prepareToPlay (48000.0, blockSize);
        thread = std::thread ([this] { run(); });
    }

    ~AudioRunner()
    {
        // The thread is stopped and joined before releaseResources, so no block can still be
        // running when resources are released.
        stop = true;
        thread.join();
        processor.releaseResources();
    }

    // Waits until the audio thread has begun and finished n more blocks after this call.
    bool waitForBlocks (int n) const
    {
        // The extra block covers one that may already be under way at the call. With blocks at 10
        // and n = 2 the target is 13, so blocks 12 and 13 both began after the call.
        const auto target = blocks.load() + n + 1;
        const auto deadline = juce::Time::getMillisecondCounterHiRes() + 5000.0;

        while (blocks.load() < target)
        {
            // Gives up after 5 seconds and returns false, so a stalled audio thread fails the test
            // instead of hanging it.
            if (juce::Time::getMillisecondCounterHiRes() > deadline)
                return false;

            std::this_thread::yield();
        }

        return true;
    }

private:
    static constexpr int blockSize = 256;

    void run()
    {
        juce::AudioBuffer<float> buffer (2, blockSize);
        juce::MidiBuffer midi;
        double phase = 0.0;

        while (! stop)
        {
            // Phase advances by 440 / 48000 cycles per sample and is never wrapped, and both
            // channels get the same sample at amplitude 0.5.
            for (int n = 0; n < blockSize; ++n, phase += 440.0 / 48000.0)
                for (int ch = 0; ch < 2; ++ch)
                    buffer.setSample (ch, n, 0.5f * static_cast<float> (std::sin (juce::MathConstants<double>::twoPi * phase)));

            processor.processBlock (buffer, midi);
            ++blocks;
        }
    }

    Corvelle& processor;
    std::atomic<bool> stop { false };
    std::atomic<int> blocks { 0 };
    std::thread thread;
};
} // namespace

TEST (Construction, NoPublicationFollowsTheCloseWhileAudioRuns)
{
    for (const auto edition : { fullEdition, 4 })
    {
        SCOPED_TRACE ("edition " + std::to_string (edition));
        EditorOnProcessor f (edition);
        // The fixture's first editor is closed before audio starts, so each round opens its editor
        // while blocks are already running.
        f.editor.reset();
        auto& motion = f.processor.motion;
        AudioRunner audio (f.processor);

        for (int round = 0; round < 8; ++round)
        {
            SCOPED_TRACE ("round " + std::to_string (round));
            reopen (f, edition);
            motion.active = true;  // as the showing editor's timer keeps it

            const auto opened = motion.sequence.load();
            ASSERT_TRUE (audio.waitForBlocks (2));
            // A changed sequence shows that publication was running while the editor was open, so
            // the unchanged count later is meaningful.
            EXPECT_NE (motion.sequence.load(), opened);

            f.editor.reset();
            EXPECT_FALSE (motion.active.load());

            // A block that was already under way when the editor closed may still finish its
            // publication; the next whole block must not start one.
            ASSERT_TRUE (audio.waitForBlocks (1));
            const auto closed = motion.sequence.load();
            ASSERT_TRUE (audio.waitForBlocks (3));
            // Three more whole blocks leave the sequence unchanged, so no block that started after
            // the close published.
            EXPECT_EQ (motion.sequence.load(), closed);
        }
    }
}
