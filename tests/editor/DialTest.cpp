/*
 * Tests the editor's seven dials in the full edition and in one single edition. It checks how each
 * dial is set up against the slot table, how presses, drags, keys and typed text reach the
 * parameters, and how many host gestures each action reports. The DialHandling fixture builds a
 * processor with an editor on it and listens for gestures on the Body section's amount and switch.
 * Press calls a component's mouse handlers directly with built events, so no window or message
 * loop takes part. Tests that loop reset parameters, counters and flash with host.set or direct
 * writes before each pass, because the fixture lives for the whole test.
 */
#include "EditorTestSupport.h"

#include "plugin/TavrinSections.h"

#include <vector>

namespace
{
using Access = TavrinEditorTestAccess;
using Point = juce::Point<float>;

// Edition number under which all seven dials are parented, attached and visible, as
// EverySlotIsSetUpForItsParameterAndTitle checks.
constexpr int fullEdition = -1;
// Edition under which only dial 6 (DENSITY) and enable watcher 4 are set up, as
// ASingleEditionConfiguresOnlyItsOwnDial checks.
constexpr int duzedozEdition = 4;

// Dial 2 is the Body section: amount "weight", switch "body_enabled".
constexpr size_t bodyDial = 2;

/** Counts the host gestures a parameter reports. */
struct GestureCounter final : juce::AudioProcessorParameter::Listener
{
    // Registers in the constructor and unregisters in the destructor, so a counter must be
    // destroyed before the parameter it watches.
    explicit GestureCounter (juce::AudioProcessorParameter& p) : parameter (p) { parameter.addListener (this); }
    ~GestureCounter() override { parameter.removeListener (this); }

    void parameterValueChanged (int, float) override {}
    // Gesture starts and ends are counted apart, so a test can tell an unfinished gesture from a
    // finished one; value changes are ignored.
    void parameterGestureChanged (int, bool starting) override { ++(starting ? begun : ended); }

    juce::AudioProcessorParameter& parameter;
    int begun = 0;
    int ended = 0;
};

/** One press of a mouse button on a component, with the drags and the release that follow it,
    delivered straight to the component's handlers as the framework would. */
class Press
{
public:
    Press (juce::Component& target, Point at, juce::ModifierKeys::Flags button)
        : component (target), pressPoint (at), buttons (button)
    {
        // The mouseDown is sent from the constructor, so building a Press is the press itself, and
        // the dial's state can be checked on the very next line.
        component.mouseDown (event (at, buttons));
    }

    void dragTo (Point at) { component.mouseDrag (event (at, buttons)); }
    // The release carries no buttons, because by mouseUp the button is already up.
    void release (Point at) { component.mouseUp (event (at, juce::ModifierKeys())); }

private:
    juce::MouseEvent event (Point at, juce::ModifierKeys mods) const
    {
        const auto now = juce::Time::getCurrentTime();
        // The press point is passed as mouseDownPos, and down time equals event time. The last
        // flag, mouseWasDragged, is true whenever the event lies away from the press point. A
        // release back at pressPoint therefore counts as undragged.
        return { juce::Desktop::getInstance().getMainMouseSource(), at, mods,
                 juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f,
                 &component, &component, now, pressPoint, now, 1, at != pressPoint };
    }

    juce::Component& component;
    Point pressPoint;
    juce::ModifierKeys buttons;
};

/** The full edition's editor with gesture counters on the Body section's two parameters. */
class DialHandling : public ::testing::Test
{
protected:
    // Looks a parameter up by ID in the processor's tree and returns it by reference.
    juce::RangedAudioParameter& parameter (const char* id) { return *host.processor.parameters.getParameter (id); }
    // Index into the editor's dial array: 0 and 1 are the gain dials and 2 to 6 the sections, in
    // the order of the slots table.
    TavrinEditor::Dial& dial (size_t i) { return Access::dials (*host.editor)[i]; }
    // Normalised 0..1 value, not the parameter's own units.
    float amount() { return parameter ("weight").getValue(); }
    float enabled() { return parameter ("body_enabled").getValue(); }

