#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <cmath>
#include <cstdint>

/** The plug-in's window: the artwork panels, their dials, the limiter controls and the animated
    scenes, laid out on a fixed design canvas that is scaled to the window.

    Editions: a negative edition index shows the full chain; 0 to 4 show the single section of that
    row of tavrinSections.
*/
class TavrinEditor : public juce::AudioProcessorEditor,
                     private juce::Timer
{
public:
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

    /** Maps a design rectangle to editor pixels for the current size and edition. */
    juce::Rectangle<int> at (juce::Rectangle<int> design) const;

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

    // All design-canvas rounding is to the nearest integer with ties to even, which lrint gives
    // under the default rounding mode.
    static int roundHalfEven (float v) noexcept { return static_cast<int> (std::lrint (v)); }

    /** Replaces backdrop by its copy with the edition's baked titles erased. */
    void removeBakedTitles();
    /** Loads both sun sheets into solarFrames and paleFrames, and the sunspot patch. */
    void loadSunArtwork();

    const int editionIndex;                  // negative: full chain; 0..4: tavrinSections row
    juce::Image backdrop;                    // backdrop artwork, titles erased once prepared
    juce::Image sunspot;                     // translucent sunspot patch of the Sheen scene
    std::array<juce::Image, 36> solarFrames; // red sun animation, views into its sheet
    std::array<juce::Image, 36> paleFrames;  // pale sun animation, views into its sheet

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TavrinEditor)
};
