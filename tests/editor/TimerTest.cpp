/*
 * Tests the editor's timer tick: how it eases its animated values, how long published figures and
 * a clip stay current, when the card, meter and brand flicker move, how it runs while hidden, and
 * which rectangles each tick invalidates. Each test builds a ShownEditor, writes figures into the
 * processor's TavrinMotion with publish() as the audio thread would, advances the clock with
 * tick(), and reads or sets private editor state through TavrinEditorTestAccess. Table tests that
 * share one editor call bringToRest between cases, so that one case's leftovers cannot repaint in
 * the next. distinct() turns a tick's invalidated rectangles into a sorted set, so that they can
 * be compared with the expected regions.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <tuple>
#include <vector>

#include "../common/NativeWindows.h"
#include "MusicLikeMotion.h"
#include "PaintingTestSupport.h"
#include "ShownEditor.h"
#include "plugin/TavrinSections.h"

namespace juce
{
// Failed comparisons of invalidated areas print as rectangles.
static void PrintTo (const Rectangle<int>& r, std::ostream* os)
{
    *os << "(" << r.getX() << ", " << r.getY() << ", " << r.getWidth() << ", " << r.getHeight() << ")";
}
} // namespace juce

namespace
{
using Access = TavrinEditorTestAccess;
using Rect = juce::Rectangle<int>;

// One 60 Hz frame, the step ShownEditor::tick takes by default; the 10000 ms and 179.9 ms steps
// below rely on the editor clamping every step to 50 ms.
constexpr double frameMs = 1000.0 / 60.0;
// Edition index of the full chain: runEverySection treats any negative index this way and switches
// on every section plus the limiter.
constexpr int fullChain = -1;
// Edition index whose cases below use the ignite and density_enabled parameters, scene 4, panel 4
// and dial 6; it has no oscilloscope, so its scope history is never copied.
constexpr int duzedoz = 4;

/** One publication of the audio thread. */
struct Figures
{
    float level = 0.0f;
    float low = 0.0f;
    float mid = 0.0f;
    float high = 0.0f;
    // A stopped host at 120 BPM makes the free-running beat advance 2 beats a second.
    float tempo = 120.0f;
    // A negative phase marks a host that is not playing; 0 already counts as a playing host's
    // phase, as the beat cases show.
    float beatPhase = -1.0f;
};

void publish (TavrinMotion& motion, const Figures& f)
{
    // The figures themselves need no ordering among each other; only the sequence bump below
    // publishes them.
    constexpr auto relaxed = std::memory_order_relaxed;
    motion.level.store (f.level, relaxed);
    motion.low.store (f.low, relaxed);
    motion.mid.store (f.mid, relaxed);
    motion.high.store (f.high, relaxed);
    motion.tempo.store (f.tempo, relaxed);
    motion.beatPhase.store (f.beatPhase, relaxed);
    // Bumped last and with release ordering, so that a reader acquiring the new sequence sees
    // every store above; the editor takes a changed sequence as a new publication and notes its
    // time for the freshness check. An empty Figures still bumps it, which is how bringToRest and
    // the scope test publish silence.
    motion.sequence.fetch_add (1, std::memory_order_release);
}

/** The invalidated area as a set: each rectangle once, in a fixed order. */
std::vector<Rect> distinct (std::vector<Rect> rects)
{
    // Orders rectangles by x, then y, then width, then height, so that two sets holding the same
    // rectangles compare equal whatever order the editor invalidated them in.
    const auto key = [] (Rect r) { return std::make_tuple (r.getX(), r.getY(), r.getWidth(), r.getHeight()); };
    std::sort (rects.begin(), rects.end(), [&] (Rect a, Rect b) { return key (a) < key (b); });
    // Sorted first so that std::unique sees every duplicate next to its twin: {A, B, A} becomes
    // {A, B}.
    rects.erase (std::unique (rects.begin(), rects.end()), rects.end());
    return rects;
}

/** Undoes what a case of the repaint table changed and lets the editor settle: parameters at
    their defaults, silence, no clip, no reduction, nothing pressed. The flicker is put off and the
    card clock restarted, so that neither comes due in the middle of another case. */
bool bringToRest (ShownEditor& shown)
{
    auto& editor = shown.editor();
    // Goes through setValueNotifyingHost so that the editor's listeners see each reset as they
    // would a host change.
    for (auto* parameter : shown.rig.processor.getParameters())
        parameter->setValueNotifyingHost (parameter->getDefaultValue());

    shown.motion().clip = false;
    shown.rig.processor.limiterReduction = 0.0f;
    // Publishes silence, which also bumps the sequence so that stale loud figures stop counting.
    publish (shown.motion(), {});
    for (auto& dial : Access::dials (editor))
        dial.pressedWithLeft = false;
    Access::limiterSwitch (editor).setState (juce::Button::buttonNormal);
    // Pushes the next flicker a million seconds away, far past any case.
    Access::flickerNext (editor) = shown.now + 1.0e9;
    // Restarts the card cycle at the face at rest, so the card cannot flip during the next case.
    Access::cardStart (editor) = shown.now;

    // Each caller asserts this: if the editor still repaints after 120 ticks, every later
    // expectation in the table would fail for the wrong reason.
    return shown.settle();
}