    /** Every gesture begun was ended, and this many were made on the switch and on the amount. */
    void expectGestures (int onSwitch, int onAmount)
    {
        // Checking begun and ended against the same count makes a gesture that was opened but
        // never closed fail the test.
        EXPECT_EQ (enableGestures.begun, onSwitch);
        EXPECT_EQ (enableGestures.ended, onSwitch);
        EXPECT_EQ (amountGestures.begun, onAmount);
        EXPECT_EQ (amountGestures.ended, onAmount);
    }

    // Declared first so the counters below can look parameters up in their initialisers. Because
    // members are destroyed in reverse order, the counters detach before the processor goes.
    EditorOnProcessor host { fullEdition };
    GestureCounter amountGestures { parameter ("weight") };
    GestureCounter enableGestures { parameter ("body_enabled") };
    // All presses in these tests start here and measure drags from it.
    const Point pressPoint { 40.0f, 40.0f };
};

// The expected setup of one dial, listed in the editor's dial order.
struct DialSlot
{
    const char* title;
    const char* amountId;
    const char* enableId;  // null for the gain dials
    // Only the gain dials put their value box above the knob.
    bool textBoxAbove;
    // ARGB of the value text, compared through juce::Colour.
    juce::uint32 textColour;
};

// Entry i describes dial i; the sections' enable watchers sit at i - 2, since the gain dials have
// none.
const DialSlot slots[7] = {
    { "INPUT", "in", nullptr, true, 0xff33271b },
    { "OUTPUT", "out", nullptr, true, 0xff33271b },
    { "BODY", "weight", "body_enabled", false, 0xfff9e6c6 },
    { "TAPE", "heat", "tape_enabled", false, 0xfff9e6c6 },
    { "SHEEN", "air", "sheen_enabled", false, 0xfff9e6c6 },
    { "ATTACK", "punch", "attack_enabled", false, 0xfff9e6c6 },
    { "DENSITY", "ignite", "density_enabled", false, 0xfff9e6c6 },
};
} // namespace

TEST_F (DialHandling, EverySlotIsSetUpForItsParameterAndTitle)
{
    for (size_t i = 0; i < 7; ++i)
    {
        const auto& slot = slots[i];
        SCOPED_TRACE (slot.title);
        auto& d = dial (i);

        EXPECT_EQ (d.getTitle(), slot.title);
        EXPECT_EQ (d.getSliderStyle(), juce::Slider::RotaryHorizontalVerticalDrag);
        EXPECT_EQ (d.getTextBoxPosition(), slot.textBoxAbove ? juce::Slider::TextBoxAbove : juce::Slider::TextBoxBelow);
        EXPECT_TRUE (d.isTextBoxEditable());
        EXPECT_EQ (d.getTextBoxWidth(), 62);
        EXPECT_EQ (d.getTextBoxHeight(), 19);
        EXPECT_EQ (d.findColour (juce::Slider::textBoxTextColourId), juce::Colour (slot.textColour));
        EXPECT_EQ (d.findColour (juce::Slider::textBoxBackgroundColourId), juce::Colours::transparentBlack);
        EXPECT_EQ (d.findColour (juce::Slider::textBoxOutlineColourId), juce::Colours::transparentBlack);
        EXPECT_EQ (&d.getLookAndFeel(), &Access::metalLook (*host.editor));
        EXPECT_TRUE (d.isVisible());
        EXPECT_EQ (d.getParentComponent(), host.editor.get());
        EXPECT_FALSE (d.knob.isNull());
        // ASSERT ends the whole test at the first dial without an attachment, rather than checking
        // the remaining slots.
        ASSERT_NE (Access::dialAttachments (*host.editor)[i], nullptr);

        if (slot.enableId == nullptr)
        {
            EXPECT_EQ (d.enableParameter, nullptr);
            EXPECT_TRUE (d.getTooltip().isEmpty());
        }
        else
        {
            EXPECT_EQ (d.enableParameter, &parameter (slot.enableId));
            EXPECT_EQ (d.getTooltip(), "Drag to adjust. Click or press Space to switch this section on or off.");
            // Watcher k belongs to dial k + 2.
            EXPECT_NE (Access::enableWatchers (*host.editor)[i - 2], nullptr);
        }

        // The attachment binds the dial to its amount: a change from the host moves the dial.
        auto& amountParameter = parameter (slot.amountId);
        // The value is normalised, so the dial shows it in the parameter's own range. For "in",
        // with a range of -24 to 24 dB, 0.75 becomes +12 dB.
        amountParameter.setValueNotifyingHost (0.75f);
        EXPECT_DOUBLE_EQ (d.getValue(), amountParameter.convertFrom0to1 (0.75f));
    }
}

