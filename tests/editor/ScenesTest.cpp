/*
 * Checks how the editor paints each section's scene, reaching its private painting routines and
 * state through TavrinEditorTestAccess. Each test builds an editor for one edition with
 * EditorOnProcessor, then sets a section's shown value v and enabled amount e with setSection. It
 * paints into a RecordingContext and compares the recorded calls with geometry and colours worked
 * out in the test itself. The first group covers what every scene shares: the fade into an "OFF"
 * overlay, clipping to the scene, restoring the graphics state, and drawing nothing for an empty
 * or unready scene. The remaining groups trace the body, tape, sun, trace and dot-sphere routines
 * case by case through tables of worked numbers.
 */
#include <gtest/gtest.h>

#include "DrawingChecks.h"
#include "EditorTestSupport.h"
#include "ImagePixels.h"
#include "PaintingTestSupport.h"
#include "RecordingContext.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
using A = TavrinEditorTestAccess;
using Call = RecordingContext::Call;
using Kind = RecordingContext::Kind;
using RectF = juce::Rectangle<float>;

// Sections by row; a single edition's index is its section's row.
constexpr size_t body = 0, tape = 1, sheen = 2, attack = 3, density = 4;
// Edition numbers passed to EditorOnProcessor; the tests that paint several different sections use
// fullEdition, and the others use the single edition whose index matches the section.
constexpr int fullEdition = -1, bodyEdition = 0, tapeEdition = 1, sheenEdition = 2, attackEdition = 3,
              densityEdition = 4;

// Only calls that put pixels down count here; clip and save/restore calls are left out, so two
// recordings compare equal however their clip was set up.
bool draws (const Call& call)
{
    return call.kind == Kind::fillRect || call.kind == Kind::fillPath || call.kind == Kind::drawImage
        || call.kind == Kind::drawLine || call.kind == Kind::glyph;
}

// Keeps the drawing calls in recording order, which the element-by-element comparisons below rely
// on.
std::vector<Call> drawingCalls (const RecordingContext& record)
{
    std::vector<Call> result;
    std::copy_if (record.calls.begin(), record.calls.end(), std::back_inserter (result), draws);
    return result;
}

// The section's dial sits two places after its row in the dial array, so dials 0 and 1 are never
// touched here; shownValue is the amount v a scene is drawn with and enabledAmount the fade e.
void setSection (TavrinEditor& editor, size_t k, float v, float e)
{
    A::dials (editor)[k + 2].shownValue = v;
    A::dials (editor)[k + 2].enabledAmount = e;
}

// Paints only scene k, into a context the size of the whole editor, so anything drawn outside the
// scene would still be recorded and caught by the clip checks.
RecordingContext recordScene (TavrinEditor& editor, size_t k)
{
    RecordingContext record (editor.getLocalBounds());
    juce::Graphics g (record);
    A::paintScene (editor, g, k);
    return record;
}

// ASSERT_TRUE in a void helper returns only from the helper, so the calling test carries on after
// a non-colour fill is reported.
void expectColour (const Call& call, juce::uint32 argb, float alpha)
{
    ASSERT_TRUE (call.fill.isColour());
    expectColourNear (call.fill.colour, juce::Colour (argb), alpha);
}

// Example: centre (100, 50), width 20 and height 10 give the rectangle (90, 45, 20, 10).
RectF boxAround (juce::Point<float> centre, float width, float height)
{
    return { centre.x - width / 2.0f, centre.y - height / 2.0f, width, height };
}

// Bold at 0.038 of the editor's height; a 500-pixel-high editor gives a 19-pixel font. findText
// needs the same font to find the painted "OFF".
juce::Font offFont (const TavrinEditor& editor)
{
    return juce::Font (0.038f * static_cast<float> (editor.getHeight()), juce::Font::bold);
}
} // namespace

//==============================================================================
// The frame every scene shares

struct FadeCase
{
    // scene says whether the tape picture (its left reel) is drawn, and overlay whether "OFF" is
    // drawn over it.
    float e;
    bool scene;
    bool overlay;
};

TEST (ScenesFrame, SceneFadesIntoAGreyOffAsTheSectionSwitchesOff)
{
    EditorOnProcessor fixture (tapeEdition);
    auto& editor = *fixture.editor;
    const auto bounds = A::sceneBounds (editor)[tape];
    // The painted overlay must use this font for findText to match it and for the reference glyph
    // positions to line up.
    const auto font = offFont (editor);

    // Where the framework's drawText puts "OFF" centred in the scene.
    RecordingContext reference (editor.getLocalBounds());
    {
        juce::Graphics g (reference);
        g.setFont (font);
        g.drawText ("OFF", bounds, juce::Justification::centred, true);
    }
    // The positions the framework gives each glyph of "OFF"; the painted glyphs must match these
    // one by one.
    const auto expectedGlyphs = reference.callsOf (Kind::glyph);
    ASSERT_FALSE (expectedGlyphs.empty());

    // The table shows a cut at both ends: at e 0.001 the picture is not drawn at all, and at 0.999
    // the overlay is gone; only in between are both drawn.
    const FadeCase cases[] = {
        { 0.0f, false, true },
        { 0.001f, false, true },
        { 0.5f, true, true },
        { 0.999f, true, false },
        { 1.0f, true, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.e);
        setSection (editor, tape, 0.5f, c.e);
        const auto record = recordScene (editor, tape);

        // The left reel stands for the whole picture: it is drawn once when the scene shows and
        // carries opacity e.
        const auto reels = painting_test::drawsOf (record, A::reelA (editor));
        ASSERT_EQ (reels.size(), c.scene ? 1u : 0u);
        for (const auto& reel : reels)
            EXPECT_FLOAT_EQ (reel.opacity, c.e);

        // findText gives the index of the first matching glyph call, or a negative value when the
        // text is absent.
        const auto first = record.findText ("OFF", font);
        ASSERT_EQ (first >= 0, c.overlay);
        if (c.overlay)
        {
            for (size_t i = 0; i < expectedGlyphs.size(); ++i)
            {
                // The glyphs are expected as consecutive calls from the first one found, in the
                // same order as the reference.
                const auto& glyph = record.calls[(size_t) first + i];
                // The overlay fades out as the scene fades in; at e 0.5 the text's alpha is 0.5.
                expectColour (glyph, 0xffa9a9a9, 1.0f - c.e);
                EXPECT_NEAR (glyph.transform.getTranslationX(), expectedGlyphs[i].transform.getTranslationX(), 1.0e-3);
                EXPECT_NEAR (glyph.transform.getTranslationY(), expectedGlyphs[i].transform.getTranslationY(), 1.0e-3);
            }
        }

        // Everything stays inside the scene, images at high quality, and the state is handed back.
        for (const auto& call : drawingCalls (record))
            EXPECT_TRUE (bounds.contains (call.clip));
        // Every image in the scene, artwork or sprite alike, is asked for at high resampling
        // quality.
        for (const auto& call : record.callsOf (Kind::drawImage))
            EXPECT_EQ (call.quality, juce::Graphics::highResamplingQuality);
        // The last recorded call restores the state at depth 0: the scene leaves the Graphics as
        // it found it.
        EXPECT_EQ (record.calls.back().kind, Kind::restoreState);
        EXPECT_EQ (record.calls.back().depth, 0);
    }
}