/** Puts a section dial's smoothed values on the parameter's, as after a long settled spell. */
void settleDial (TavrinEditor::Dial& dial)
{
    // With both smoothed values already on the target, the dial has nothing left to ease, so a
    // case that moves an amount this way sees only its scene repaint, not the dial.
    dial.shownValue = (float) dial.getValue();
    dial.shownProportion = (float) dial.valueToProportionOfLength (dial.getValue());
}
} // namespace

// Each case sets a value, publishes, and ticks one frame of 16.67 ms; the share moved is 1 -
// exp(-16.67 / c). With c = 45 ms that is 0.3095 of the way from 0 to a target of 1; with c = 75
// ms a full glow falls to exp(-0.222) = 0.8007; with c = 35 ms the sheen drive rises to 0.3789.
TEST (TimerEasing, MovesEachValueByItsTimeConstantsSharePerFrame)
{
    using Value = float& (*) (TavrinEditor&);
    // Captureless lambdas decay to function pointers, so one table column can name which editor
    // value a case sets and reads back.
    const Value glow = [] (TavrinEditor& e) -> float& { return Access::glow (e); };
    const Value sheenDrive = [] (TavrinEditor& e) -> float& { return Access::sheenDrive (e); };

    struct Case
    {
        const char* what;
        Figures published;
        Value value;
        float start;
        float expected;
    };
    const Case cases[] = {
        { "a loud level raises the glow by c45, about 0.310", { 0.5f }, glow, 0.0f, 0.3095f },
        { "silence lowers a full glow by c75, about 0.199", { 0.0f }, glow, 1.0f, 0.8007f },
        { "a strong high band raises the sheen drive by c35, about 0.379", { 0.0f, 0.0f, 0.0f, 1.0f }, sheenDrive, 0.0f, 0.3789f },
        { "a level of 0.33 keeps a full glow full", { 0.33f }, glow, 1.0f, 1.0f },
        { "a level of 0.0006 gives no light", { 0.0006f }, glow, 0.0f, 0.0f },
    };

    // One editor serves every case; each case writes its own start value and publishes fresh
    // figures before ticking.
    ShownEditor shown (duzedoz);
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        c.value (shown.editor()) = c.start;
        publish (shown.motion(), c.published);
        shown.tick();
        EXPECT_NEAR (c.value (shown.editor()), c.expected, 1.0e-4f);
    }
}

// A value within reach of its target is snapped onto it rather than eased forever, and that snap
// is the only repaint: the tick after must invalidate nothing.
TEST (TimerEasing, AValueNearItsTargetLandsOnItAndIsRepaintedOnce)
{
    struct Case
    {
        const char* what;
        float offset;
        bool repainted;
    };
    const Case cases[] = {
        { "0.0019 above", 0.0019f, true },
        { "0.0019 below", -0.0019f, true },
        { "a hair above", 1.0e-5f, true },
        { "on it", 0.0f, false },
    };

    ShownEditor shown (fullChain);
    // Settling first leaves the fader as the only thing a case can move.
    ASSERT_TRUE (shown.settle());
    auto& fader = Access::thresholdFader (shown.editor());
    const auto value = (float) fader.getValue();
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        fader.shownValue = value + c.offset;
        // An offset as small as 1e-5 still counts as a change and repaints exactly the fader; an
        // offset of 0 repaints nothing.
        EXPECT_EQ (distinct (shown.tick()), c.repainted ? std::vector<Rect> { fader.getBounds() } : std::vector<Rect>());
        EXPECT_EQ (fader.shownValue, value);
        EXPECT_TRUE (shown.tick().empty());
    }
}

// The editor stamps the time it saw a new sequence; figures count only while fewer than 125 ms
// have passed since then, so 124.9 still counts and 125.0 does not.
TEST (TimerFreshness, PublishedFiguresGoStale125MillisecondsAfterTheLastNewOne)
{
    struct Case
    {
        double msAfterPublication;
        bool fresh;
    };
    const Case cases[] = { { frameMs, true }, { 124.9, true }, { 125.0, false }, { 400.0, false } };

    ShownEditor shown (duzedoz);
    auto& glow = Access::glow (shown.editor());
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.msAfterPublication);
        shown.now = 200000.0;  // whole milliseconds, so the differences are exact
        publish (shown.motion(), { 0.5f });
        // A zero step makes the editor see this publication exactly at 200000, which the assertion
        // confirms before the timed tick.
        shown.tick (0.0);
        ASSERT_EQ (Access::lastPublishTime (shown.editor()), 200000.0);

        // A loud level lifts a half glow while it counts; once stale, silence lowers it.
        glow = 0.5f;
        // No publication here: the editor must judge the old figures by their age alone. The 400
        // ms case is clamped to a 50 ms step but still measured as stale by the full age.
        shown.tick (c.msAfterPublication);
        EXPECT_EQ (glow > 0.5f, c.fresh);
        EXPECT_EQ (glow < 0.5f, ! c.fresh);
    }
}

