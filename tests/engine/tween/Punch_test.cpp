/*
 * Runs punch tweens on real scene objects, frame by frame at 1/60 s, and checks that the value
 * swings away from rest and returns to it exactly. Rest is the value found when the punch starts,
 * so a punch begun in the middle of another would keep the wrong one unless the first is
 * completed.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "TweenFixture.h"
#include "engine/tween/TransformTweens.h"

namespace {
// The limits start far out and inverted, so the first value seen replaces both.
struct Swing {
  float lowest = 1e9f, highest = -1e9f;
  void See(float v) {
    lowest = std::min(lowest, v);
    highest = std::max(highest, v);
  }
};
}  // namespace

TEST(Punch, ShakesAroundRestAndEndsExactlyThere) {
  struct Case {
    float elasticity;
    bool crossesBelowRest;
  };
  for (Case c : {Case{1, true}, Case{0, false}}) {
    SCOPED_TRACE(c.elasticity);
    EngineTweens f;
    Transform& t = f.scene().CreateObject("Target")->transform;
    t.localPosition = {1, 2.3f, 0};
    const Vec3 rest = t.localPosition;
    int completions = 0;
    Tweens::PunchPosition(t, {0, 0.1f, 0}, 0.5f, 10, c.elasticity).OnComplete([&] { ++completions; });
    Swing y;
    // Half a second is 30 frames. 29 stop just short of the end, and the two after the loop pass
    // it even if the frame times round badly.
    for (int i = 0; i < 29; ++i) {
      f.Frames(1);
      y.See(t.localPosition.y - rest.y);
      EXPECT_EQ(t.localPosition.x, rest.x);
    }
    EXPECT_GT(y.highest, 0.05f);
    EXPECT_LE(y.highest, 0.1f);
    if (c.crossesBelowRest)
      EXPECT_LT(y.lowest, -0.03f);
    else
      EXPECT_GE(y.lowest, 0);
    EXPECT_EQ(completions, 0);
    f.Frames(2);
    EXPECT_EQ(t.localPosition, rest);
    EXPECT_EQ(completions, 1);
  }
}

TEST(Punch, CompletingAtOnceRestoresRestSoTheNextPunchStartsThere) {
  // The camera shake: finish what runs without callbacks, then punch again.
  EngineTweens f;
  Transform& cam = f.scene().CreateObject("Camera")->transform;
  cam.localPosition = {0, 0, -10};
  int completions = 0;
  Tweens::PunchPosition(cam, {0, 0.2f, 0}, 0.1f).OnComplete([&] { ++completions; });
  f.Frames(2);
  ASSERT_NE(cam.localPosition.y, 0);
  // Returns the number of tweens completed and puts the position back at once, without waiting for
  // a frame.
  EXPECT_EQ(Tweens::CompleteTweensOf(cam), 1);
  EXPECT_EQ(cam.localPosition, (Vec3{0, 0, -10}));
  EXPECT_EQ(completions, 0);
  auto again = Tweens::PunchPosition(cam, {0, 0.2f, 0}, 0.1f);
  f.Frames(3);
  EXPECT_NE(cam.localPosition.y, 0);
  f.Frames(5);
  EXPECT_FALSE(again.IsActive());
  EXPECT_EQ(cam.localPosition, (Vec3{0, 0, -10}));
}

TEST(Punch, ScaleAndRotationRestAtTheirValueWhenTheDelayEnds) {
  EngineTweens f;
  Transform& t = f.scene().CreateObject("Button")->transform;
  Tweens::PunchScale(t, {0.2f, 0.2f, 0.2f}, 0.2f).SetDelay(0.1f).SetEase(Ease::Linear);
  Tweens::PunchRotation(t, {0, 0, 15}, 0.2f);
  t.localScale = {2, 2, 2};  // set before the delayed punch starts: that is its rest
  // Three frames are 0.05 s, still inside the 0.1 s delay, so the punch has not touched the scale
  // yet.
  f.Frames(3);
  EXPECT_EQ(t.localScale, (Vec3{2, 2, 2}));
  f.Frames(5);  // a sixth of the way into its swings
  EXPECT_GT(t.localScale.x, 2.1f);
  EXPECT_NE(t.localRotation, 0);
  f.Frames(20);
  EXPECT_EQ(t.localScale, (Vec3{2, 2, 2}));
  EXPECT_EQ(t.localRotation, 0);
  EXPECT_EQ(f.manager.ActiveCount(), 0u);
}

TEST(Punch, SwingCountFollowsVibratoAndDuration) {
  // The expected counts fit two half swings per unit of vibrato and second: 2 * 10 * 0.5 = 10.
  // Zero vibrato still gives one.
  EXPECT_EQ(PunchTween([] { return Vec3{}; }, [](Vec3) {}, {}, 0.5f, 10, 1).HalfSwings(), 10);
  EXPECT_EQ(PunchTween([] { return Vec3{}; }, [](Vec3) {}, {}, 0.1f, 10, 1).HalfSwings(), 2);
  EXPECT_EQ(PunchTween([] { return Vec3{}; }, [](Vec3) {}, {}, 0.1f, 0, 1).HalfSwings(), 1);
  // The shake is exactly zero at both ends, which lets a punch leave and reach rest without a
  // jump.
  for (float t : {0.f, 1.f}) EXPECT_EQ(PunchTween::Shake(t, 7, 1), 0);
}