struct ReadinessCase
{
    // single picks the body-edition editor rather than the full one. dropPanelArtwork empties the
    // artwork that editor's scenes draw from: panelCrop in the single edition, scaledBackdrop in
    // the full one.
    const char* name;
    bool single;
    juce::Rectangle<int> bounds;
    bool dropPanelArtwork;
};

TEST (ScenesFrame, NothingIsDrawnWithoutPanelArtworkOrForAnEmptyScene)
{
    // Both editors are shared by all cases; each case overwrites sceneBounds[body], and artwork
    // once dropped stays dropped, so the two dropping cases come last and each uses a different
    // editor.
    EditorOnProcessor full (fullEdition), single (bodyEdition);

    const ReadinessCase cases[] = {
        { "zero height", false, { 221, 136, 124, 0 }, false },
        { "zero width", false, { 221, 136, 0, 100 }, false },
        { "negative height", false, { 221, 136, 124, -3 }, false },
        { "no scaled backdrop", false, { 221, 136, 124, 100 }, true },
        { "no panel crop", true, { 71, 93, 193, 138 }, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto& editor = *(c.single ? single : full).editor;
        A::sceneBounds (editor)[body] = c.bounds;
        if (c.dropPanelArtwork)
            (c.single ? A::panelCrop (editor) : A::scaledBackdrop (editor)) = juce::Image();
        setSection (editor, body, 1.0f, 0.0f);   // switched off: only "OFF" would be drawn

        // Not even the save and restore of state is recorded: the routine returns before touching
        // the context.
        EXPECT_TRUE (recordScene (editor, body).calls.empty());
    }
}

TEST (ScenesFrame, ZeroHeightSceneLeavesEveryPixelAsItWas)
{
    EditorOnProcessor fixture (fullEdition);
    auto& editor = *fixture.editor;
    setSection (editor, attack, 0.0f, 0.0f);

    // Paints the attack scene at the given bounds into a transparent image and counts the pixels
    // left with a non-zero alpha.
    const auto touchedPixels = [&] (juce::Rectangle<int> bounds)
    {
        A::sceneBounds (editor)[attack] = bounds;
        // The image is cleared to transparent, so any non-zero alpha can only come from the scene.
        juce::Image frame (juce::Image::ARGB, editor.getWidth(), editor.getHeight(), true);
        {
            juce::Graphics g (frame);
            A::paintScene (editor, g, attack);
        }
        int touched = 0;
        for (int y = 0; y < frame.getHeight(); ++y)
            for (int x = 0; x < frame.getWidth(); ++x)
                touched += frame.getPixelAt (x, y).getAlpha() != 0 ? 1 : 0;
        return touched;
    };

    const auto laidOut = A::sceneBounds (editor)[attack];
    EXPECT_GT (touchedPixels (laidOut), 0);   // "OFF" shows in a scene of height
    // The same position and width with zero height must leave the image untouched: no overlay text
    // and no frame.
    EXPECT_EQ (touchedPixels (laidOut.withHeight (0)), 0);
}

struct DispatchCase
{
    size_t k;
    float v;
    // drawsScene says whether any drawing call at all is expected for that section and amount.
    bool drawsScene;
};

TEST (ScenesFrame, EachSectionGetsItsOwnSceneWithItsRectangleAmountAndFade)
{
    EditorOnProcessor fixture (fullEdition);
    auto& editor = *fixture.editor;
    // Non-zero glow, one trace sample and a sun frame give the attack and sheen routines something
    // to draw.
    A::glow (editor) = 0.6f;
    A::scopeHistory (editor)[100] = 0.3f;
    A::sunFrame (editor) = 5.5f;

    // The sun and the sphere need an amount; the trace is drawn whatever the amount.
    const DispatchCase cases[] = {
        { body, 0.0f, true }, { tape, 0.0f, true },
        { sheen, 0.0f, false }, { sheen, 0.4f, true },
        { attack, 0.0f, true }, { attack, 0.4f, true },
        { density, 0.0f, false }, { density, 0.4f, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "section " << c.k << ", v " << c.v);
        // At 0.999 the overlay is absent, so every drawing call comes from the section's own
        // routine.
        const auto e = 0.999f;   // no overlay
        setSection (editor, c.k, c.v, e);
        const auto bounds = A::sceneBounds (editor)[c.k];
        const auto drawn = drawingCalls (recordScene (editor, c.k));
        EXPECT_EQ (! drawn.empty(), c.drawsScene);

        // Body and tape are checked only for drawing something; only the sheen, attack and density
        // routines are called alone and compared.
        if (c.k < sheen || ! c.drawsScene)
            continue;

        // The same calls as the routine makes alone in a context clipped to the scene at opacity e.
        RecordingContext direct (editor.getLocalBounds());
        {
            juce::Graphics g (direct);
            g.reduceClipRegion (bounds);
            g.setOpacity (e);
            const auto r = bounds.toFloat();
            if (c.k == sheen)
                A::paintSun (editor, g, r, c.v, e);
            else if (c.k == attack)
                A::paintAttack (editor, g, r, c.v, e);
            else
                A::paintDensity (editor, g, r, c.v, e);
        }
        // Both lists hold only drawing calls, so the clip setup may differ, but kind, bounds,
        // opacity and fill must match call for call.
        const auto expected = drawingCalls (direct);
        ASSERT_EQ (drawn.size(), expected.size());
        for (size_t i = 0; i < drawn.size(); ++i)
        {
            EXPECT_EQ (drawn[i].kind, expected[i].kind);
            EXPECT_EQ (drawn[i].bounds, expected[i].bounds);
            EXPECT_EQ (drawn[i].opacity, expected[i].opacity);
            EXPECT_TRUE (drawn[i].fill == expected[i].fill);
        }
    }
}

//==============================================================================
// Body

struct BodyCase
{
    // v is the amount, p the body pulse and e the fade; the shares give the sprite box as
    // fractions of the scene's width and height.
    const char* name;
    float v, p, e;
    float widthShare, heightShare;   // of the scene
    float spriteOpacity;
    float glowAlpha;                 // at the centre; negative: no glow
};

// The table's shares fit 0.64 + 0.36 v + 0.065 v p across and 0.84 + 0.16 v + 0.045 v p down; for
// v 0.5 and p 0.5 that is 0.64 + 0.18 + 0.01625. With no amount the pulse changes nothing.
TEST (ScenesBody, TorsoSwellsWithTheAmountAndPulsesOverAnOrangeGlow)
{
    EditorOnProcessor fixture (bodyEdition);
    auto& editor = *fixture.editor;
    const auto bounds = A::sceneBounds (editor)[body];
    const auto r = bounds.toFloat();

    const BodyCase cases[] = {
        { "no amount: small, faint, no glow, pulse ignored", 0.0f, 0.8f, 0.6f, 0.64f, 0.84f, 0.22f * 0.6f, -1.0f },
        { "full amount and pulse: wider than the scene", 1.0f, 1.0f, 1.0f, 1.065f, 1.045f, 1.0f, 0.205f },
        { "half amount, half pulse, half on", 0.5f, 0.5f, 0.5f,
          0.64f + 0.18f + 0.01625f, 0.84f + 0.08f + 0.01125f, 0.61f * 0.5f, (0.095f + 0.0275f) * 0.25f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        setSection (editor, body, c.v, c.e);
        A::bodyPulse (editor) = c.p;
        const auto record = recordScene (editor, body);

        // The expected sprite box is centred on the scene, so at full amount it spills past the
        // scene's sides and is cut by the clip checked below.
        const auto box = boxAround (r.getCentre(), c.widthShare * r.getWidth(), c.heightShare * r.getHeight());
        const auto sprites = painting_test::drawsOf (record, A::sceneSprites (editor)[0]);
        ASSERT_EQ (sprites.size(), 1u);
        painting_test::expectNear (sprites[0].bounds, box, 2.0e-3f);
        EXPECT_NEAR (sprites[0].opacity, c.spriteOpacity, 1.0e-6f);
        EXPECT_EQ (sprites[0].clip, bounds);

        const auto fills = record.callsOf (Kind::fillPath);
        if (c.glowAlpha < 0.0f)
        {
            EXPECT_TRUE (fills.empty());
            continue;
        }

        ASSERT_EQ (fills.size(), 1u);
        // The glow reaches 0.13 of the scene's width times v past the sprite box on every side; at
        // v 0 it would have no size, which is why no glow is drawn then.
        const auto glowArea = box.expanded (0.13f * r.getWidth() * c.v);
        painting_test::expectNear (fills[0].bounds, glowArea, 2.0e-3f);
        ASSERT_TRUE (fills[0].fill.isGradient());
        const auto& gradient = *fills[0].fill.gradient;
        EXPECT_TRUE (gradient.isRadial);
        EXPECT_EQ (gradient.point1, r.getCentre());
        // The radial gradient's second point sits on the glow area's right edge at the centre's
        // height, so the fade reaches transparency at that edge.
        EXPECT_NEAR (gradient.point2.x, glowArea.getRight(), 2.0e-3f);
        EXPECT_EQ (gradient.point2.y, r.getCentreY());
        // The centre colour's alpha is the table's glow alpha times e; the outer colour is the
        // same hue fully transparent.
        expectColourNear (gradient.getColour (0), juce::Colour (0xffff991c), c.glowAlpha * c.e);
        EXPECT_EQ (gradient.getColour (1), juce::Colour (0x00ff991c));
    }
}

//==============================================================================
// Tape

struct TapeCase
{
    const char* name;
    // level is the opacity the lit LEDs are expected to be drawn at.
    float v, e, glow, beatGlow, reelAngle;
    float level;
};

TEST (ScenesTape, ReelsTurnTogetherAndTheLedsLightWithTheLevel)
{
    EditorOnProcessor fixture (tapeEdition);
    auto& editor = *fixture.editor;

    const TapeCase cases[] = {
        { "no amount: lit LEDs at 0", 0.0f, 1.0f, 0.7f, 0.7f, 0.0f, 0.0f },
        { "full light and amount: clamped to 1, times e", 1.0f, 0.6f, 1.0f, 1.0f, 1.2f, 0.6f },
        { "in between", 0.5f, 1.0f, 0.4f, 0.2f, -2.5f, 0.9f * (0.232f + 0.084f) },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        setSection (editor, tape, c.v, c.e);
        A::glow (editor) = c.glow;
        A::beatGlow (editor) = c.beatGlow;
        A::reelAngle (editor) = c.reelAngle;
        const auto record = recordScene (editor, tape);
        const auto images = record.callsOf (Kind::drawImage);
        // Six images in a fixed order: the two reels, then a dark and a lit image for each LED, as
        // the indices below read them.
        ASSERT_EQ (images.size(), 6u);

        const auto clips = record.callsOf (Kind::clipPath);
        // One disc clip per reel, in the same order as the reels.
        ASSERT_EQ (clips.size(), 2u);

        // Left reel, then right, each stretched into its square and turned about its centre.
        const juce::Image reels[] = { A::reelA (editor), A::reelB (editor) };
        const juce::Rectangle<int> reelRects[] = { TavrinEditor::reelADrawRect, TavrinEditor::reelBDrawRect };
        for (size_t n = 0; n < 2; ++n)
        {
            const auto& call = images[n];
            const auto square = editor.at (reelRects[n]).toFloat();
            const auto turn = juce::AffineTransform::rotation (c.reelAngle, square.getCentreX(), square.getCentreY());
            EXPECT_TRUE (call.image == reels[n]);
            const auto imageSize = call.image.getBounds().toFloat();
            // The image's top-left and bottom-right corners must land on the square's corners
            // turned about its centre, so the transform both stretches the reel into its square
            // and rotates it by reelAngle.
            for (const auto& [from, to] : { std::pair { imageSize.getTopLeft(), square.getTopLeft() },
                                            std::pair { imageSize.getBottomRight(), square.getBottomRight() } })
            {
                const auto mapped = from.transformedBy (call.transform);
                const auto expected = to.transformedBy (turn);
                EXPECT_NEAR (mapped.x, expected.x, 2.0e-3f);
                EXPECT_NEAR (mapped.y, expected.y, 2.0e-3f);
            }
            EXPECT_FLOAT_EQ (call.opacity, c.e);

            // Clipped to a disc about the reel's centre a little wider than its square.
            const auto& disc = clips[n];
            EXPECT_NEAR (disc.bounds.getCentreX(), square.getCentreX(), 1.0e-3f);
            EXPECT_NEAR (disc.bounds.getCentreY(), square.getCentreY(), 1.0e-3f);
            EXPECT_FLOAT_EQ (disc.bounds.getWidth(), disc.bounds.getHeight());
            EXPECT_GT (disc.bounds.getWidth(), square.getWidth());
            EXPECT_LT (disc.bounds.getWidth(), square.getWidth() + 8.0f);
            // The reel image's recorded clip lies inside the disc's integer bounds.
            EXPECT_TRUE (disc.bounds.getSmallestIntegerContainer().contains (call.clip));
        }

        // Each LED: a dark disc inside the picture, the dark LED at e, the lit one at the level, both
        // from the round LED artwork scaled by the layout to the LEDs' size.
        const auto discs = record.callsOf (Kind::fillPath);
        ASSERT_EQ (discs.size(), 2u);
        const juce::Rectangle<int> ledRects[] = { TavrinEditor::tapeLedARect, TavrinEditor::tapeLedBRect };
        for (size_t n = 0; n < 2; ++n)
        {
            const auto led = editor.at (ledRects[n]).toFloat();
            // The dark disc is the LED reduced by 0.19 of its width on each side; a 20-pixel LED
            // gives a disc 12.4 pixels across.
            painting_test::expectNear (discs[n].bounds, led.reduced (0.19f * led.getWidth()));
            expectColour (discs[n], 0xff362719, c.e);

            const auto& dark = images[2 + 2 * n];
            const auto& lit = images[3 + 2 * n];
            EXPECT_TRUE (dark.image == A::tapeLedOffScaled (editor));
            EXPECT_TRUE (lit.image == A::tapeLedOnScaled (editor));
            // Both LED images already have the LED's size, so they are placed at the LED's
            // rectangle without being stretched.
            EXPECT_EQ (dark.image.getBounds().toFloat(), led.withZeroOrigin());
            EXPECT_EQ (lit.image.getBounds().toFloat(), led.withZeroOrigin());
            painting_test::expectNear (dark.bounds, led);
            painting_test::expectNear (lit.bounds, led);
            EXPECT_FLOAT_EQ (dark.opacity, c.e);
            EXPECT_NEAR (lit.opacity, c.level, 1.0e-6f);
        }
    }
}

//==============================================================================
// Sheen: the sun

namespace
{
struct FrameDraw
{
    // red tells which of the two sheets of frames the image came from.
    bool red;
    size_t frame;
    float weight;   // in aE, the red sheet's share sm taken out
};

class ScenesSun : public ::testing::Test
{
protected:
    // Zero drive and turn, so tests that do not set them see unrotated frames and a halo driven by
    // the amount alone.
    ScenesSun()
    {
        A::sheenDrive (editor) = 0.0f;
        A::sunTurn (editor) = 0.0f;
    }

    // The recording covers only the sun's area, rounded out to whole pixels.
    RecordingContext paint (float v, float e)
    {
        RecordingContext record (area.getSmallestIntegerContainer());
        juce::Graphics g (record);
        A::paintSun (editor, g, area, v, e);
        return record;
    }

    // The frames drawn, in order, told apart by which sheet view they are.
    std::vector<FrameDraw> framesDrawn (const RecordingContext& record, float aE, float sm)
    {
        std::vector<FrameDraw> result;
        for (const auto& call : record.callsOf (Kind::drawImage))
            for (size_t n = 0; n < 36; ++n)
                for (const auto red : { false, true })
                    if (call.image == (red ? A::solarFrames (editor) : A::paleFrames (editor))[n])
                        result.push_back ({ red, n, call.opacity / (aE * (red ? sm : 1.0f)) });
        return result;
    }

    EditorOnProcessor fixture { sheenEdition };
    TavrinEditor& editor = *fixture.editor;
    // The area is 150 high, so the sun's diameter at full amount, 0.88 of the height, is 132.
    const RectF area { 40.0f, 30.0f, 220.0f, 150.0f };
};

// Example: 0.5 stays 0.5, and 0.99 gives 0.9801 × 1.02, about 0.9997.
float smoothstep (float v) { return v * v * (3.0f - 2.0f * v); }
} // namespace

struct SunFrameCase
{
    float sunFrame;
    // frames lists the frame index and its weight in aE, in drawing order.
    std::vector<std::pair<size_t, float>> frames;   // frame and weight in aE, in drawing order
};

// The table fits this: frame floor(sunFrame) + 4 at weight 1 and the next at the fraction; past
// 28, frame floor(sunFrame − 28) is added at (sunFrame − 28) / 4. At 30.5 that is frame 2 at
// 0.625. At 31.5 there is no frame 36, so only two frames are drawn.
TEST_F (ScenesSun, FramesCrossfadeAndTheFirstFourRiseOverTheLastFourUnits)
{
    const SunFrameCase cases[] = {
        { 0.0f, { { 4, 1.0f }, { 5, 0.0f } } },
        { 12.25f, { { 16, 1.0f }, { 17, 0.25f } } },
        { 28.0f, { { 32, 1.0f }, { 33, 0.0f } } },
        { 28.5f, { { 32, 1.0f }, { 33, 0.5f }, { 0, 0.125f } } },
        { 29.0f, { { 33, 1.0f }, { 34, 0.0f }, { 1, 0.25f } } },
        { 30.5f, { { 34, 1.0f }, { 35, 0.5f }, { 2, 0.625f } } },
        { 31.5f, { { 35, 1.0f }, { 3, 0.875f } } },
    };

    // Both sheets: each frame is drawn pale, then red at sm of its weight.
    const auto v = 0.5f, e = 0.8f;
    const auto sm = smoothstep (v);
    // aE is v to the power 0.82 times e; with v 0.5 and e 0.8 that is about 0.5664 × 0.8, or
    // 0.453.
    const auto aE = powf (v, 0.82f) * e;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.sunFrame);
        A::sunFrame (editor) = c.sunFrame;
        const auto drawn = framesDrawn (paint (v, e), aE, sm);

        // Each frame is drawn twice, pale then red, so the drawn list is twice the case's frame
        // list.
        ASSERT_EQ (drawn.size(), 2 * c.frames.size());
        for (size_t n = 0; n < drawn.size(); ++n)
        {
            EXPECT_EQ (drawn[n].red, n % 2 == 1);
            EXPECT_EQ (drawn[n].frame, c.frames[n / 2].first);
            EXPECT_NEAR (drawn[n].weight, c.frames[n / 2].second, 1.0e-5f);
        }
    }
}