// The tick that sees the clip flag clears it and starts the hold; a later tick lifts the LED
// toward 1 until 180 ms have passed, then lets it fall. Each row repaints the LED exactly once.
TEST (TimerClipLed, HoldsItsLightFor180MillisecondsAfterAClip)
{
    struct Case
    {
        double msAfterClip;
        float expectedGlow;  // from half lit
    };
    const Case cases[] = {
        { frameMs, 0.6894f },  // held: toward 1 by c35 of a frame
        { 179.9, 0.8802f },    // held: toward 1 by c35 of the clamped 50 ms
        { 180.0, 0.2567f },    // let go: toward 0 by c75 of the clamped 50 ms
    };

    ShownEditor shown (fullChain);
    auto& glow = Access::clipGlow (shown.editor());
    const auto clipLed = shown.editor().at (TavrinEditor::clipLedRect);
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.msAfterClip);
        shown.now = 200000.0;  // whole milliseconds, so the differences are exact
        shown.motion().clip = true;
        shown.tick (0.0);
        // The tick consumes the clip flag, so a clip is counted once however long the editor takes
        // to look.
        ASSERT_FALSE (shown.motion().clip.load());

        glow = 0.5f;
        const auto repainted = distinct (shown.tick (c.msAfterClip));
        EXPECT_NEAR (glow, c.expectedGlow, 1.0e-4f);
        EXPECT_EQ (std::count (repainted.begin(), repainted.end(), clipLed), 1);
    }
}

// For each tick of a long run, the card is repainted exactly when a recording of paintCard differs
// from the one before, so that no needless and no missing card repaint goes unnoticed.
TEST (TimerCard, RepaintsTheCardOnEveryTickOfItsCycleWhosePictureMovedAndOnNoOther)
{
    ShownEditor shown (fullChain);
    auto& editor = shown.editor();
    ASSERT_TRUE (bringToRest (shown));
    const auto cardArea = editor.at (TavrinEditor::cardAreaRect);
    const auto picture = [&editor]
    {
        return painting_test::record (editor.getLocalBounds(), [&editor] (juce::Graphics& g) { Access::paintCard (editor, g); });
    };
    const auto samePicture = [] (const RecordingContext& a, const RecordingContext& b)
    {
        using Call = RecordingContext::Call;
        // Compares recorded drawing calls one by one on kind, bounds, opacity, transform, image
        // and clip; a different number of calls also counts as a changed picture.
        return std::equal (a.calls.begin(), a.calls.end(), b.calls.begin(), b.calls.end(), [] (const Call& x, const Call& y)
        {
            return x.kind == y.kind && x.bounds == y.bounds && x.opacity == y.opacity
                && x.transform == y.transform && x.image == y.image && x.clip == y.clip;
        });
    };

    // Every 60 Hz tick of 26 s: from the face at rest through both flips of the 24.78 s cycle and
    // on into the next. The ticks fall half a frame off the cycle's start, so that none lands on
    // the first instant of a flip, where the card has not moved yet.
    Access::cardStart (editor) = shown.now - frameMs / 2;
    auto before = picture();
    int moved = 0;
    // 26 s at 60 ticks a second is 1560 ticks.
    for (int i = 0; i < 26 * 60; ++i)
    {
        const auto repainted = distinct (shown.tick());
        auto after = picture();
        const bool pictureMoved = ! samePicture (*before, *after);
        moved += pictureMoved ? 1 : 0;
        EXPECT_EQ (repainted, pictureMoved ? std::vector<Rect> { cardArea } : std::vector<Rect>())
            << "card clock " << Access::cardClock (editor);
        before = std::move (after);
    }

    // Each 0.64 s flip spans about 38 ticks at 60 Hz, so both flips give about 76 moving ticks;
    // more than 70 shows both were seen.
    EXPECT_GT (moved, 70);  // both flips, 0.64 s each, were seen
}

TEST (TimerBeat, TakesAPlayingHostsPhaseAndOtherwiseRunsAtTheClampedTempo)
{
    struct Case
    {
        const char* what;
        float tempo;
        float publishedPhase;
        float startPhase;
        float expectedPhase;  // after 50 ms
    };
    const Case cases[] = {
        { "stopped host, 120 BPM: 2 beats a second", 120.0f, -1.0f, 0.0f, 0.1f },
        { "no tempo: 0.9 beats a second", 0.0f, -1.0f, 0.0f, 0.045f },
        { "negative tempo: 0.9 beats a second", -30.0f, -1.0f, 0.0f, 0.045f },
        { "10 BPM is raised to 0.25 beats a second", 10.0f, -1.0f, 0.0f, 0.0125f },
        { "600 BPM is limited to 5 beats a second", 600.0f, -1.0f, 0.0f, 0.25f },
        { "the free-running phase wraps", 600.0f, -1.0f, 0.98f, 0.23f },
        { "a playing host's phase is taken as it is", 120.0f, 0.3f, 0.8f, 0.3f },
        { "a phase of 0 is a playing host's", 120.0f, 0.0f, 0.8f, 0.0f },
    };

    ShownEditor shown (duzedoz);
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        Access::localBeatPhase (shown.editor()) = c.startPhase;
        Figures figures;
        figures.tempo = c.tempo;
        figures.beatPhase = c.publishedPhase;
        publish (shown.motion(), figures);
        shown.tick (50.0);
        EXPECT_NEAR (Access::localBeatPhase (shown.editor()), c.expectedPhase, 1.0e-6f);
    }
}