TEST_F (DialHandling, KeepsTheFrameworksRotaryAngles)
{
    const auto rotary = dial (bodyDial).getRotaryParameters();
    // The sweep runs from 1.2π to 2.8π, that is 1.6π or 288 degrees.
    EXPECT_FLOAT_EQ (rotary.startAngleRadians, 1.2f * juce::MathConstants<float>::pi);
    EXPECT_FLOAT_EQ (rotary.endAngleRadians, 2.8f * juce::MathConstants<float>::pi);
}

TEST (DialSetUp, StartsAtTheParametersSoTheFirstPaintNeedsNoFade)
{
    EditorOnProcessor host { fullEdition };
    // The first editor is destroyed before the parameters change, so the values checked below can
    // only come from the new editor reading them when it is built.
    host.editor.reset();
    host.set ("weight", 0.25f);
    host.set ("in", 12.0f);
    host.set ("body_enabled", 0.0f);
    // Same arguments EditorOnProcessor passes, so the rebuilt editor matches the fixture's.
    host.editor = std::make_unique<TavrinEditor> (host.processor, host.processor.parameters,
                                                  host.processor.limiterReduction, host.processor.motion, fullEdition);

    const auto& dials = Access::dials (*host.editor);
    EXPECT_FLOAT_EQ (dials[bodyDial].shownValue, 0.25f);
    EXPECT_FLOAT_EQ (dials[bodyDial].shownProportion, 0.25f);
    EXPECT_FLOAT_EQ (dials[bodyDial].enabledAmount, 0.0f);
    // Tape was never switched off, so its dial starts fully enabled.
    EXPECT_FLOAT_EQ (dials[3].enabledAmount, 1.0f);
    EXPECT_FLOAT_EQ (dials[0].shownProportion, 0.75f);  // +12 dB of -24..24
    EXPECT_FLOAT_EQ (dials[0].enabledAmount, 1.0f);
}

TEST (DialSetUp, ASingleEditionConfiguresOnlyItsOwnDial)
{
    EditorOnProcessor host { duzedozEdition };
    const auto& dials = Access::dials (*host.editor);

    for (size_t i = 0; i < 7; ++i)
    {
        SCOPED_TRACE (i);
        // Dial 6 is DENSITY; every other dial must be left bare.
        const bool own = i == 6;
        EXPECT_EQ (dials[i].getParentComponent() != nullptr, own);
        EXPECT_EQ (Access::dialAttachments (*host.editor)[i] != nullptr, own);
        EXPECT_EQ (dials[i].enableParameter != nullptr, own);
        EXPECT_EQ (dials[i].knob.isValid(), own);
    }

    EXPECT_EQ (dials[6].enableParameter, host.processor.parameters.getParameter ("density_enabled"));
    // Watcher index 4 belongs to dial 6, by the i - 2 offset.
    for (size_t k = 0; k < 5; ++k)
        EXPECT_EQ (Access::enableWatchers (*host.editor)[k] != nullptr, k == 4) << k;
}