struct SheetCase
{
    float v;
    bool pale, red;
    // diameterShare is the sun's expected diameter as a share of the area's height; halo is the
    // expected opaque colour at the halo's centre.
    float diameterShare;   // of the scene's height
    juce::Colour halo;     // opaque
};

TEST_F (ScenesSun, AmountTurnsThePaleSunRedAndGrowsIt)
{
    A::sunFrame (editor) = 7.0f;
    const auto e = 1.0f;
    const juce::Colour pale (0xffffdf93), red (0xffff3614);

    // The diameter fits 0.22 + 0.66 smoothstep(v), so v 0.5 gives 0.55 and v 1 gives 0.88; the
    // pale sheet is left out from v 0.99 on.
    const SheetCase cases[] = {
        { 0.001f, true, true, 0.22f, pale },   // the red sheet at about 0
        { 0.5f, true, true, 0.55f, pale.interpolatedWith (red, 0.5f) },
        { 0.99f, false, true, 0.22f + 0.66f * smoothstep (0.99f), pale.interpolatedWith (red, smoothstep (0.99f)) },
        { 1.0f, false, true, 0.88f, red },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.v);
        const auto sm = smoothstep (c.v);
        const auto record = paint (c.v, e);
        const auto drawn = framesDrawn (record, powf (c.v, 0.82f) * e, sm);

        const auto paleCount = std::count_if (drawn.begin(), drawn.end(), [] (const auto& d) { return ! d.red; });
        EXPECT_EQ (paleCount, c.pale ? 2 : 0);
        EXPECT_EQ ((long) drawn.size() - paleCount, c.red ? 2 : 0);

        const auto D = c.diameterShare * area.getHeight();
        const auto sun = boxAround (area.getCentre(), D, D);
        // Every image except the sunspots is placed on the sun's box centred in the area.
        for (const auto& call : record.callsOf (Kind::drawImage))
            if (call.image != A::sunspot (editor))
                painting_test::expectNear (call.bounds, sun, 2.0e-3f);

        // The halo: the sun grown by (0.08 + 0.14 drive) D, drive 0.45 v with no high band.
        const auto halo = record.callsOf (Kind::fillPath);
        ASSERT_EQ (halo.size(), 1u);
        const auto drive = 0.45f * c.v;
        // At v 1 the drive is 0.45, so the halo reaches (0.08 + 0.063) D, about 18.9 pixels, past
        // the sun on each side.
        painting_test::expectNear (halo[0].bounds, sun.expanded ((0.08f + 0.14f * drive) * D), 2.0e-3f);
        const auto& gradient = *halo[0].fill.gradient;
        EXPECT_TRUE (gradient.isRadial);
        EXPECT_EQ (gradient.point1, area.getCentre());
        // The halo's centre alpha is (0.32 + 0.45 drive) times v to the power 0.82; the outer
        // colour is fully transparent.
        expectColourNear (gradient.getColour (0), c.halo, (0.32f + 0.45f * drive) * powf (c.v, 0.82f));
        EXPECT_EQ (gradient.getColour (1).getAlpha(), 0);
    }
}

