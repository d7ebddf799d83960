#pragma once

#include <gtest/gtest.h>

#include "RecordingContext.h"

#include <memory>
#include <vector>

/** Small helpers shared by the painting tests: images that can be told apart, recording a
    routine through juce::Graphics, and picking calls out of the record. */
namespace painting_test
{
using Kind = RecordingContext::Kind;
using Call = RecordingContext::Call;

/** An ARGB image of one colour; every call makes an image of its own. */
inline juce::Image solidImage (int width, int height, juce::Colour colour)
{
    juce::Image image (juce::Image::ARGB, width, height, false);
    image.clear (image.getBounds(), colour);
    return image;
}

/** Records what a routine draws through a juce::Graphics whose clip starts as the region. */
template <typename Routine>
std::unique_ptr<RecordingContext> record (juce::Rectangle<int> region, Routine&& routine)
{
    auto recorder = std::make_unique<RecordingContext> (region);
    juce::Graphics g (*recorder);
    routine (g);
    return recorder;
}

/** The fills (rectangles or paths) in a colour of the given RGB, whatever its alpha. */
inline std::vector<Call> fillsOf (const RecordingContext& recorder, juce::uint32 rgb)
{
    std::vector<Call> fills;
    for (const auto& call : recorder.calls)
        if ((call.kind == Kind::fillPath || call.kind == Kind::fillRect) && call.fill.isColour()
            && (call.fill.colour.getARGB() & 0x00ffffffu) == rgb)
            fills.push_back (call);
    return fills;
}

/** The draws of one image. */
inline std::vector<Call> drawsOf (const RecordingContext& recorder, const juce::Image& image)
{
    std::vector<Call> draws;
    for (const auto& call : recorder.callsOf (Kind::drawImage))
        if (call.image == image)
            draws.push_back (call);
    return draws;
}

/** A rectangle up to the float rounding of a placement transform. */
inline void expectNear (juce::Rectangle<float> actual, juce::Rectangle<float> expected, float tolerance = 1.0e-3f)
{
    EXPECT_NEAR (actual.getX(), expected.getX(), tolerance);
    EXPECT_NEAR (actual.getY(), expected.getY(), tolerance);
    EXPECT_NEAR (actual.getWidth(), expected.getWidth(), tolerance);
    EXPECT_NEAR (actual.getHeight(), expected.getHeight(), tolerance);
}
} // namespace painting_test