TEST (TimerScope, OscilloscopeEditionsCopyTheRingOldestFirst)
{
    struct Case
    {
        int edition;
        std::uint32_t written;
    };
    // Ten samples written leaves the ring mostly unwritten; 300 written means it has wrapped and
    // the oldest samples were overwritten.
    const Case cases[] = { { fullChain, 10 }, { 3, 10 }, { 3, 300 }, { duzedoz, 10 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.edition);
        SCOPED_TRACE (c.written);
        ShownEditor shown (c.edition);
        auto& motion = shown.motion();
        // Every ring slot holds a distinct value, so the expected history shows which slot landed
        // where.
        for (size_t k = 0; k < TavrinMotion::scopeSize; ++k)
            motion.scope[k] = 1.0f + (float) k;  // sample k of the ring reads k + 1
        // The count of samples written so far, which locates both the newest sample and, after a
        // wrap, the oldest.
        motion.scopeWrite = c.written;

        auto& history = Access::scopeHistory (shown.editor());
        // The history is filled with a marker first, so that slots the editor leaves untouched
        // stay visible as -7.
        history.fill (-7.0f);
        publish (motion, {});
        shown.tick();

        std::array<float, 256> expected {};
        if (c.edition == duzedoz)
            expected.fill (-7.0f);  // no oscilloscope: nothing copied
        else if (c.written == 10)
            for (size_t i = 0; i < 10; ++i)
                expected[246 + i] = 1.0f + (float) i;  // 246 zeros, then scope[0] to scope[9]
        else
            for (size_t i = 0; i < 256; ++i)
                expected[i] = 1.0f + (float) ((44 + i) % 256);  // the oldest kept sample is number 44

        EXPECT_EQ (history, expected);
    }
}

// The gaps place the meter's per-frame step on either side of 0.003: a falling meter closes about
// 0.147 of its gap per frame (0.003 / 0.0204 to 0.003 / 0.0205), a rising one about 0.58 (0.003 /
// 0.0052 to 0.003 / 0.0051). A step that small is dropped and nothing repaints.
TEST (TimerMeter, DropsStepsOf3ThousandthsOrLess)
{
    struct Case
    {
        const char* what;
        float start;
        float figure;
        bool moves;
    };
    const Case cases[] = {
        { "falling, 0.0204 above the figure: rests", 0.2204f, 0.2f, false },
        { "falling, 0.0205 above the figure: follows", 0.2205f, 0.2f, true },
        { "rising, 0.0051 below the figure: rests", 0.2949f, 0.3f, false },
        { "rising, 0.0052 below the figure: follows", 0.2948f, 0.3f, true },
    };

    ShownEditor shown (fullChain);
    ASSERT_TRUE (shown.settle());
    auto& meterLevel = Access::meterLevel (shown.editor());
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        meterLevel = c.start;
        // The meter follows the processor's limiter reduction, read directly each tick rather than
        // through a publication.
        shown.rig.processor.limiterReduction = c.figure;
        const auto repainted = distinct (shown.tick());
        const bool meterRepainted = std::count (repainted.begin(), repainted.end(), Access::meterBounds (shown.editor())) == 1;
        EXPECT_EQ (meterLevel != c.start, c.moves);
        EXPECT_EQ (meterRepainted, c.moves);
    }

    // Followed from afar, the meter comes to rest within one step of that distance.
    meterLevel = 0.5f;
    shown.rig.processor.limiterReduction = 0.2f;
    for (int i = 0; i < 120; ++i)
        shown.tick();
    // Falling from 0.5, the meter stops once its next step would be 0.003 or less, which leaves a
    // gap of at most 0.0205; the gap one step earlier would have exceeded 0.0205, so the resting
    // gap is above 0.0205 x (1 - 0.147), about 0.0174.
    EXPECT_LE (meterLevel - 0.2f, 0.0205f);
    EXPECT_GT (meterLevel - 0.2f, 0.0174f);
}