TEST_F (ScenesSun, SunTurnsAboutItsCentreButTheSpotsDoNot)
{
    A::sunFrame (editor) = 3.0f;
    A::sunTurn (editor) = 0.7f;
    A::spotPhase (editor) = 0.0f;
    const auto record = paint (1.0f, 1.0f);

    const auto centre = area.getCentre();
    for (const auto& call : record.callsOf (Kind::drawImage))
    {
        const auto isSpot = call.image == A::sunspot (editor);
        // atan2 of the transform's first column gives its rotation: 0.7 for every frame and 0 for
        // every sunspot.
        EXPECT_NEAR (std::atan2 (call.transform.mat10, call.transform.mat00), isSpot ? 0.0f : 0.7f, 1.0e-5f);
        if (! isSpot)
        {
            // The image's own centre must map to the area's centre, so the frames turn about the
            // sun's middle.
            const auto middle = call.image.getBounds().toFloat().getCentre().transformedBy (call.transform);
            EXPECT_NEAR (middle.x, centre.x, 2.0e-3f);
            EXPECT_NEAR (middle.y, centre.y, 2.0e-3f);
        }
    }
}

TEST_F (ScenesSun, AtPhaseZeroOneSpotFacesUsOneIsASliverAtTheRimAndOneIsBehind)
{
    A::sunFrame (editor) = 3.0f;
    A::spotPhase (editor) = 0.0f;
    const auto v = 1.0f, e = 0.7f;
    const auto record = paint (v, e);

    // R is the spots' disc radius: 0.425 of the 132-pixel sun, about 56.1 pixels.
    const auto R = 0.425f * 0.88f * area.getHeight();
    const auto c = area.getCentre();

    // The frames are clipped to the disc inscribed in their square, a pixel and a half out; the
    // spots to a disc of 0.425 of the square.
    const auto D = 0.88f * area.getHeight();
    const auto clips = record.callsOf (Kind::clipPath);
    ASSERT_EQ (clips.size(), 2u);
    // The frames' clip is the sun's square grown by 1.5 pixels on each side, here 135 pixels
    // across.
    const auto sunDisc = boxAround (c, D + 3.0f, D + 3.0f);
    painting_test::expectNear (clips[0].bounds, sunDisc);
    juce::Path ellipse;
    // An ellipse rebuilt over the clip's own bounds must equal the clip, so the clip is exactly an
    // ellipse and no other shape.
    ellipse.addEllipse (clips[0].path.getBounds());
    EXPECT_TRUE (clips[0].path == ellipse);
    for (const auto& call : record.callsOf (Kind::drawImage))
    {
        if (! (call.image == A::sunspot (editor)))
        {
            EXPECT_TRUE (sunDisc.getSmallestIntegerContainer().contains (call.clip)) << call.clip.toString();
        }
    }
    painting_test::expectNear (clips[1].bounds, { c.x - R, c.y - R, 2.0f * R, 2.0f * R });

    const auto spots = painting_test::drawsOf (record, A::sunspot (editor));
    ASSERT_EQ (spots.size(), 2u);   // the third, at 3.14, is on the back half

    // The facing spot sits 0.23 R below the centre and is drawn full size, 0.45 R by 0.3 R.
    painting_test::expectNear (spots[0].bounds, boxAround ({ c.x, c.y + 0.23f * R }, 0.45f * R, 0.3f * R));

    // cos(1.57) is about 0.0008, so the sliver is about 0.45 × 56.1 × 0.0008 × 0.52, roughly 0.01
    // pixels wide: present but almost nothing.
    const auto sliver = 0.45f * R * std::cos (1.57f) * 0.52f;
    EXPECT_GT (sliver, 0.0f);
    EXPECT_LT (sliver, 0.02f);
    painting_test::expectNear (spots[1].bounds, boxAround ({ c.x + 0.86f * R * std::sin (1.57f), c.y - 0.11f * R },
                                           sliver, 0.3f * R * 0.52f));

    // Both visible spots carry 0.9 of e whatever their position.
    for (const auto& spot : spots)
        EXPECT_NEAR (spot.opacity, 0.9f * e, 1.0e-6f);
}

