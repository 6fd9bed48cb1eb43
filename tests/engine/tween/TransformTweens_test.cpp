/*
 * Tweens a child whose parent is moved, turned by 90 degrees and scaled, so that world and local
 * values differ and a mix-up of the two shows. Frame counts run slightly past each duration, such
 * as 31 frames for 0.5 s, to be sure of the end.
 */
#include <gtest/gtest.h>

#include "TweenFixture.h"
#include "engine/tween/TransformTweens.h"

namespace {
constexpr float EPS = 1e-4f;

struct TransformTweens : ::testing::Test {
  // Must stay the first member: the objects below are created in its scene while the members are
  // initialised in order.
  EngineTweens f;
  SceneObject* parent = f.scene().CreateObject("Parent");
  SceneObject* obj = f.scene().CreateObject("Child", parent);
  Transform& t = obj->transform;
  TransformTweens() {
    parent->transform.localPosition = {10, 0, 0};
    parent->transform.localRotation = 90;
    parent->transform.localScale = {2, 2, 1};
    t.localPosition = {1, 1, 0};
  }
};
}  // namespace

TEST_F(TransformTweens, WorldMovesArriveInWorldSpaceUnderATurnedParent) {
  Tweens::Move(t, {3, -5, 0}, 0.5f);
  f.Frames(31);
  EXPECT_NEAR(t.Position().x, 3, EPS);
  EXPECT_NEAR(t.Position().y, -5, EPS);
  // MoveX must hold the world y, although under a quarter turn a world x move changes the local y.
  const float y = t.Position().y;
  Tweens::MoveX(t, 7, 0.5f);
  f.Frames(31);
  EXPECT_NEAR(t.Position().x, 7, EPS);
  EXPECT_NEAR(t.Position().y, y, EPS);
}

TEST_F(TransformTweens, LocalMovesScaleAndRotationReachTheirEnds) {
  Tweens::LocalMoveY(t, 4, 0.25f);
  Tweens::Scale(t, 0.75f, 0.25f);
  Tweens::RotateLocal(t, 45, 0.25f).SetRelative();
  // Set after the tween is made but before its first update. A relative end is worked out at the
  // start, so it becomes 30 + 45 = 75.
  t.localRotation = 30;
  f.Frames(16);
  EXPECT_EQ(t.localPosition, (Vec3{1, 4, 0}));
  EXPECT_EQ(t.localScale, (Vec3{0.75f, 0.75f, 0.75f}));
  EXPECT_FLOAT_EQ(t.localRotation, 75);
  Tweens::Rotate(t, 0, 0.25f);  // world angle 0 under a parent turned by 90
  f.Frames(16);
  EXPECT_NEAR(t.Rotation(), 0, EPS);
  EXPECT_NEAR(t.localRotation, -90, EPS);
}

TEST_F(TransformTweens, KillTweensOfATransformStopsOnlyThatTransform) {
  Transform& other = f.scene().CreateObject("Other")->transform;
  Tweens::MoveLocal(t, {5, 5, 0}, 1);
  Tweens::PunchScale(t, {1, 1, 1}, 1);
  Tweens::LocalMoveX(other, 5, 1);
  f.Frames(10);
  EXPECT_TRUE(Tweens::IsTweening(t));
  const Vec3 held = t.localPosition;
  EXPECT_EQ(Tweens::KillTweensOf(t), 2);
  f.Frames(10);
  EXPECT_EQ(t.localPosition, held);
  EXPECT_FALSE(Tweens::IsTweening(t));
  EXPECT_TRUE(Tweens::IsTweening(other));
  EXPECT_EQ(f.manager.ActiveCount(), 1u);
}

TEST_F(TransformTweens, DestroyingTheParentEndsTheChildsTweens) {
  int completions = 0;
  Tweens::MoveLocal(t, {5, 5, 0}, 1).OnComplete([&] { ++completions; });
  f.Frames(5);
  Destroy(parent);
  // Well past the 60 frames the move would need, so a tween that had survived would have
  // completed.
  f.Frames(70);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(f.manager.ActiveCount(), 0u);
}
