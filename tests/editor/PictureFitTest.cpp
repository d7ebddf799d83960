#include <gtest/gtest.h>

#include "EditorTestSupport.h"
#include "ImagePixels.h"
#include "PaintingTestSupport.h"

#include <cmath>

// Hosts that never ask the view for its size constraint force any size on the window. The picture
// then keeps its own shape: laid out and painted in the largest rectangle of the edition's ratio
// (and within its largest size), centred, with a dark surround.
namespace
{
using A = TavrinEditorTestAccess;
using Rect = juce::Rectangle<int>;

const juce::Colour surround (0xff22190f);

/** Puts every animated value an editor paints somewhere mid-way, the same for every editor. */
void setMoment (TavrinEditor& editor)
{
    for (size_t i = 0; i < 7; ++i)
    {
        auto& dial = A::dials (editor)[i];
        dial.shownValue = 0.7f;
        dial.shownProportion = 0.7f;
        dial.enabledAmount = i == 3 ? 0.5f : 1.0f;  // Tape half off: dimming and "OFF" show
    }

    A::glow (editor) = 0.6f;
    A::beatGlow (editor) = 0.5f;
    A::bodyPulse (editor) = 0.4f;
    A::densityFlash (editor) = 0.3f;
    A::densitySpin (editor) = 1.3f;
    A::sunFrame (editor) = 7.4f;
    A::sunTurn (editor) = 0.8f;
    A::reelAngle (editor) = 0.9f;
    A::meterLevel (editor) = 0.3f;
    A::cardClock (editor) = 20.3f;  // mid-flip
    A::brandFlash (editor) = 0.5f;
    A::clipGlow (editor) = 0.7f;
    A::limiterSwitch (editor).onAmount = 1.0f;
    for (size_t i = 0; i < A::scopeHistory (editor).size(); ++i)
        A::scopeHistory (editor)[i] = 0.5f * std::sin (0.11f * static_cast<float> (i));
}

// The framework's resize corner sits in the window's corner, wherever the picture lies; it is
// left out of the pictures compared here.
juce::Image snapshotAt (EditorOnProcessor& rig, int width, int height)
{
    rig.editor->setSize (width, height);
    setMoment (*rig.editor);
    for (auto* child : rig.editor->getChildren())
        if (dynamic_cast<juce::ResizableCornerComponent*> (child) != nullptr)
            child->setVisible (false);
    return rig.editor->createComponentSnapshot (rig.editor->getLocalBounds());
}

bool onlySurroundOutside (const juce::Image& image, Rect picture)
{
    const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readOnly);
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (! picture.contains (x, y) && pixels.getPixelColour (x, y) != surround)
                return false;
    return true;
}

struct FitCase
{
    const char* name;
    int edition;
    int width, height;
    Rect picture;   // where the picture must lie
};

class PictureFit : public ::testing::TestWithParam<FitCase> {};

const FitCase fitCases[] = {
    { "FullWider",             -1, 1200, 300, { 150, 0, 900, 300 } },
    { "FullTaller",            -1, 1200, 600, { 0, 100, 1200, 400 } },
    { "FullLargerThanLimits",  -1, 2400, 700, { 240, 30, 1920, 640 } },
    { "FullSmallerThanLimits", -1, 600, 250, { 0, 25, 600, 200 } },
    { "DuzedozWider",           4, 1000, 566, { 288, 0, 424, 566 } },
    { "DuzedozTaller",          4, 300, 600, { 0, 100, 300, 400 } },
    { "DuzedozToolbarWide",     4, 412, 440, { 41, 0, 330, 440 } },
    { "DuzedozLargerThanLimits", 4, 900, 1000, { 120, 60, 660, 880 } },
    { "DuzedozSmallerThanLimits", 4, 200, 200, { 25, 0, 150, 200 } },
};

