/*
 * Checks easing functions and keyed curves as plain arithmetic, with no world or frames. Inputs
 * are chosen so that the expected values can be worked out by hand, and tolerances only cover
 * float rounding. Besides values inside the range, the tests fix what happens outside it: easings
 * clamp, while curves hold their end values unless a wrap mode repeats them.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/anim/animation_curve.h"
#include "platform/anim/easing.h"

using namespace engine;

struct EaseCase {
    Ease ease;
    float t;
    float expected;
};

class Eases : public ::testing::TestWithParam<EaseCase> {};

TEST_P(Eases, MapProgressAndClampOutsideIt) {
    const EaseCase c = GetParam();
    EXPECT_NEAR(Easing::Apply(c.ease, c.t), c.expected, 1e-6f);
}

// EaseIn is t², so 0.5 gives 0.25, and EaseOut mirrors it to 0.75. EaseInOut joins two halves: 2 ·
// 0.25² = 0.125, and 1 - 2 · 0.25² = 0.875. SmoothStep is 3t² - 2t³: 0.1875 - 0.03125 = 0.15625.
// The last three are inputs outside 0..1, clamped to an end, and NaN, which counts as 0.
INSTANTIATE_TEST_SUITE_P(Easing, Eases,
                         ::testing::Values(EaseCase{Ease::Linear, 0.25f, 0.25f}, EaseCase{Ease::EaseIn, 0.5f, 0.25f},
                                           EaseCase{Ease::EaseOut, 0.5f, 0.75f},
                                           EaseCase{Ease::EaseInOut, 0.25f, 0.125f},
                                           EaseCase{Ease::EaseInOut, 0.75f, 0.875f},
                                           EaseCase{Ease::SmoothStep, 0.25f, 0.15625f},
                                           EaseCase{Ease::SmoothStep, -1.0f, 0.0f}, EaseCase{Ease::EaseOut, 3.0f, 1.0f},
                                           EaseCase{Ease::EaseIn, NAN, 0.0f}));

TEST(Easing, InterpolatesBetweenEnds) {
    EXPECT_FLOAT_EQ(Easing::Interpolate(10.0f, 20.0f, 0.5f), 15.0f);
    // Progress 0.5 is eased to 0.25 first, and a quarter of the way from 10 to 20 is 12.5.
    EXPECT_FLOAT_EQ(Easing::Interpolate(10.0f, 20.0f, 0.5f, Ease::EaseIn), 12.5f);
}

TEST(AnimationCurve, LinearAndEaseInOutCurves) {
    AnimationCurve line = AnimationCurve::Linear(0.0f, 0.0f, 2.0f, 10.0f);
    EXPECT_NEAR(line.Evaluate(0.5f), 2.5f, 1e-5f);
    EXPECT_NEAR(line.Evaluate(1.0f), 5.0f, 1e-5f);
    EXPECT_FLOAT_EQ(line.Evaluate(-3.0f), 0.0f) << "held before the first key";
    EXPECT_FLOAT_EQ(line.Evaluate(9.0f), 10.0f) << "and after the last";

    AnimationCurve s = AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    EXPECT_NEAR(s.Evaluate(0.25f), 0.15625f, 1e-5f) << "flat tangents make a smooth step";
    EXPECT_NEAR(s.Evaluate(0.5f), 0.5f, 1e-5f);
    EXPECT_LT(s.Evaluate(0.01f), 0.001f);
}

TEST(AnimationCurve, TangentsShapeTheSegment) {
    // y = t³ on 0..1 has slope 0 at 0 and 3 at 1: the Hermite segment is that cubic exactly.
    AnimationCurve c({{0.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 3.0f, 3.0f}});
    for (float t : {0.2f, 0.5f, 0.8f}) EXPECT_NEAR(c.Evaluate(t), t * t * t, 1e-5f) << t;
    // The infinities sit on the sides of the two keys that face each other, so the value stays 1
    // up to the second key instead of heading for 5.
    AnimationCurve step({{0.0f, 1.0f, 0.0f, INFINITY}, {1.0f, 5.0f, INFINITY, 0.0f}});
    EXPECT_FLOAT_EQ(step.Evaluate(0.9f), 1.0f) << "an infinite tangent holds the value";
}

TEST(AnimationCurve, KeysStayOrderedAndBadKeysAreRefused) {
    AnimationCurve c;
    EXPECT_FLOAT_EQ(c.Evaluate(1.0f), 0.0f);
    c.AddKey(2.0f, 4.0f);
    EXPECT_FLOAT_EQ(c.Evaluate(-1.0f), 4.0f) << "one key: its value everywhere";
    c.AddKey(0.0f, 0.0f);
    // AddKey returns the key's index in time order: 1.0 goes between 0.0 and 2.0, whatever the
    // order of adding.
    EXPECT_EQ(c.AddKey(1.0f, 2.0f), 1);
    EXPECT_EQ(c.AddKey(1.0f, 3.0f), 1) << "a key at an existing time replaces it";
    EXPECT_EQ(c.length(), 3);
    EXPECT_FLOAT_EQ(c.Evaluate(1.0f), 3.0f);
    EXPECT_EQ(c.AddKey(NAN, 1.0f), -1);
    EXPECT_EQ(c.length(), 3);
    c.RemoveKey(1);
    // An index past the end is ignored, so the two removals take away one key.
    c.RemoveKey(7);
    EXPECT_EQ(c.length(), 2);
}

TEST(AnimationCurve, WrapModesRepeatOrBounce) {
    AnimationCurve c = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    c.postWrapMode = WrapMode::Loop;
    EXPECT_NEAR(c.Evaluate(2.25f), 0.25f, 1e-5f);
    c.postWrapMode = WrapMode::PingPong;
    // The second pass runs backwards, so 1.25 reads 1 - 0.25 = 0.75; the third runs forwards
    // again, and 2.25 reads 0.25.
    EXPECT_NEAR(c.Evaluate(1.25f), 0.75f, 1e-5f);
    EXPECT_NEAR(c.Evaluate(2.25f), 0.25f, 1e-5f);
    c.preWrapMode = WrapMode::Loop;
    // preWrapMode governs times before the first key by itself: looping puts -0.25 a quarter
    // before the end of a pass.
    EXPECT_NEAR(c.Evaluate(-0.25f), 0.75f, 1e-5f);
}