//==============================================================================
// Attack: the trace

namespace
{
class ScenesAttack : public ::testing::Test
{
protected:
    RecordingContext paint (float v, float e)
    {
        // The recording reaches 10 pixels past the area, so strokes that overshoot it would still
        // be recorded.
        RecordingContext record (area.getSmallestIntegerContainer().expanded (10));
        juce::Graphics g (record);
        A::paintAttack (editor, g, area, v, e);
        return record;
    }

    EditorOnProcessor fixture { attackEdition };
    TavrinEditor& editor = *fixture.editor;

    // The middle line falls at y 50.5 exactly, which rounds to even.
    const RectF area { 10.0f, 0.5f, 200.0f, 100.0f };
    // The trace runs from x 17 to 203, 7 pixels inside each side of the area; halfHeight is 31.68
    // pixels.
    const float x0 = 17.0f, iw = 186.0f, yc = 50.5f, halfHeight = 0.48f * 66.0f;
};
} // namespace

TEST_F (ScenesAttack, BaselineAloneWhileTheLevelLightIsOut)
{
    // A glow of 0.002 counts as the light being out: however loud the samples, only the baseline
    // is drawn.
    A::glow (editor) = 0.002f;
    A::scopeHistory (editor).fill (0.4f);
    const auto record = paint (0.5f, 0.6f);

    const auto drawn = drawingCalls (record);
    ASSERT_EQ (drawn.size(), 1u);
    EXPECT_EQ (drawn[0].kind, Kind::fillRect);
    // The baseline is a one-pixel-high rectangle spanning the trace width, from y 50 to 51, at
    // alpha 0.14 e.
    painting_test::expectNear (drawn[0].bounds, { x0, 50.0f, iw, 1.0f });
    expectColour (drawn[0], 0xffffbd65, 0.14f * 0.6f);
}