TEST_F (DialHandling, AClickThatStaysWithinThreeAndAHalfPixelsSwitchesTheSection)
{
    // Distances from the press point of 0, 3, 3.49 and about 3.39 (2.4 √2) all stay under 3.5
    // pixels, so each release counts as a click.
    const std::vector<Point> releases = { { 0.0f, 0.0f }, { 3.0f, 0.0f }, { -3.49f, 0.0f }, { 2.4f, -2.4f } };

    for (const auto offset : releases)
    {
        for (const float before : { 1.0f, 0.0f })
        {
            SCOPED_TRACE (juce::String (offset.x) + ", " + juce::String (offset.y) + " from " + juce::String (before));
            host.set ("body_enabled", before);
            host.set ("weight", 0.3f);
            // Reset per pass, because expectGestures checks absolute counts.
            amountGestures.begun = amountGestures.ended = enableGestures.begun = enableGestures.ended = 0;
            // Cleared so the 0.28 seen after the press can only come from mouseDown.
            dial (bodyDial).pressFlash = 0.0f;

            Press press (dial (bodyDial), pressPoint, juce::ModifierKeys::leftButtonModifier);
            // The press alone sets the flash to 0.28; a release that ends a click raises it to
            // 0.76.
            EXPECT_FLOAT_EQ (dial (bodyDial).pressFlash, 0.28f);
            press.dragTo (pressPoint + offset);
            press.release (pressPoint + offset);

            // The switch flips in both directions, with one gesture and no change to the amount.
            EXPECT_FLOAT_EQ (enabled(), 1.0f - before);
            EXPECT_FLOAT_EQ (amount(), 0.3f);
            expectGestures (1, 0);
            EXPECT_FLOAT_EQ (dial (bodyDial).pressFlash, 0.76f);
            EXPECT_FALSE (dial (bodyDial).pressedWithLeft);
            EXPECT_FALSE (dial (bodyDial).dragging);
        }
    }
}

TEST_F (DialHandling, ADragOfThreeAndAHalfPixelsTurnsTheDialFromThePressPoint)
{
    // The framework's rotary drag: 250 pixels of right-or-up movement sweep the whole range.
    Press press (dial (bodyDial), pressPoint, juce::ModifierKeys::leftButtonModifier);

    press.dragTo (pressPoint + Point (3.49f, 0.0f));
    // At 3.49 pixels the drag has not started yet, so the amount keeps its starting 0.
    EXPECT_FLOAT_EQ (amount(), 0.0f);
    EXPECT_FALSE (dial (bodyDial).dragging);

    press.dragTo (pressPoint + Point (3.5f, 0.0f));
    EXPECT_TRUE (dial (bodyDial).dragging);
    // Once the drag starts, movement is measured from the press point, not from where the
    // threshold was crossed: 3.5 / 250 gives 0.014.
    EXPECT_FLOAT_EQ (amount(), 0.014f);

    press.dragTo (pressPoint + Point (10.0f, -10.0f));
    // Right 10 plus up 10 is 20 pixels, and 20 / 250 gives 0.08.
    EXPECT_FLOAT_EQ (amount(), 0.08f);
    press.release (pressPoint + Point (10.0f, -10.0f));

    EXPECT_FLOAT_EQ (enabled(), 1.0f);
    expectGestures (0, 1);
    // A drag's release leaves the flash at the press value of 0.28, not the click value of 0.76.
    EXPECT_FLOAT_EQ (dial (bodyDial).pressFlash, 0.28f);
    EXPECT_FALSE (dial (bodyDial).dragging);
}

