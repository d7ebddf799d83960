#include "editor/TavrinEditor.h"

#include <cmath>

namespace
{
// The LED sheet is a 2 x 2 grid of 192-pixel cells, cut in pixels whatever the canvas scale.
juce::Image ledCell (const juce::Image& sheet, int x, int y)
{
    constexpr int cellSize = 192;
    return sheet.getClippedImage ({ x, y, cellSize, cellSize });
}

// A single edition keeps its own copy of its section's panel, so that the backdrop can go. The
// panel is taken as the smallest pixel rectangle that covers it, unlike the rounded sprite crops.
juce::Image cropPanel (const juce::Image& backdrop, juce::Rectangle<int> panel)
{
    const auto sx = static_cast<float> (backdrop.getWidth()) * (1.0f / static_cast<float> (TavrinEditor::designWidth));
    const auto sy = static_cast<float> (backdrop.getHeight()) / static_cast<float> (TavrinEditor::designHeight);

    const auto x0 = static_cast<float> (panel.getX());
    const auto x1 = x0 + static_cast<float> (panel.getWidth());
    const auto y0 = static_cast<float> (panel.getY());
    const auto y1 = static_cast<float> (panel.getBottom());

    const auto left = static_cast<int> (std::floor (x0 * sx));
    const auto top = static_cast<int> (std::floor (y0 * sy));
    const auto right = static_cast<int> (std::ceil (x1 * sx));
    const auto bottom = static_cast<int> (std::ceil (y1 * sy));

    return backdrop.getClippedImage ({ left, top, right - left, bottom - top }).createCopy();
}

void configureFader (TavrinEditor::Fader& fader, juce::LookAndFeel& look, const char* title, const char* tooltip)
{
    fader.setLookAndFeel (&look);
    fader.setSliderStyle (juce::Slider::LinearVertical);
    fader.setTextBoxStyle (juce::Slider::TextBoxBelow, false, 48, 17);
    fader.setColour (juce::Slider::textBoxTextColourId, juce::Colour (0xff342411));
    fader.setColour (juce::Slider::textBoxOutlineColourId, juce::Colours::transparentBlack);
    fader.setColour (juce::Slider::textBoxBackgroundColourId, juce::Colours::transparentBlack);
    fader.setColour (juce::Slider::trackColourId, juce::Colour (0xff8e572a));
    fader.setTitle (title);
    fader.setTooltip (tooltip);
}
} // namespace

TavrinEditor::TavrinEditor (juce::AudioProcessor& owner, juce::AudioProcessorValueTreeState& parameters,
                            const std::atomic<float>& reduction, TavrinMotion& motion, int edition)
    : juce::AudioProcessorEditor (owner),
      editionIndex (edition),
      reductionSource (&reduction),
      motionSource (&motion),
      lastTick (juce::Time::getMillisecondCounterHiRes())
{
    // flickerRandom's default constructor has already seeded it randomly.

    backdrop = loadResource ("PellmoorBackdrop_png");
    sprites = loadResource ("PellmoorSprites_png");
    const auto knob = loadResource ("TavrinKnob_png");

    if (editionIndex < 0)
    {
        loadSunArtwork();
        cardFace = warmCardPaper (trimTransparentBorder (loadResource ("TavrinPokerCard_png")));
        cardBack = makeCardBack();

        const auto ledSheet = loadResource ("TavrinLed_png");
        roundLedOn = ledCell (ledSheet, 192, 0);
        roundLedOff = ledCell (ledSheet, 0, 0);
        barLedOff = ledCell (ledSheet, 0, 192);
        barLedOn = ledCell (ledSheet, 192, 192);
        roundLedRed = makeRedLed (roundLedOn);
        barLedRed = makeRedLed (barLedOn);

        removeBakedTitles();
        metalLook.faderCap = cropArtwork (sprites, faderCapCrop);

        for (size_t k = 0; k < sceneSprites.size(); ++k)
            sceneSprites[k] = cropArtwork (sprites, sceneRects[k]);

        reelA = cropArtwork (sprites, reelACrop);
        reelB = cropArtwork (sprites, reelBCrop);

        for (size_t i = 0; i < dials.size(); ++i)
            configureDial (parameters, knob, i);

        limiterSwitch.setButtonText ("Limiter");
        limiterSwitch.setTooltip ("Enable or bypass the Veldra limiter");
        addAndMakeVisible (limiterSwitch);
        limiterAttachment = std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment> (
            parameters, "limiter_enabled", limiterSwitch);

        // The faders open lit or dark as the limiter stands, without fading in.
        const auto limiterOn = limiterSwitch.getToggleState() ? 1.0f : 0.0f;
        metalLook.activeAmount = limiterOn;
        limiterSwitch.onAmount = limiterOn;

        configureFader (thresholdFader, metalLook, "Threshold", "Threshold (dB)");
        addAndMakeVisible (thresholdFader);
        thresholdAttachment = std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (
            parameters, "limiter_threshold", thresholdFader);
        thresholdFader.shownValue = static_cast<float> (thresholdFader.getValue());

        configureFader (releaseFader, metalLook, "Release", "Release (original Veldra control)");
        addAndMakeVisible (releaseFader);
        releaseAttachment = std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (
            parameters, "limiter_release", releaseFader);
        releaseFader.shownValue = static_cast<float> (releaseFader.getValue());
    }
    else
    {
        jassert (editionIndex < 5);
        const auto k = static_cast<size_t> (editionIndex);

        removeBakedTitles();
        panelCrop = cropPanel (backdrop, panelRect (editionIndex));
        backdrop = {};

        sceneSprites[k] = cropArtwork (sprites, sceneRects[k]);

        if (k == 2)
        {
            loadSunArtwork();
        }
        else if (k == 1)
        {
            reelA = cropArtwork (sprites, reelACrop);
            reelB = cropArtwork (sprites, reelBCrop);

            const auto ledSheet = loadResource ("TavrinLed_png");
            roundLedOn = ledCell (ledSheet, 192, 0);
            roundLedOff = ledCell (ledSheet, 0, 0);
        }

        sprites = {};
        configureDial (parameters, knob, k + 2);
    }

    const auto shape = windowShape (editionIndex);
    setResizable (true, true);
    setResizeLimits (shape.minWidth, shape.minHeight, shape.maxWidth, shape.maxHeight);
    getConstrainer()->setFixedAspectRatio (shape.aspectRatio);
    setSize (shape.width, shape.height);

    // Every pixel of the window is painted opaque (the picture, or a surround around it), so
    // nothing behind the editor, such as the host wrapper's own background, is painted first.
    setOpaque (true);

    startTimerHz (animationRate);
}

TavrinEditor::~TavrinEditor()
{
    // Publishing stops before anything of the editor goes, so no publication is started for a
    // closing window.
    motionSource->active.store (false, std::memory_order_relaxed);
    stopTimer();

    for (auto& dial : dials)
        dial.setLookAndFeel (nullptr);

    thresholdFader.setLookAndFeel (nullptr);
    releaseFader.setLookAndFeel (nullptr);
}
