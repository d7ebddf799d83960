/*
 * Minimal check that the embedded knob artwork can be found by its resource name.
 */
#include <gtest/gtest.h>
#include <BinaryData.h>
TEST (Artwork, Smoke) { int n = 0; EXPECT_NE (BinaryData::getNamedResource ("TavrinKnob_png", n), nullptr); }