TEST_F (DialHandling, ADragThatComesBackNearThePressPointKeepsTurning)
{
    Press press (dial (bodyDial), pressPoint, juce::ModifierKeys::leftButtonModifier);
    press.dragTo (pressPoint + Point (25.0f, 0.0f));
    // 25 / 250 gives 0.1.
    EXPECT_FLOAT_EQ (amount(), 0.1f);

    press.dragTo (pressPoint + Point (1.0f, 0.0f));
    // Back within 1 pixel, the dial is still dragging and follows the pointer to 1 / 250 = 0.004;
    // the release does not switch the section.
    EXPECT_FLOAT_EQ (amount(), 0.004f);
    press.release (pressPoint + Point (1.0f, 0.0f));

    EXPECT_FLOAT_EQ (enabled(), 1.0f);
    expectGestures (0, 1);
}

TEST_F (DialHandling, ARightButtonClickOrDragOnASectionDialDoesNothing)
{
    for (const auto end : { Point (0.0f, 0.0f), Point (30.0f, 0.0f) })
    {
        SCOPED_TRACE (end.x);
        Press press (dial (bodyDial), pressPoint, juce::ModifierKeys::rightButtonModifier);
        press.dragTo (pressPoint + end);
        press.release (pressPoint + end);

        // Right button: no turn, no switch, no flash and no gestures, whether the pointer stays
        // put or moves 30 pixels.
        EXPECT_FLOAT_EQ (amount(), 0.0f);
        EXPECT_FLOAT_EQ (enabled(), 1.0f);
        EXPECT_FLOAT_EQ (dial (bodyDial).pressFlash, 0.0f);
        expectGestures (0, 0);
    }
}

TEST_F (DialHandling, GainDialsTurnAtOnceWhateverTheButtonAndNeverSwitchAnything)
{
    auto& input = dial (0);
    // Declared after the fixture's members, so it detaches before they are destroyed.
    GestureCounter inputGestures (parameter ("in"));

    for (const auto button : { juce::ModifierKeys::leftButtonModifier, juce::ModifierKeys::rightButtonModifier })
    {
        SCOPED_TRACE (button);
        host.set ("in", 0.0f);
        input.pressFlash = 0.0f;

        Press press (input, pressPoint, button);
        // The gain dials turn with no threshold: 2.5 / 250 is 1 %, which is 0.48 dB from 0.
        press.dragTo (pressPoint + Point (2.5f, 0.0f));  // 1 % of the 48 dB range
        EXPECT_NEAR (parameter ("in").convertFrom0to1 (parameter ("in").getValue()), 0.48f, 1.0e-4f);
        press.release (pressPoint + Point (2.5f, 0.0f));

        // Only the left button lights the flash on a gain dial.
        EXPECT_FLOAT_EQ (input.pressFlash, button == juce::ModifierKeys::leftButtonModifier ? 0.28f : 0.0f);
    }

    // One gesture per press, for both buttons.
    EXPECT_EQ (inputGestures.begun, 2);
    EXPECT_EQ (inputGestures.ended, 2);
    expectGestures (0, 0);
}

TEST_F (DialHandling, SpaceSwitchesASectionAndOtherKeysGoToTheSlider)
{
    const auto space = juce::KeyPress (juce::KeyPress::spaceKey);
    const auto shiftSpace = juce::KeyPress (juce::KeyPress::spaceKey, juce::ModifierKeys::shiftModifier, ' ');

    EXPECT_TRUE (dial (bodyDial).keyPressed (space));
    // Space, plain or with shift, flips the switch each time, with one gesture per flip and no
    // flash.
    EXPECT_FLOAT_EQ (enabled(), 0.0f);
    EXPECT_TRUE (dial (bodyDial).keyPressed (shiftSpace));
    EXPECT_FLOAT_EQ (enabled(), 1.0f);
    expectGestures (2, 0);
    EXPECT_FLOAT_EQ (dial (bodyDial).pressFlash, 0.0f);

    // The slider steps the amount on an arrow key and ignores a letter.
    EXPECT_TRUE (dial (bodyDial).keyPressed (juce::KeyPress (juce::KeyPress::upKey)));
    // The up arrow is passed to the slider, which raises the normalised amount by 0.001.
    EXPECT_FLOAT_EQ (amount(), 0.001f);
    // Unhandled keys return false, so they travel on to other components.
    EXPECT_FALSE (dial (bodyDial).keyPressed (juce::KeyPress ('a')));
    EXPECT_FLOAT_EQ (enabled(), 1.0f);

    for (size_t gain : { 0u, 1u })
    {
        SCOPED_TRACE (gain);
        // The gain dials have no switch, so space is not handled there; the switch gesture count
        // stays at 2.
        EXPECT_FALSE (dial (gain).keyPressed (space));
    }
    EXPECT_EQ (enableGestures.begun, 2);
}

