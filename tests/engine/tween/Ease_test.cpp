/*
 * Checks the easing curves through Easing::Evaluate: first against a table of known points, then
 * for properties shared by all curves, found by casting each index below EASE_COUNT to an Ease.
 * That cast needs the enum to stay contiguous from zero. Name and Parse are checked as inverses of
 * each other.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/tween/Ease.h"

namespace {
// One known point of a curve. For example, OutElastic at 0.1 is 2^-1 * sin(pi / 6) + 1 = 1.25, and
// OutBounce at 1 / 2.75 touches 1 because 7.5625 / 2.75^2 is 1.
struct EaseCase {
  Ease ease;
  float t;
  float expected;
};

// Reference values worked out by hand from the standard curve definitions.
const EaseCase CASES[] = {
    {Ease::Linear, 0.5f, 0.5f},          {Ease::Linear, 0.2f, 0.2f},
    {Ease::InSine, 0.5f, 0.29289322f},   {Ease::OutSine, 0.5f, 0.70710678f},
    {Ease::InOutSine, 0.25f, 0.14644661f}, {Ease::InOutSine, 0.5f, 0.5f},
    {Ease::InQuad, 0.5f, 0.25f},         {Ease::OutQuad, 0.5f, 0.75f},
    {Ease::InOutQuad, 0.25f, 0.125f},    {Ease::InOutQuad, 0.75f, 0.875f},
    {Ease::InCubic, 0.5f, 0.125f},       {Ease::OutCubic, 0.5f, 0.875f},
    {Ease::InOutCubic, 0.5f, 0.5f},      {Ease::InOutCubic, 0.25f, 0.0625f},
    {Ease::InQuart, 0.5f, 0.0625f},      {Ease::OutQuart, 0.5f, 0.9375f},
    {Ease::InOutQuart, 0.25f, 0.03125f}, {Ease::InOutQuart, 0.75f, 0.96875f},
    {Ease::InQuint, 0.5f, 0.03125f},     {Ease::OutQuint, 0.5f, 0.96875f},
    {Ease::InOutQuint, 0.25f, 0.015625f},
    {Ease::InExpo, 0.5f, 0.03125f},      {Ease::OutExpo, 0.5f, 0.96875f},
    {Ease::InOutExpo, 0.25f, 0.015625f}, {Ease::InOutExpo, 0.5f, 0.5f},
    {Ease::InCirc, 0.5f, 0.13397460f},   {Ease::OutCirc, 0.5f, 0.86602540f},
    {Ease::InOutCirc, 0.25f, 0.06698730f},
    {Ease::InBack, 0.5f, -0.0876975f},   {Ease::OutBack, 0.5f, 1.0876975f},
    {Ease::InOutBack, 0.5f, 0.5f},
    {Ease::OutElastic, 0.1f, 1.25f},     {Ease::InElastic, 0.9f, -0.25f},
    {Ease::InOutElastic, 0.5f, 0.5f},
    {Ease::OutBounce, 0.5f, 0.765625f},  {Ease::InBounce, 0.5f, 0.234375f},
    {Ease::InOutBounce, 0.5f, 0.5f},     {Ease::OutBounce, 1 / 2.75f, 1.f},
};
}  // namespace

TEST(Ease, MatchesReferenceValues) {
  for (const auto& c : CASES)
    EXPECT_NEAR(Easing::Evaluate(c.ease, c.t), c.expected, 2e-5f) << Easing::Name(c.ease) << " at " << c.t;
}

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOneAndClampsProgress) {
  for (int i = 0; i < EASE_COUNT; ++i) {
    Ease e = Ease(i);
    // The ends are compared exactly, without a tolerance, so that a finished tween can land on its
    // end value. Progress outside 0..1 must give the same two values.
    EXPECT_EQ(Easing::Evaluate(e, 0), 0.f) << Easing::Name(e);
    EXPECT_EQ(Easing::Evaluate(e, 1), 1.f) << Easing::Name(e);
    EXPECT_EQ(Easing::Evaluate(e, -3), 0.f) << Easing::Name(e);
    EXPECT_EQ(Easing::Evaluate(e, 7), 1.f) << Easing::Name(e);
  }
}

TEST(Ease, BackAndElasticOvershootWhereExpected) {
  float backInMin = 1, backOutMax = 0, elasticOutMax = 0, elasticInMin = 1;
  // The ends are left out, since they are 0 and 1 by the test above and show no overshoot.
  for (int i = 1; i < 100; ++i) {
    float t = i / 100.f;
    backInMin = std::min(backInMin, Easing::Evaluate(Ease::InBack, t));
    backOutMax = std::max(backOutMax, Easing::Evaluate(Ease::OutBack, t));
    elasticOutMax = std::max(elasticOutMax, Easing::Evaluate(Ease::OutElastic, t));
    elasticInMin = std::min(elasticInMin, Easing::Evaluate(Ease::InElastic, t));
  }
  // Back with overshoot 1.70158 dips or rises about 10 % beyond the ends.
  EXPECT_NEAR(backInMin, -0.1f, 0.005f);
  EXPECT_NEAR(backOutMax, 1.1f, 0.005f);
  // The samples include t = 0.1, where OutElastic is 1.25, and t = 0.9, where InElastic is its
  // mirror image, -0.25.
  EXPECT_GT(elasticOutMax, 1.2f);
  EXPECT_LT(elasticInMin, -0.2f);
}

TEST(Ease, NamesRoundTripAndUnknownNamesAreRefused) {
  for (int i = 0; i < EASE_COUNT; ++i) {
    Ease parsed = Ease::Linear;
    ASSERT_TRUE(Easing::Parse(Easing::Name(Ease(i)), parsed)) << i;
    EXPECT_EQ(parsed, Ease(i));
  }
  // A refused name must leave the output as it was, so e starts on a value that can be recognised
  // afterwards. Matching is case-sensitive.
  Ease e = Ease::InBounce;
  EXPECT_FALSE(Easing::Parse("outquart", e));
  EXPECT_FALSE(Easing::Parse("", e));
  EXPECT_EQ(e, Ease::InBounce);
  EXPECT_EQ(DEFAULT_EASE, Ease::OutQuad);
}