struct TraceCase
{
    const char* name;
    // samples lists the scope indices set and their values, every other sample being 0.
    std::vector<std::pair<size_t, float>> samples;   // the others are 0
    float v;
    float rise;   // of the highest point above the middle line, in half-heights; negative below
};

TEST_F (ScenesAttack, TraceScalesTheLoudestSampleToAShareOfTheHalfHeight)
{
    const auto e = 0.8f, glow = 0.4f, transient = 0.5f;
    // a is 0.8 × 1.65 × 0.4, or 0.528, the core's alpha; the glow stroke then gets (0.12 + 0.08) ×
    // 0.528, about 0.106.
    const auto a = e * 1.65f * glow;

    // The share fits 0.5 + 0.42 v: 0.71 at v 0.5 and 0.92 at v 1. With the oldest sample at 1.0
    // setting the scale, a 0.5 sample at index 128 rises 0.5 × 0.5 / 1.0, or 0.25.
    const TraceCase cases[] = {
        { "silence: a flat line on the middle line", {}, 0.5f, 0.0f },
        { "one quiet sample is lifted by at most ten times the share",
          { { 128, 0.05f } }, 0.5f, 0.5f * (0.5f + 0.42f * 0.5f) },
        { "the loudest sample reaches the share", { { 128, 0.8f }, { 60, 0.2f } }, 1.0f, 0.92f },
        { "negative samples go down", { { 128, -0.3f } }, 0.0f, -0.5f },
        { "the outer twelfth fades into the middle line", { { 10, 0.5f } }, 0.0f, 0.5f * 120.0f / 255.0f },
        { "the oldest sample only sets the scale", { { 0, 1.0f }, { 128, 0.5f } }, 0.0f, 0.25f },
        // The loudest sample after gain is the share, at most 0.92 for amounts up to 1: only an
        // amount past the dial's range meets the clamp.
        { "clamped at the half-height", { { 128, 0.5f } }, 1.5f, 1.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto& scope = A::scopeHistory (editor);
        scope.fill (0.0f);
        for (const auto& [index, value] : c.samples)
            scope[index] = value;
        A::glow (editor) = glow;
        A::transient (editor) = transient;

        const auto strokes = paint (c.v, e).callsOf (Kind::fillPath);
        // Two strokes are expected: the glow first, then the core.
        ASSERT_EQ (strokes.size(), 2u);

        // A wide orange glow, then the bright core; butt ends on the trace area's edges.
        const float widths[] = { 4.3f, 1.15f };
        const juce::uint32 colours[] = { 0xffff8a28, 0xffffce72 };
        const float alphas[] = { (0.12f + 0.16f * transient) * a, a };
        // With a rise of 1 the peak sits at 50.5 − 31.68, or 18.82; a negative rise puts it below
        // the middle line.
        const auto peak = yc - c.rise * halfHeight;
        for (size_t n = 0; n < 2; ++n)
        {
            SCOPED_TRACE (n == 0 ? "glow" : "core");
            const auto& stroke = strokes[n];
            const auto half = widths[n] / 2.0f;
            expectColour (stroke, colours[n], alphas[n]);
            EXPECT_NEAR (stroke.bounds.getX(), x0, 1.0e-3f);
            EXPECT_NEAR (stroke.bounds.getRight(), x0 + iw, 1.0e-3f);
            // Vertically the stroke spans from the peak to the middle line, widened by half the
            // stroke width on each side.
            EXPECT_NEAR (stroke.bounds.getY(), std::min (peak, yc) - half, 0.01f);
            EXPECT_NEAR (stroke.bounds.getBottom(), std::max (peak, yc) + half, 0.01f);
        }
    }
}

//==============================================================================
// Duzedoz: the sphere of dots

struct DotCase
{
    // The flash and spin go straight to sphereDots; dot is the index of the dot checked.
    const char* name;
    float v, e, densityFlash, densitySpin;
    size_t dot;
    float radiusShare, dotShare;     // sphere radius and base dot diameter, of the height
    float z, perspective;            // the dot's depth and 1 / (1 - z / 4)
    float brightness;                // G
    float haloAlpha;                 // haloA x G
    float coreMix;                   // how far the core is towards 0xfffff0c7
};

TEST (ScenesDensity, DotsOfTheSphereGrowAndBrightenTowardsTheViewer)
{
    const RectF area { 20.0f, 10.0f, 300.0f, 200.0f };

    // Dot 35 lies 0.0139 above the equator; turned by pi/2 - 35 x 2.399963 it faces the viewer, z
    // = its ring's radius 0.9999.
    const auto facing = juce::MathConstants<float>::halfPi - std::fmod (35.0f * 2.399963f, juce::MathConstants<float>::twoPi);
    const auto nearZ = std::sqrt (1.0f - (1.0f / 72.0f) * (1.0f / 72.0f));

    // The cases check the bottom dot, then the dot nearest the viewer at rest and in a full flash;
    // the nearest dot is drawn larger by 4 / (4 − z), about 1.33.
    const DotCase cases[] = {
        { "at rest, the bottom dot", 0.0f, 0.8f, 0.0f, 0.0f, 0,
          0.42f, 0.017f, 0.0f, 1.0f, 0.58f * 0.25f * 0.8f, 0.12f * 0.58f * 0.25f * 0.8f, 0.0f },
        { "the nearest dot at rest", 0.5f, 1.0f, 0.0f, facing, 35,
          0.355f, 0.0225f, nearZ, 4.0f / (4.0f - nearZ), (0.58f + 0.31f * nearZ) * 0.625f,
          0.12f * (0.58f + 0.31f * nearZ) * 0.625f, 0.6f * nearZ },
        { "the nearest dot in a full flash", 1.0f, 1.0f, 1.0f, facing, 35,
          0.43f, 0.036f, nearZ, 4.0f / (4.0f - nearZ), 0.69f + 0.31f * nearZ,
          0.35f * (0.69f + 0.31f * nearZ), 1.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);

        // A halo, then a core, for each of the 72 dots in index order.
        const auto dots = TavrinEditor::sphereDots (area, c.v, c.e, c.densityFlash, c.densitySpin);
        const auto& dot = dots[c.dot];

        const auto h = area.getHeight();
        const auto R = c.radiusShare * h;
        const auto J = c.dotShare * h * c.perspective;
        const auto fi = static_cast<float> (c.dot);
        // t runs from 71/72 for dot 0 down to −71/72 for dot 71; a positive t moves the dot
        // downward, so dot 0 is the bottom dot.
        const auto t = 1.0f - (2.0f * fi + 1.0f) / 72.0f;
        const auto rho = std::sqrt (1.0f - t * t);
        // phi steps 2.399963 radians per dot; the spin is added to it before the cosine.
        const auto phi = 2.399963f * fi;
        const auto across = std::cos (phi + c.densitySpin) * rho;   // x' after the turn
        const auto spread = 0.93f + 0.07f * std::sin (2.0f * c.densitySpin + 1.7f * fi);
        // The sideways offset is stretched by 1.2 against the vertical one; both scale with
        // perspective and a spread that wobbles between 0.86 and 1.0.
        const juce::Point<float> centre (area.getCentreX() + 1.2f * R * across * c.perspective * spread,
                                         area.getCentreY() + R * t * c.perspective * spread);

        painting_test::expectNear (dot.core, boxAround (centre, J, J), 2.0e-3f);
        // The halo grows the core by 0.64 of the dot's diameter on every side.
        painting_test::expectNear (dot.halo, dot.core.expanded (0.64f * J), 2.0e-3f);

        // The core's colour moves towards the lighter colour by coreMix, with the brightness as
        // its alpha.
        const auto coreColour = juce::Colour (0xffffcc73).interpolatedWith (juce::Colour (0xfffff0c7), c.coreMix);
        expectColourNear (dot.coreColour, coreColour, c.brightness);
        expectColourNear (dot.haloColour, juce::Colour (0xffff8326), c.haloAlpha);
    }
}

// The sphere's dots are laid on a canvas of their own and drawn in one go; the picture must be the
// one that filling each halo and core as an ellipse through the framework gives, in every editor
// size and at a scaled display's pixel scale.
TEST (ScenesDensity, DotsOnTheirCanvasLookAsFilledEllipsesDo)
{
    EditorOnProcessor fixture (densityEdition);
    auto& editor = *fixture.editor;
    A::densityFlash (editor) = 0.4f;
    A::densitySpin (editor) = 2.1f;

    // Three editor layouts at scale 1, and the first again at scale 2 as on a scaled display.
    for (const auto& [area, scale] : { std::pair { RectF (71.0f, 93.0f, 193.0f, 138.0f), 1.0f },
                                       std::pair { RectF (25.0f, 30.0f, 100.0f, 72.0f), 1.0f },
                                       std::pair { RectF (142.0f, 187.0f, 385.0f, 275.0f), 1.0f },
                                       std::pair { RectF (71.0f, 93.0f, 193.0f, 138.0f), 2.0f } })
    {
        SCOPED_TRACE (area.toString() + " at scale " + juce::String (scale));
        // The images reach past the scaled area's bottom-right by 8 pixels; at scale 2 the first
        // area gives 536 by 470.
        const auto size = (area.getBottomRight() * scale).toInt() + juce::Point<int> (8, 8);
        // A fresh opaque gradient for each use, so both renderings and the "nothing drawn" check
        // start from identical pixels.
        const auto background = [&]
        {
            juce::Image image (juce::Image::RGB, size.x, size.y, false);
            juce::Graphics g (image);
            g.setGradientFill ({ juce::Colour (0xff39291d), 0.0f, 0.0f, juce::Colour (0xff8e623b),
                                 (float) size.x, (float) size.y, false });
            g.fillAll();
            return image;
        };

        auto canvas = background();
        {
            juce::Graphics g (canvas);
            g.addTransform (juce::AffineTransform::scale (scale));
            // The clip is given in unscaled coordinates and goes through the scale transform like
            // the drawing does.
            g.reduceClipRegion (area.toNearestInt());
            A::paintDensity (editor, g, area, 0.7f, 0.9f);
        }

        auto ellipses = background();
        {
            juce::Graphics g (ellipses);
            g.addTransform (juce::AffineTransform::scale (scale));
            g.reduceClipRegion (area.toNearestInt());
            for (const auto& dot : TavrinEditor::sphereDots (area, 0.7f, 0.9f, 0.4f, 2.1f))
            {
                g.setColour (dot.haloColour);
                g.fillEllipse (dot.halo);
                g.setColour (dot.coreColour);
                g.fillEllipse (dot.core);
            }
        }

        EXPECT_FALSE (samePixels (canvas, background()));  // something was drawn
        // A PSNR of at least 45 between the two lets the two pictures differ slightly rather than
        // requiring identical pixels.
        EXPECT_GE (psnr (canvas, ellipses), 45.0);
    }
}