TEST_F (DialHandling, ASwitchAtHalfOrMoreGoesOffAndBelowHalfGoesOn)
{
    // The rule: a value of 0.5 or more flips to 0, and anything below flips to 1. 0.49 goes on and
    // 0.5 goes off.
    const struct { float before, after; } cases[] = { { 0.0f, 1.0f }, { 0.49f, 1.0f }, { 0.5f, 0.0f }, { 0.51f, 0.0f }, { 1.0f, 0.0f } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.before);
        parameter ("body_enabled").setValueNotifyingHost (c.before);
        EXPECT_TRUE (dial (bodyDial).keyPressed (juce::KeyPress (juce::KeyPress::spaceKey)));
        EXPECT_FLOAT_EQ (enabled(), c.after);
    }
}

TEST_F (DialHandling, ShowsPercentForSectionsAndDecibelsForGains)
{
    // Sections show whole percent, rounding halves to even: 0.125 is 12.5, shown as "12 %", and
    // 0.375 is 37.5, shown as "38 %". Gains show dB with one decimal.
    const struct { size_t dial; double value; const char* text; } cases[] = {
        { bodyDial, 0.125, "12 %" },  // halves to even
        { bodyDial, 0.375, "38 %" },
        { bodyDial, 0.5, "50 %" },
        { 6, 1.0, "100 %" },
        { 0, 0.0, "0.0 dB" },
        { 0, -12.0, "-12.0 dB" },
        { 1, 6.5, "6.5 dB" },
        { 1, 24.0, "24.0 dB" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.text);
        EXPECT_EQ (dial (c.dial).getTextFromValue (c.value), c.text);
    }

    // The text boxes show the new format from the start.
    ASSERT_NE (dial (bodyDial).valueLabel.getComponent(), nullptr);
    // Weight starts at 0 and "in" at 0 dB.
    EXPECT_EQ (dial (bodyDial).valueLabel->getText(), "0 %");
    ASSERT_NE (dial (0).valueLabel.getComponent(), nullptr);
    EXPECT_EQ (dial (0).valueLabel->getText(), "0.0 dB");
}

TEST_F (DialHandling, TypingANumberSetsTheAmountInPercent)
{
    // Section dials read typed text as percent, with or without the sign. Gain dials read it in
    // the parameter's own dB.
    const struct { size_t dial; const char* id; const char* typed; float expected; } cases[] = {
        { bodyDial, "weight", "75", 0.75f },
        { bodyDial, "weight", "50 %", 0.5f },
        { 5, "punch", "12.5", 0.125f },
        { 0, "in", "-6", -6.0f },  // the gain dials keep the parameter's own conversion
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.typed);
        auto* label = dial (c.dial).valueLabel.getComponent();
        ASSERT_NE (label, nullptr);
        // Synchronous notification carries the text through slider and attachment before the check
        // below reads the parameter.
        label->setText (c.typed, juce::sendNotificationSync);
        EXPECT_NEAR (parameter (c.id).convertFrom0to1 (parameter (c.id).getValue()), c.expected, 1.0e-6f);
    }
}