// The picture in a forced window is the picture of a window of the fitting size, moved to the
// centre: the same pixels, the same controls, the same scenes; nothing else but the surround.
TEST_P (PictureFit, PaintsTheFittingSizesPictureCentredInASurround)
{
    const auto& c = GetParam();
    EXPECT_EQ (TavrinEditor::pictureArea (c.edition, c.width, c.height), c.picture);

    EditorOnProcessor forced (c.edition);
    EditorOnProcessor fitting (c.edition);
    const auto forcedPicture = snapshotAt (forced, c.width, c.height);
    const auto fittingPicture = snapshotAt (fitting, c.picture.getWidth(), c.picture.getHeight());

    // Equal but for the antialiasing of a few edges whose float positions, moved by whole pixels,
    // round differently (the sphere's small dots most).
    EXPECT_GE (psnr (forcedPicture.getClippedImage (c.picture), fittingPicture), 50.0);
    EXPECT_TRUE (onlySurroundOutside (forcedPicture, c.picture));

    // Controls, scenes and the rectangles the timer repaints follow the picture.
    for (int i = 0; i < forced.editor->getNumChildComponents(); ++i)
    {
        auto* child = forced.editor->getChildComponent (i);
        auto* twin = fitting.editor->getChildComponent (i);
        if (dynamic_cast<juce::ResizableCornerComponent*> (child) != nullptr || ! child->isVisible())
            continue;
        EXPECT_EQ (child->getBounds(), twin->getBounds() + c.picture.getPosition()) << child->getTitle();
    }

    for (size_t k = 0; k < 5; ++k)
    {
        const auto fitted = A::sceneBounds (*fitting.editor)[k];
        EXPECT_EQ (A::sceneBounds (*forced.editor)[k], fitted.isEmpty() ? fitted : fitted + c.picture.getPosition()) << k;
    }
    EXPECT_EQ (forced.editor->at (TavrinEditor::cardAreaRect),
               fitting.editor->at (TavrinEditor::cardAreaRect) + c.picture.getPosition());
}

// Every text stays inside the picture, where the fitting size puts it.
TEST_P (PictureFit, TextsStayInsideThePicture)
{
    const auto& c = GetParam();
    EditorOnProcessor rig (c.edition);
    rig.editor->setSize (c.width, c.height);
    setMoment (*rig.editor);

    const auto record = painting_test::record (rig.editor->getLocalBounds(),
                                               [&] (juce::Graphics& g) { rig.editor->paint (g); });
    const auto glyphs = record->callsOf (RecordingContext::Kind::glyph);
    ASSERT_FALSE (glyphs.empty());
    for (const auto& glyph : glyphs)
    {
        const juce::Point<float> origin (glyph.transform.getTranslationX(), glyph.transform.getTranslationY());
        EXPECT_TRUE (c.picture.toFloat().contains (origin)) << origin.toString();
    }
}

INSTANTIATE_TEST_SUITE_P (Sizes, PictureFit, ::testing::ValuesIn (fitCases),
                          [] (const ::testing::TestParamInfo<FitCase>& fit) { return std::string (fit.param.name); });

// At every size that keeps the ratio (to within the pixel a constrainer rounds) the picture is the
// whole window, exactly as it has always been drawn.
TEST (PictureFitOnRatio, WholeWindowAtEverySizeThatKeepsTheShape)
{
    const struct { int edition, width, height; } sizes[] = {
        { -1, 1200, 400 }, { -1, 820, 273 }, { -1, 1000, 333 }, { -1, 1001, 334 }, { -1, 1920, 640 },
        { -1, 500, 167 },
        { 4, 330, 440 }, { 4, 240, 320 }, { 4, 331, 441 }, { 4, 500, 667 }, { 4, 660, 880 },
        { 2, 400, 533 },
    };

    for (const auto& s : sizes)
        EXPECT_EQ (TavrinEditor::pictureArea (s.edition, s.width, s.height), Rect (0, 0, s.width, s.height))
            << s.edition << ": " << s.width << " x " << s.height;
}

// On a scaled display the single edition's plate must be as sharp as drawing it directly: the
// cache beneath the panel is made at the context's physical pixel scale.
TEST (PictureScale, SingleEditionPlateEqualsDirectDrawingAtEveryScale)
{
    EditorOnProcessor rig (4);
    auto& editor = *rig.editor;
    const auto panel = editor.at (TavrinEditor::panelRect (4));

    for (const auto scale : { 1.0f, 1.5f, 2.0f })
    {
        SCOPED_TRACE (scale);
        const auto shown = editor.createComponentSnapshot (editor.getLocalBounds(), true, scale);

        juce::Image direct (juce::Image::ARGB, shown.getWidth(), shown.getHeight(), true);
        {
            juce::Graphics g (direct);
            g.addTransform (juce::AffineTransform::scale (scale));
            A::paintSinglePlate (editor, g, 4);
        }

        // Above the panel's frame only the plate is drawn: its gradient, frame and name line.
        const Rect band (0, 0, shown.getWidth(), static_cast<int> (std::floor (scale * static_cast<float> (panel.getY() - 6))));
        EXPECT_TRUE (samePixels (shown.getClippedImage (band), direct.getClippedImage (band)));
    }
}
} // namespace
