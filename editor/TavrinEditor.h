#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "editor/DiscCanvas.h"
#include "editor/NativeWindowSystem.h"
#include "plugin/TavrinMotion.h"

#include <array>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <memory>

/** The plug-in's window: the artwork panels, their dials, the limiter controls and the animated
    scenes, laid out on a fixed design canvas that is scaled to the window.

    Editions: a negative edition index shows the full chain; 0 to 4 show the single section of that
    row of tavrinSections.
*/
class TavrinEditor : public juce::AudioProcessorEditor,
                     private juce::Timer
{
public:
    /** Builds the window of an edition on a processor: loads and prepares its artwork, binds its
        controls to the parameter tree and starts the 60 Hz animation. The processor, the reduction
        figure and the motion record outlive the editor. Message thread. */
    TavrinEditor (juce::AudioProcessor& processor, juce::AudioProcessorValueTreeState& parameters,
                  const std::atomic<float>& reduction, TavrinMotion& motion, int editionIndex);
    /** Stops motion publishing first, then the timer, then lets the members go. */
    ~TavrinEditor() override;

    /** Paints the full edition, or hands the whole window to paintSingle for a single edition. */
    void paint (juce::Graphics&) override;
    /** Places the controls and caches the rectangles and rescaled images that painting uses. */
    void resized() override;

    //==============================================================================
    // Controls and their look

    /** The look of the dials, the faders and the dials' value read-outs. */
    class MetalLook : public juce::LookAndFeel_V4
    {
    public:
        MetalLook() = default;
        ~MetalLook() override;

        /** Embossed gold text for labels marked "tavrin-percent" that are not being edited;
            the framework's label otherwise. */
        void drawLabel (juce::Graphics&, juce::Label&) override;
        /** A limiter fader: track, glow line, scale and cap, the thumb at the fader's shownValue. */
        void drawLinearSlider (juce::Graphics&, int x, int y, int width, int height,
                               float sliderPos, float minSliderPos, float maxSliderPos,
                               juce::Slider::SliderStyle, juce::Slider&) override;
        /** A dial: knob artwork, shadow, knurl and pointer, placed by the dial's knobArea and
            turned by its shownProportion. */
        void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height,
                               float sliderPosProportional, float rotaryStartAngle,
                               float rotaryEndAngle, juce::Slider&) override;
        /** The framework's text box; a dial remembers it as its valueLabel. */
        juce::Label* createSliderTextBox (juce::Slider&) override;

        /** The faders' thumb artwork; null until the full edition's editor assigns it. */
        juce::Image faderCap;
        /** How far the limiter is on, 0 to 1, smoothed; lights the faders. */
        float activeAmount = 0.0f;

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MetalLook)
    };

    /** A rotary control bound to an amount parameter; a section dial also switches its section
        on a click without a drag or on Space. */
    class Dial : public juce::Slider
    {
    public:
        Dial() = default;
        ~Dial() override;

        void mouseDown (const juce::MouseEvent&) override;
        void mouseDrag (const juce::MouseEvent&) override;
        void mouseUp (const juce::MouseEvent&) override;
        bool keyPressed (const juce::KeyPress&) override;

        /** The section's enable switch; null for INPUT and OUTPUT. Not owned. */
        juce::RangedAudioParameter* enableParameter = nullptr;
        /** The knob artwork the look-and-feel draws. */
        juce::Image knob;
        /** The slider's current text box, recorded when the look-and-feel creates it. */
        juce::Component::SafePointer<juce::Label> valueLabel;
        /** Where the knob is drawn, relative to the dial; set by the layout. */
        juce::Rectangle<float> knobArea;
        /** Smoothed enable switch, 0 to 1; INPUT and OUTPUT keep 1. */
        float enabledAmount = 1.0f;
        /** Press highlight, 0 to 1. */
        float pressFlash = 0.0f;
        /** Smoothed slider value. */
        float shownValue = 0.0f;
        /** Smoothed proportion of the slider's range that positions the pointer. */
        float shownProportion = 0.0f;
        /** The current press began with the left button. */
        bool pressedWithLeft = false;
        /** The current press has started a slider drag. */
        bool dragging = false;

    private:
        /** Flips the enable switch inside one host change gesture. */
        void toggleSection();

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Dial)
    };

    /** The full edition's limiter on/off switch, painted by itself. */
    class LimiterSwitch : public juce::ToggleButton
    {
    public:
        LimiterSwitch() = default;
        ~LimiterSwitch() override = default;

        /** Flashes the switch whenever its state changes with a notification. */
        void clicked() override;
        using juce::ToggleButton::clicked;  // the modifier-keys form stays the framework's
        /** Body, face, rim, LED and "ON"/"OFF", coloured by onAmount. */
        void paintButton (juce::Graphics&, bool highlighted, bool down) override;

        /** The toggle state smoothed, 0 to 1. */
        float onAmount = 0.0f;
        /** Press highlight, 0 to 1. */
        float pressFlash = 0.0f;

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LimiterSwitch)
    };

    /** A limiter fader; its thumb glides after the value through shownValue. */
    class Fader : public juce::Slider
    {
    public:
        Fader() = default;
        ~Fader() override = default;

        /** The slider's value smoothed, in the parameter's units; the thumb is drawn here. */
        float shownValue = 0.0f;

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Fader)
    };

    /** The bold panel face at a height in pixels: section titles, read-outs, brand texts and the
        limiter switch's text. */
    static juce::Font panelFont (float height);

    /** The brand mark (half ring and bar) filled in a colour; only the area's x, y and height count. */
    static void drawBrandMark (juce::Graphics&, juce::Rectangle<float> area, juce::Colour);
    /** The 256 x 358 back of the playing card. */
    static juce::Image makeCardBack();

    //==============================================================================
    // Design canvas

    /** Width of the design canvas in design units: the frame of the backdrop artwork. */
    static constexpr int designWidth = 2048;
    /** Height of the design canvas in design units. */
    static constexpr int designHeight = 683;

    /** Dial titles by dial index: INPUT, OUTPUT, then the sections in tavrinSections order. */
    static const char* const labels[7];
    /** Knob artwork rectangle of each dial, by dial index. */
    static const juce::Rectangle<int> knobRects[7];
    /** Animated scene of each section, by section row; also the crop of its sprite. */
    static const juce::Rectangle<int> sceneRects[5];
    /** Where "THRESHOLD" (0) and "RELEASE" (1) are drawn in the limiter panel. */
    static const juce::Rectangle<int> limiterTitles[2];

    /** Left edge of each section's panel, by section row. */
    static constexpr std::int32_t panelLefts[5]  = { 365, 605, 893, 1135, 1390 };
    /** Width of each section's panel, by section row. */
    static constexpr std::int32_t panelWidths[5] = { 229, 276, 231, 245, 245 };
    /** Left edge of the title printed at the top of each section's panel. */
    static constexpr std::int32_t titleLefts[5]  = { 385, 631, 913, 1155, 1410 };
    /** Width of the title printed at the top of each section's panel. */
    static constexpr std::int32_t titleWidths[5] = { 188, 224, 191, 205, 205 };
    /** Horizontal centre of each section dial in the full edition. */
    static constexpr std::int32_t dialCentres[5] = { 482, 746, 1009, 1257, 1514 };

    /** Section k's framed panel; anchors the single-edition mapping. */
    static juce::Rectangle<int> panelRect (int k);
    /** Where the artwork prints section k's title, and where the editor draws its own. */
    static juce::Rectangle<int> titleRect (int k);
    /** Bounds of dial i (0..6) in the full edition. */
    static juce::Rectangle<int> fullDialRect (int i);
    /** Bounds of section dial i (2..6) in its own edition: under its knob, ending at y 551. */
    static juce::Rectangle<int> singleDialRect (int i);

    /** Full-edition limiter on/off switch. */
    static const juce::Rectangle<int> limiterSwitchRect;
    /** Full-edition limiter threshold fader. */
    static const juce::Rectangle<int> thresholdFaderRect;
    /** Full-edition limiter release fader. */
    static const juce::Rectangle<int> releaseFaderRect;
    /** Full-edition gain-reduction meter (painted, no component). */
    static const juce::Rectangle<int> meterRect;
    /** Full-edition limiter panel (painted, no component). */
    static const juce::Rectangle<int> limiterPanelRect;

    /** Clip test and repaint area of the playing card, shadows included. */
    static const juce::Rectangle<int> cardAreaRect;
    /** The playing card at rest. */
    static const juce::Rectangle<int> cardRect;
    /** Brand plate, also its repaint area. */
    static const juce::Rectangle<int> brandPlateRect;
    /** Brand mark on the plate. */
    static const juce::Rectangle<int> brandMarkRect;
    /** Brand name on the plate. */
    static const juce::Rectangle<int> brandNameRect;
    /** LED on the brand plate. */
    static const juce::Rectangle<int> brandLedRect;
    /** Clip LED next to the INPUT dial, also its repaint area. */
    static const juce::Rectangle<int> clipLedRect;
    /** Where the left tape reel is drawn. */
    static const juce::Rectangle<int> reelADrawRect;
    /** Where the right tape reel is drawn. */
    static const juce::Rectangle<int> reelBDrawRect;
    /** Left tape LED. */
    static const juce::Rectangle<int> tapeLedARect;
    /** Right tape LED. */
    static const juce::Rectangle<int> tapeLedBRect;

    /** Left tape reel in the sprite sheet (one unit wider than where it is drawn). */
    static const juce::Rectangle<int> reelACrop;
    /** Right tape reel in the sprite sheet. */
    static const juce::Rectangle<int> reelBCrop;
    /** Fader cap in the sprite sheet. */
    static const juce::Rectangle<int> faderCapCrop;
    /** Threshold legend printed in the backdrop's limiter panel, erased before use. */
    static const juce::Rectangle<int> thresholdLegendErase;
    /** Playing card printed in the backdrop, erased before use. */
    static const juce::Rectangle<int> printedCardErase;

    /** One dot of the Duzedoz sphere: a glowing halo and a bright core over it. */
    struct SphereDot
    {
        juce::Rectangle<float> halo;
        juce::Colour haloColour;
        juce::Rectangle<float> core;
        juce::Colour coreColour;
    };

    /** The 72 dots of the Duzedoz sphere in drawing order, for a scene rectangle, the section's
        amount and enabled amount, the flash after the beat and the sphere's turn. */
    static std::array<SphereDot, 72> sphereDots (juce::Rectangle<float> scene, float v, float e,
                                                 float flash, float spin);

    /** Maps a design rectangle to editor pixels for the current size and edition. */
    juce::Rectangle<int> at (juce::Rectangle<int> design) const;

    /** Where an edition's picture lies in a window of the given size: the whole window when the
        window keeps the edition's aspect ratio (to within the pixel a constrainer rounds) and its
        largest size; otherwise the largest rectangle of that ratio, no larger than that size,
        centred. Hosts that size the window freely leave the rest to a dark surround. */
    static juce::Rectangle<int> pictureArea (int editionIndex, int width, int height);

    /** The mapping behind at(): a design rectangle to the pixels of an editor of the given edition
        and size. The full edition stretches the canvas over the editor; a single edition scales its
        section's panel uniformly into at most 86 % x 69 % of the editor, centred, from 14 % down. */
    static juce::Rectangle<int> mapDesignRect (juce::Rectangle<int> design, int editionIndex,
                                               int width, int height);

    /** View of the part of a canvas-registered artwork (backdrop, sprite sheet) that a design
        rectangle covers, whatever the artwork's resolution. Shares the artwork's pixels. */
    static juce::Image cropArtwork (const juce::Image& artwork, juce::Rectangle<int> design);

    //==============================================================================
    // Artwork preparation. None of these changes the image it is given, which may be shared with
    // the image cache; a null image in gives a null image out.

    /** Copy of a backdrop with the titles the edition draws itself blended away: all section
        titles, the threshold legend and the card for the full edition, only its own title for a
        single edition. */
    static juce::Image eraseBakedTitles (const juce::Image& backdrop, int editionIndex);

    /** Fills frames with the 36 views, row-major, of the 6 x 6 sheet of 192-pixel sun frames
        embedded under the given resource name. */
    static void loadSolarFrames (std::array<juce::Image, 36>& frames, const char* name);

    /** Turns the sunspot photograph into a 110 x 76 translucent dark-brown spot (ARGB). */
    static juce::Image prepareSunspots (const juce::Image& photo);

    /** View of an image on the box of its pixels with alpha 171 or more; the image itself when that
        box is empty or only one pixel wide or tall. */
    static juce::Image trimTransparentBorder (const juce::Image& image);

    /** The card artwork at 500 x 700 with its light paper warmed towards cream. */
    static juce::Image warmCardPaper (const juce::Image& image);

    /** Copy of a lit LED recoloured red, keeping its red channel, alpha and dark rim. */
    static juce::Image makeRedLed (const juce::Image& image);