TEST (TimerFlicker, NeverOnTheFirstTickAndNeverCloserThan6500Ms)
{
    ShownEditor shown (fullChain);
    auto& editor = shown.editor();
    const auto& flickerUntil = Access::flickerUntil (editor);

    shown.tick();
    const double opened = shown.now;
    // The first tick only schedules a flicker, 3300 to 5600 ms ahead; it never starts one.
    EXPECT_EQ (flickerUntil, 0.0);
    EXPECT_GE (Access::flickerNext (editor), opened + 3300.0);
    EXPECT_LT (Access::flickerNext (editor), opened + 5600.0);

    std::vector<double> starts;
    double lastUntil = 0.0;
    for (int i = 0; i < 60 * 300; ++i)
    {
        shown.tick();
        if (flickerUntil != lastUntil)
        {
            lastUntil = flickerUntil;
            // Each flicker lasts 110 ms, so its start is its end minus 110, and it must start on
            // the tick that set it.
            starts.push_back (flickerUntil - 110.0);
            EXPECT_EQ (starts.back(), shown.now);
            EXPECT_GT (Access::brandFlicker (editor), 0.0f);
        }
    }

    // With gaps of at most 15.5 s, 300 s holds at least 300 / 15.5, that is 19.4, starts after the
    // first.
    ASSERT_GE (starts.size(), 19u);  // five minutes hold at least 19 flickers
    EXPECT_GE (starts[0] - opened, 3300.0);
    // A flicker starts on the first tick at or after its scheduled time, so each bound allows up
    // to one frame late.
    EXPECT_LT (starts[0] - opened, 5600.0 + frameMs);
    for (size_t i = 1; i < starts.size(); ++i)
    {
        SCOPED_TRACE (i);
        EXPECT_GE (starts[i] - starts[i - 1], 6500.0);
        // Gaps lie between 6500 ms and 15500 ms, again plus up to one frame for the tick that
        // catches the start.
        EXPECT_LT (starts[i] - starts[i - 1], 15500.0 + frameMs);
    }
}

// Runs each single edition 0 to 4 for 30 s under music-like figures, with its section switched on.
// Every invalidated rectangle must lie inside the edition's own panel, and every part of the full
// chain (brand plate, card, clip LED, meter, limiter, other dials) must keep its initial zero
// state.
TEST (TimerSingleEditions, NeverTouchTheFullChainsPartsNorClearTheClip)
{
    for (int k = 0; k < 5; ++k)
    {
        SCOPED_TRACE (tavrinSections[k].name);
        ShownEditor shown (k);
        shown.runEverySection();
        MusicLikeMotion music (shown.motion(), shown.rig.processor.limiterReduction);
        auto& editor = shown.editor();
        const auto panel = editor.at (TavrinEditor::panelRect (k));

        int outsideThePanel = 0;
        for (int i = 0; i < 60 * 30; ++i)
        {
            music.publishFrame();
            for (const auto& r : shown.tick())
                outsideThePanel += panel.contains (r) ? 0 : 1;
        }

        EXPECT_EQ (outsideThePanel, 0);
        EXPECT_GT (Access::glow (editor), 0.0f);
        // A single edition leaves the clip flag set, so nothing in it consumes the clip.
        EXPECT_TRUE (shown.motion().clip.load());
        EXPECT_EQ (Access::midFollower (editor), 0.0f);
        EXPECT_EQ (Access::brandFlash (editor), 0.0f);
        EXPECT_EQ (Access::brandFlicker (editor), 0.0f);
        EXPECT_EQ (Access::flickerNext (editor), 0.0);
        EXPECT_EQ (Access::flickerUntil (editor), 0.0);
        EXPECT_EQ (Access::cardStart (editor), 0.0);
        EXPECT_EQ (Access::cardClock (editor), 0.0f);
        EXPECT_EQ (Access::clipUntil (editor), 0.0);
        EXPECT_EQ (Access::clipGlow (editor), 0.0f);
        EXPECT_EQ (Access::meterLevel (editor), 0.0f);
        EXPECT_EQ (Access::limiterSwitch (editor).onAmount, 0.0f);
        EXPECT_EQ (Access::limiterSwitch (editor).pressFlash, 0.0f);
        EXPECT_EQ (Access::thresholdFader (editor).shownValue, 0.0f);
        EXPECT_EQ (Access::releaseFader (editor).shownValue, 0.0f);
        EXPECT_EQ (Access::metalLook (editor).activeAmount, 0.0f);

        // Dials 0 and 1 are INPUT and OUTPUT, and section k has dial k + 2, which this edition
        // does use, so that one is skipped.
        for (size_t i = 0; i < 7; ++i)
        {
            if (i == (size_t) k + 2)
                continue;
            SCOPED_TRACE (i);
            const auto& dial = Access::dials (editor)[i];
            EXPECT_EQ (dial.pressFlash, 0.0f);
            EXPECT_EQ (dial.shownProportion, 0.0f);
            EXPECT_EQ (dial.enabledAmount, 1.0f);
            EXPECT_EQ (dial.shownValue, 0.0f);
        }
    }
}

TEST (TimerClock, ClampsTheTimeStepTo0To50Ms)
{
    struct Case
    {
        double elapsedMs;
        float dt;
    };
    // A negative step counts as 0 and anything over 50 ms counts as 50 ms; 10 ms passes unchanged.
    const Case cases[] = { { -5.0, 0.0f }, { 10.0, 0.01f }, { 50.0, 0.05f }, { 10000.0, 0.05f } };

    ShownEditor shown (duzedoz);
    // At 60 BPM the beat phase advances by exactly dt in seconds, which makes the clamped step
    // readable from the phase.
    shown.motion().tempo = 60.0f;  // one beat a second: the phase advances by dt
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.elapsedMs);
        Access::localBeatPhase (shown.editor()) = 0.0f;
        shown.tick (c.elapsedMs);
        EXPECT_FLOAT_EQ (Access::localBeatPhase (shown.editor()), c.dt);
        // The last tick time follows the real clock even when the step was clamped, so the next
        // step is measured from here.
        EXPECT_EQ (Access::lastTick (shown.editor()), shown.now);
    }
}

