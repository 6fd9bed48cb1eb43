/*
 * Checks how the target turns the sheet's duration, direction and angle cells into rotation
 * segments. Each case builds a game from a generated sheet and calls StartAnimation, which draws a
 * segment and leaves its length and signed angle in lastDuration and lastRotation. One test
 * samples many draws, one lets time run to see segments chain, and one feeds cells beyond the
 * accepted bounds.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "integration/GameFixture.h"
#include "game/core/RotateTarget.h"

TEST(RotateTarget, SheetRowsGiveSegments) {
  struct Case {
    const char* name;
    std::string duration, direction, angle;
    float minDuration, maxDuration;
    std::vector<float> rotations;  // every allowed rotation
  };
  std::vector<float> pool;
  // With both directions allowed, each of the six angles can come with either sign, giving twelve
  // rotations.
  for (int r : {90, 135, 180, 225, 270, 320}) {
    pool.push_back(float(r));
    pool.push_back(-float(r));
  }
  std::vector<float> positivePool;
  for (int r : {90, 135, 180, 225, 270, 320}) positivePool.push_back(float(r));
  const std::vector<Case> cases = {
      {"single direction, no R", "\"2,2\"", "1", "Full", 2, 2, {360}},
      {"reverse only", "\"1.5,1.5\"", "-1", "Full", 1.5f, 1.5f, {-360}},
      {"both directions", "\"1,3\"", "\"1,-1\"", "Full", 1, 3, {360, -360}},
      {"random angles", "\"2,2.5\"", "1", "R", 2, 2.5f, positivePool},
      {"random both ways", "\"2,2\"", "\"1,-1\"", "xRx", 2, 2, pool},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameFixture f(GameFixture::Sheet(3, c.duration, c.direction, c.angle));
    RotateTarget& rt = *f.gh().rotateTarget;
    std::set<float> seen;
    for (int i = 0; i < 30; ++i) {
      rt.StartAnimation();
      EXPECT_GE(rt.lastDuration, c.minDuration - 1e-4f);
      EXPECT_LE(rt.lastDuration, c.maxDuration + 1e-4f);
      // Exact comparison works because whole degrees of this size are exact in a float.
      EXPECT_NE(std::find(c.rotations.begin(), c.rotations.end(), rt.lastRotation), c.rotations.end())
          << rt.lastRotation;
      seen.insert(rt.lastRotation);
    }
    if (c.rotations.size() > 1) {
      // Asks only for more than one value, as thirty draws need not hit all twelve.
      EXPECT_GT(seen.size(), 1u) << "a fresh draw every segment";
    }
  }
}

TEST(RotateTarget, ASegmentTurnsByItsAngleAndChainsTheNext) {
  GameFixture f(GameFixture::Sheet(3, "\"1,1\"", "1", "Full"));
  RotateTarget& rt = *f.gh().rotateTarget;
  Transform& t = f.Target()->transform;
  rt.StartAnimation();
  float start = t.localRotation;
  f.Seconds(0.5f);
  // A 360 degree turn in 1 s is at 180 after half of it; the margin covers frame steps.
  EXPECT_NEAR(t.localRotation - start, 180.f, 8.f) << "the first band turns at an even pace";
  f.Seconds(1.0f);
  // One segment ends at 360, so passing 400 takes a second one.
  EXPECT_GT(t.localRotation - start, 400.f) << "the next segment started where the last one ended";
}

// Durations are held between 0.05 and 600 s, and an unreadable pair gives 3 s. A direction of
// 6000000 times 360 is 2160000000, above the int maximum of 2147483647, so a plain forward turn is
// used instead.
TEST(RotateTarget, CellsOutsideTheirBoundsTurnCalmlyAndDurationsAtTheNearestAccepted) {
  struct Case {
    const char* name;
    std::string duration, direction;
    float seconds, rotation;  // what the segment uses
  };
  const Case cases[] = {
      {"a direction whose product with the angle overflows", "\"2,2\"", "6000000", 2, 360},
      {"one wild direction among good ones", "\"2,2\"", "\"1,-2147483648\"", 2, 360},
      {"a zero duration: the shortest accepted", "\"0,0\"", "-1", 0.05f, -360},
      {"a turn of 1000 s: the longest accepted", "\"1000,1000\"", "-1", 600, -360},
      {"a duration of hours", "\"36000,36000\"", "1", 600, 360},
      {"no two numbers: the calm default", "\"x,2\"", "-1", 3, -360},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameFixture f(GameFixture::Sheet(3, c.duration, c.direction, "Full"));
    RotateTarget& rt = *f.gh().rotateTarget;
    rt.StartAnimation();
    EXPECT_FLOAT_EQ(rt.lastDuration, c.seconds);
    EXPECT_FLOAT_EQ(rt.lastRotation, c.rotation);
  }
}