private:
    static constexpr int panelTop = 195;
    static constexpr int panelHeight = 364;
    static constexpr int titleTop = 198;
    static constexpr int titleHeight = 39;

    /** An edition's window: the size it opens at, its limits and its aspect ratio. */
    struct WindowShape
    {
        int width, height;
        int minWidth, minHeight;
        int maxWidth, maxHeight;
        double aspectRatio;  // width over height
    };
    static WindowShape windowShape (int editionIndex) noexcept;

    // All design-canvas rounding is to the nearest integer with ties to even, which lrint gives
    // under the default rounding mode.
    static int roundHalfEven (float v) noexcept { return static_cast<int> (std::lrint (v)); }

    /** Decodes an embedded image by its resource name (through the image cache). */
    static juce::Image loadResource (const char* name);
    /** Replaces backdrop by its copy with the edition's baked titles erased. */
    void removeBakedTitles();
    /** Loads both sun sheets into solarFrames and paleFrames, and the sunspot patch. */
    void loadSunArtwork();

    /** Sets dial i up for its slot: look, style, text box, texts, parameter and enable watcher. */
    void configureDial (juce::AudioProcessorValueTreeState&, const juce::Image& knob, size_t i);

    /** Ticks per second of the animation, and of a hidden editor looking for being shown again. */
    static constexpr int animationRate = 60;
    static constexpr int hiddenLookRate = 10;

    void timerCallback() override;
    /** One animation step at the given time of the millisecond counter. */
    void tick (double now);

    void paintSingle (juce::Graphics&, size_t k);
    void paintSinglePlate (juce::Graphics&, size_t k) const;  // what lies beneath a single panel's contents
    void paintBranding (juce::Graphics&) const;
    void paintCard (juce::Graphics&) const;
    void paintScene (juce::Graphics&, size_t k);
    void paintTape (juce::Graphics&, float v, float e) const;
    void paintSun (juce::Graphics&, juce::Rectangle<float> r, float v, float e) const;
    void paintAttack (juce::Graphics&, juce::Rectangle<float> r, float v, float e) const;
    void paintDensity (juce::Graphics&, juce::Rectangle<float> r, float v, float e) const;

    // First in and last out: the window's creation and teardown, and a window manager's races
    // with them, raise errors on the plug-in's window-system connection that must not reach the host.
    WindowSystemErrorShield errorShield;
    const int editionIndex;                          // negative: full chain; 0..4: tavrinSections row
    MetalLook metalLook;                             // dials' and faders' look
    std::array<Dial, 7> dials;                       // INPUT, OUTPUT, then the sections by row
    std::array<std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment>, 7> dialAttachments;
    std::array<std::unique_ptr<juce::ParameterAttachment>, 5> enableWatchers;  // by section row
    juce::Image backdrop;                            // titles erased; single editions drop it after the crop
    juce::Image scaledBackdrop;                      // backdrop at the editor's size (full edition)
    juce::Image sprites;                             // sprite sheet; single editions drop it after construction
    juce::Image panelCrop;                           // single editions: their own panel, own pixels
    juce::Image roundLedOn;
    juce::Image roundLedOff;
    juce::Image sunspot;                             // translucent sunspot patch of the Sheen scene
    juce::Image roundLedRed;
    juce::Image barLedRed;
    juce::Image barLedRedScaled;                     // at the meter's LED size
    juce::Image cardFace;
    juce::Image cardBack;
    std::array<juce::Image, 36> solarFrames;         // red sun animation, views into its sheet
    std::array<juce::Image, 36> paleFrames;          // pale sun animation, views into its sheet
    juce::Image barLedOff;
    juce::Image barLedOn;
    juce::Image barLedOffScaled;                     // at the meter's LED size
    juce::Image barLedOnScaled;                      // at the meter's LED size
    juce::Image tapeLedOffScaled;                    // roundLedOff at the tape LEDs' size
    juce::Image tapeLedOnScaled;                     // roundLedOn at the tape LEDs' size
    juce::Image clipLedOnScaled;                     // roundLedOn at the clip LED's size
    juce::Image clipLedRedScaled;                    // roundLedRed at the clip LED's size
    juce::Image brandLedOffScaled;                   // roundLedOff at the brand LED's size
    juce::Image brandLedRedScaled;                   // roundLedRed at the brand LED's size
    std::array<juce::Image, 5> sceneSprites;         // by section row
    juce::Image reelA;
    juce::Image reelB;
    std::array<juce::Rectangle<int>, 5> sceneBounds; // editor pixels, by section row
    juce::Rectangle<int> meterBounds;
    juce::Rectangle<int> limiterPanelBounds;
    const std::atomic<float>* reductionSource;      // the processor's limiterReduction
    TavrinMotion* motionSource;                      // the processor's motion record
    std::array<float, 256> scopeHistory {};          // oldest first
    std::int32_t lastSequence = 0;
    double lastPublishTime = -1000.0;
    float glow = 0.0f;
    float transient = 0.0f;
    float localBeatPhase = 0.0f;
    float beatGlow = 0.0f;
    float reelSpeed = 0.0f;
    float sunFrame = 0.0f;
    float sheenDrive = 0.0f;
    float densityFlash = 0.0f;
    float densitySpin = 0.0f;
    float clipGlow = 0.0f;
    float bodyPulse = 0.0f;
    float midFollower = 0.0f;
    float brandFlash = 0.0f;
    float spotPhase = -0.45f;
    float cardClock = 0.0f;
    float sunTurn = 0.0f;
    double clipUntil = 0.0;
    float reelAngle = 0.0f;
    float meterLevel = 0.0f;
    double lastTick;                                 // the clock at construction
    double cardStart = 0.0;                          // set on the first tick
    juce::Random flickerRandom;                      // seeded randomly
    double flickerNext = 0.0;
    double flickerUntil = 0.0;
    float brandFlicker = 0.0f;
    LimiterSwitch limiterSwitch;
    Fader thresholdFader;
    Fader releaseFader;
    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> limiterAttachment;
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> thresholdAttachment;
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> releaseAttachment;
    juce::Rectangle<int> picture;                    // where the picture is laid out and painted (set by resized)
    juce::Image singlePlate;                         // single editions: paintSinglePlate drawn once per size and scale
    float singlePlateScale = 0.0f;                   // the physical pixels per editor pixel singlePlate was drawn at
    mutable DiscCanvas densityCanvas;                // where paintDensity lays its dots before drawing them

    // The tests drive the clock and read the animated state, which nothing public shows.
    friend struct TavrinEditorTestAccess;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TavrinEditor)
};
