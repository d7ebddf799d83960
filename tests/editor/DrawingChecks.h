#pragma once

#include <gtest/gtest.h>

#include <juce_graphics/juce_graphics.h>

/** Checks of the figures a recorded drawing call carries: geometry to within a small tolerance,
    colours to within one step of their 8-bit alpha. */
inline void expectRectNear (juce::Rectangle<float> actual, juce::Rectangle<float> expected, float tolerance = 1.0e-3f)
{
    EXPECT_NEAR (actual.getX(), expected.getX(), tolerance);
    EXPECT_NEAR (actual.getY(), expected.getY(), tolerance);
    EXPECT_NEAR (actual.getWidth(), expected.getWidth(), tolerance);
    EXPECT_NEAR (actual.getHeight(), expected.getHeight(), tolerance);
}

inline void expectPointNear (juce::Point<float> actual, juce::Point<float> expected, float tolerance = 1.0e-3f)
{
    EXPECT_NEAR (actual.x, expected.x, tolerance);
    EXPECT_NEAR (actual.y, expected.y, tolerance);
}

/** A colour is the opaque one at the given alpha, which a juce::Colour holds to the nearest of 255 steps. */
inline void expectColourNear (juce::Colour actual, juce::Colour opaque, float alpha)
{
    EXPECT_EQ (actual.withAlpha (1.0f), opaque.withAlpha (1.0f));
    EXPECT_NEAR (actual.getFloatAlpha(), alpha, 0.5f / 255.0f + 1.0e-6f);
}