// Hidden by minimising, or by the host unmapping its own window, the editor stops asking for
// figures, animates nothing and ticks every 100 ms; shown again, it resumes at 60 Hz and moves on
// by a single clamped step.
TEST (TimerClock, HiddenTicksOnlyKeepTheClockStopPublishingAndComeTenTimesASecond)
{
    // A host's top-level window with the editor's own window embedded in it.
    const auto hostWindow = nativeWindows::create (0, 1200, 400);
    // The editor's view window is a child of the host window, so unmapping the parent hides the
    // view while the view itself stays mapped.
    const auto viewWindow = nativeWindows::create (hostWindow, 1200, 400);

    struct Case
    {
        const char* what;
        void* nativeWindow;
        std::function<void (ShownEditor&, bool)> hide;
    };
    const Case cases[] = {
        { "its window minimised", nullptr,
          [] (ShownEditor& shown, bool hidden) { shown.window.setMinimised (hidden); } },
        // The host closes its window only by unmapping it; the editor's own stays mapped.
        { "its host's window unmapped", reinterpret_cast<void*> (viewWindow),
          [&] (ShownEditor&, bool hidden) { nativeWindows::setMapped (hostWindow, ! hidden); } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        ShownEditor shown (fullChain, c.nativeWindow);
        auto& editor = shown.editor();
        auto& motion = shown.motion();
        shown.tick();
        EXPECT_TRUE (motion.active.load());

        c.hide (shown, true);
        publish (motion, { 0.5f, 0.1f, 0.1f, 0.1f, 120.0f, -1.0f });
        motion.clip = true;
        shown.rig.processor.limiterReduction = 0.5f;
        // Noted before the hidden tick, so it can be checked that the hidden editor never reads
        // the new publication.
        const auto sequenceSeen = Access::lastSequence (editor);
        const auto phase = Access::localBeatPhase (editor);
        const auto cardClock = Access::cardClock (editor);

        // Hidden, the editor rests: it only looks for being shown again, ten times a second.
        EXPECT_TRUE (shown.tick (10000.0).empty());
        EXPECT_FALSE (motion.active.load());
        EXPECT_EQ (Access::timerInterval (editor), 100);
        EXPECT_EQ (Access::lastTick (editor), shown.now);
        EXPECT_EQ (Access::lastSequence (editor), sequenceSeen);
        EXPECT_EQ (Access::glow (editor), 0.0f);
        EXPECT_EQ (Access::localBeatPhase (editor), phase);
        EXPECT_EQ (Access::cardClock (editor), cardClock);
        EXPECT_EQ (Access::meterLevel (editor), 0.0f);
        EXPECT_TRUE (motion.clip.load());

        // Shown again after ten seconds, the animation moves on by one clamped step only, and the
        // scene that the new level lights is repainted.
        c.hide (shown, false);
        const auto repainted = distinct (shown.tick (10000.0));
        EXPECT_TRUE (motion.active.load());
        EXPECT_EQ (Access::timerInterval (editor), 1000 / 60);
        EXPECT_NE (Access::lastSequence (editor), sequenceSeen);
        // Ten seconds have passed, but the step is clamped to 50 ms; at 120 BPM that is 0.05 x 2 =
        // 0.1 beat.
        EXPECT_FLOAT_EQ (Access::localBeatPhase (editor), phase + 0.05f * 2.0f);
        // The clip raised while hidden is consumed only once the editor is shown again.
        EXPECT_FALSE (motion.clip.load());
        // Scene 3 is the Attack trace, which the now fresh level of 0.5 lights.
        EXPECT_NE (std::find (repainted.begin(), repainted.end(), Access::sceneBounds (editor)[3]), repainted.end());
    }

    nativeWindows::destroy (hostWindow);
}

TEST (TimerShowing, AnEditorAsksForFiguresOnlyWhileItIsOnTheScreen)
{
    // Without a ShownEditor window, the editor is not on screen until it is added to the desktop
    // and made visible.
    EditorOnProcessor rig (duzedoz);
    auto& editor = *rig.editor;
    auto& active = rig.processor.motion.active;
    double now = 100000.0;

    Access::tick (editor, now += frameMs);
    EXPECT_FALSE (active.load());  // never put on the desktop

    editor.addToDesktop (0);
    editor.setVisible (true);
    Access::tick (editor, now += frameMs);
    EXPECT_TRUE (active.load());

    editor.setVisible (false);
    Access::tick (editor, now += frameMs);
    EXPECT_FALSE (active.load());
}

// The limiter switch's on amount fades in over many ticks, and the metal look of the faders
// follows it tick by tick, so the two must be equal on every tick and both reach exactly 1 within
// a second.
TEST (TimerLimiterControls, TheSwitchLightsTheFadersAsItFades)
{
    ShownEditor shown (fullChain);
    auto& editor = shown.editor();
    const auto& onAmount = Access::limiterSwitch (editor).onAmount;
    shown.rig.set ("limiter_enabled", 1.0f);

    shown.tick();
    EXPECT_GT (onAmount, 0.0f);
    EXPECT_LT (onAmount, 1.0f);
    EXPECT_EQ (Access::metalLook (editor).activeAmount, onAmount);

    for (int i = 0; i < 60; ++i)
        shown.tick();
    EXPECT_EQ (onAmount, 1.0f);
    EXPECT_EQ (Access::metalLook (editor).activeAmount, 1.0f);
}

// Each case starts from rest, makes one change, ticks once, and expects exactly the listed regions
// to be invalidated: nothing missing and nothing extra.
TEST (TimerRepaint, InvalidatesExactlyTheRegionsWhosePictureMoved)
{
    using Change = std::function<void (ShownEditor&)>;
    using Regions = std::function<std::vector<Rect> (ShownEditor&)>;

    const auto none = [] (ShownEditor&) {};
    const auto nothing = [] (ShownEditor&) { return std::vector<Rect>(); };
    // Region helpers read bounds from the editor at the time of checking; dial index k + 2 belongs
    // to section k, which sceneAndDial pairs with scene k.
    const auto scene = [] (size_t k) { return [k] (ShownEditor& s) { return std::vector<Rect> { Access::sceneBounds (s.editor())[k] }; }; };
    const auto panel = [] (int k) { return [k] (ShownEditor& s) { return std::vector<Rect> { s.editor().at (TavrinEditor::panelRect (k)) }; }; };
    const auto component = [] (juce::Component& (*get) (TavrinEditor&))
    {
        return [get] (ShownEditor& s) { return std::vector<Rect> { get (s.editor()).getBounds() }; };
    };
    const auto dial = [] (size_t i) { return [i] (ShownEditor& s) { return std::vector<Rect> { Access::dials (s.editor())[i].getBounds() }; }; };
    const auto sceneAndDial = [] (size_t k)
    {
        return [k] (ShownEditor& s) { return std::vector<Rect> { Access::sceneBounds (s.editor())[k], Access::dials (s.editor())[k + 2].getBounds() }; };
    };
    const auto fixed = [] (std::vector<Rect> rects) { return [rects] (ShownEditor&) { return rects; }; };
    const auto setting = [] (const char* id, float value) { return [id, value] (ShownEditor& s) { s.rig.set (id, value); }; };
    // Sets an amount and then settles its dial at once, so that only the section's scene moves
    // while it runs.
    const auto running = [] (const char* id, size_t dialIndex)
    {
        return [id, dialIndex] (ShownEditor& s)
        {
            s.rig.set (id, 0.5f);
            settleDial (Access::dials (s.editor())[dialIndex]);
        };
    };

    // At 1200 x 400 the brand plate, card area and clip LED lie here.
    const Rect brandPlate { 848, 340, 80, 18 };
    // Ten seconds back would be too early; each card case sets the clock so that the tick just
    // after lands inside a flip.
    const Rect cardArea { 67, 95, 108, 127 };
    const Rect clipLed { 110, 318, 23, 22 };

    struct Case
    {
        int edition;
        const char* what;
        Change change;
        Regions regions;
    };
    const Case cases[] = {
        { fullChain, "settled: nothing moves", none, nothing },
        { fullChain, "a mid-band accent flashes the brand plate",
          [] (ShownEditor& s) { publish (s.motion(), { 0.0f, 0.0f, 0.2f }); }, fixed ({ brandPlate }) },
        { fullChain, "a flicker starts on the brand plate",
          [] (ShownEditor& s) { Access::flickerNext (s.editor()) = s.now + frameMs; }, fixed ({ brandPlate }) },
        { fullChain, "the card turns",
          [] (ShownEditor& s) { Access::cardStart (s.editor()) = s.now + frameMs - 20300.0; }, fixed ({ cardArea }) },
        { fullChain, "the clock jumped across the flip to the back",
          [] (ShownEditor& s)
          {
              Access::cardClock (s.editor()) = 19.9f;
              // The stored clock says 19.9 s and the next tick finds 22.0 s, so that tick skipped
              // the flip to the back.
              Access::cardStart (s.editor()) = s.now + frameMs - 22000.0;
          },
          fixed ({ cardArea }) },
        { fullChain, "the clock jumped across the cycle's end",
          [] (ShownEditor& s)
          {
              Access::cardClock (s.editor()) = 22.0f;
              // The next tick finds 25.78 s, past the 24.78 s cycle's end, while the stored clock
              // still says 22.0.
              Access::cardStart (s.editor()) = s.now + frameMs - 25780.0;
          },
          fixed ({ cardArea }) },
        { fullChain, "a clip lights the clip LED", [] (ShownEditor& s) { s.motion().clip = true; }, fixed ({ clipLed }) },
        { fullChain, "the limiter is switched on",
          [] (ShownEditor& s)
          {
              s.rig.set ("limiter_enabled", 1.0f);
              // Zeroing the flash leaves only the limiter panel's own fade to repaint.
              Access::limiterSwitch (s.editor()).pressFlash = 0.0f;  // the switch's own flash has its row below
          },
          [] (ShownEditor& s) { return std::vector<Rect> { Access::limiterPanelBounds (s.editor()) }; } },
        { fullChain, "the limiter switch is held down",
          [] (ShownEditor& s) { Access::limiterSwitch (s.editor()).setState (juce::Button::buttonDown); },
          component ([] (TavrinEditor& e) -> juce::Component& { return Access::limiterSwitch (e); }) },
        { fullChain, "the threshold moves", setting ("limiter_threshold", -10.0f),
          component ([] (TavrinEditor& e) -> juce::Component& { return Access::thresholdFader (e); }) },
        { fullChain, "the release moves", setting ("limiter_release", 400.0f),
          component ([] (TavrinEditor& e) -> juce::Component& { return Access::releaseFader (e); }) },
        { fullChain, "the INPUT dial is pressed", [] (ShownEditor& s) { Access::dials (s.editor())[0].pressedWithLeft = true; }, dial (0) },
        { fullChain, "the OUTPUT gain moves", setting ("out", 6.0f), dial (1) },
        { fullChain, "the Body amount moves", setting ("weight", 0.5f), sceneAndDial (0) },
        { fullChain, "Tape is switched off", setting ("tape_enabled", 0.0f), panel (1) },
        { fullChain, "Body is switched off while its amount moves",
          [] (ShownEditor& s)
          {
              s.rig.set ("weight", 0.5f);
              s.rig.set ("body_enabled", 0.0f);
          },
          [] (ShownEditor& s) { return std::vector<Rect> { s.editor().at (TavrinEditor::panelRect (0)), Access::dials (s.editor())[2].getBounds() }; } },
        { fullChain, "Sheen runs", running ("air", 4), scene (2) },
        { fullChain, "Duzedoz runs", running ("ignite", 6), scene (4) },
        { fullChain, "the level rises: Attack trace and Tape reels",
          [] (ShownEditor& s) { publish (s.motion(), { 0.3f }); },
          [] (ShownEditor& s) { return std::vector<Rect> { Access::sceneBounds (s.editor())[1], Access::sceneBounds (s.editor())[3] }; } },
        { fullChain, "Sheen has an amount but is off: the sun stands still",
          [] (ShownEditor& s)
          {
              s.rig.set ("air", 0.5f);
              settleDial (Access::dials (s.editor())[4]);
              s.rig.set ("sheen_enabled", 0.0f);
              // The dial's fade is put straight at off too, so that the dial has nothing left to
              // animate.
              Access::dials (s.editor())[4].enabledAmount = 0.0f;
          },
          nothing },
        { fullChain, "a new publication under a steady light: Attack trace",
          [] (ShownEditor& s)
          {
              s.rig.set ("tape_enabled", 0.0f);  // keeps the reels out of it
              // With Tape off and its fade already at 0, the reels neither turn nor dim, so only
              // the trace can move.
              Access::dials (s.editor())[3].enabledAmount = 0.0f;
              // A glow already at full means the new publication cannot change the light, only the
              // trace.
              Access::glow (s.editor()) = 1.0f;
              publish (s.motion(), { 0.5f });
          },
          scene (3) },
        { fullChain, "the reels coast down", [] (ShownEditor& s) { Access::reelSpeed (s.editor()) = 0.5f; }, scene (1) },
        { fullChain, "the low band rises: Body pulse",
          [] (ShownEditor& s) { publish (s.motion(), { 0.0f, 0.2f }); }, scene (0) },
        { fullChain, "mids under stronger lows flash nothing: Body pulse only",
          [] (ShownEditor& s) { publish (s.motion(), { 0.0f, 0.3f, 0.2f }); }, scene (0) },
        { fullChain, "the gain reduction rises", [] (ShownEditor& s) { s.rig.processor.limiterReduction = 0.4f; },
          [] (ShownEditor& s) { return std::vector<Rect> { Access::meterBounds (s.editor()) }; } },
        { duzedoz, "Duzedoz edition settled", none, nothing },
        { duzedoz, "Duzedoz edition: the level rises while the scene rests",
          [] (ShownEditor& s) { publish (s.motion(), { 0.3f, 0.2f, 0.2f, 0.2f }); }, nothing },
        { duzedoz, "Duzedoz edition: the amount moves", setting ("ignite", 0.5f), sceneAndDial (4) },
        { duzedoz, "Duzedoz edition: runs", running ("ignite", 6), scene (4) },
        { duzedoz, "Duzedoz edition: switched off", setting ("density_enabled", 0.0f), panel (4) },
    };

    // The cases are run grouped by edition, one editor per edition, each case after bringToRest; a
    // case's own change is the only thing that can move.
    for (const int edition : { fullChain, duzedoz })
    {
        ShownEditor shown (edition);
        for (const auto& c : cases)
        {
            if (c.edition != edition)
                continue;

            SCOPED_TRACE (c.what);
            ASSERT_TRUE (bringToRest (shown));
            c.change (shown);
            const auto repainted = distinct (shown.tick());
            EXPECT_EQ (repainted, distinct (c.regions (shown)));
        }
    }
}
