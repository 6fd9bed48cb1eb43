#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_fixture.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "PhysicsFixture.h"

TEST(PhysicsSync, KinematicChildTurnsWithItsParent) {
  // A kinematic body two metres off a turning pivot follows it, moved by velocity so contacts see it.
  PhysicsFixture f;
  SceneObject* pivot = f.Object("Pivot", {1, 1});
  SceneObject* arm = f.Object("Arm", {3, 1}, pivot);
  auto* rb = f.Body(arm, BodyType::Kinematic);
  f.Circle(arm, 0.2f);
  f.Steps(1);
  for (int i = 0; i < 30; ++i) {
    pivot->transform.Rotate(3);
    f.Steps(1);
    if (i == 15) {
      EXPECT_NEAR(rb->angularVelocity(), 3 / 0.02f, 0.1f);
      EXPECT_NEAR(rb->velocity().Length(), 2 * 3 / 0.02f * math::DEG2RAD, 0.01f);
    }
  }
  Vec2 expected = Vec2{1, 1} + math::Rotate({2, 0}, 90);
  EXPECT_NEAR(rb->Position().x, expected.x, 1e-3f);
  EXPECT_NEAR(rb->Position().y, expected.y, 1e-3f);
  EXPECT_NEAR(rb->Rotation(), 90.f, 0.01f);
  // The transform leads: physics never writes it back.
  EXPECT_EQ(arm->transform.localPosition.x, 2.f);
  EXPECT_EQ(arm->transform.localPosition.y, 0.f);
}

TEST(PhysicsSync, ReparentedDynamicBodyKeepsItsWorldPose) {
  // A falling body moved under a turned, scaled parent falls on from where it was.
  PhysicsFixture f;
  SceneObject* body = f.Object("Body", {1, 5});
  auto* rb = f.Body(body);
  f.Box(body, {0.5f, 0.5f});
  f.Steps(10);
  Vec2 before = body->transform.Position().XY();
  Vec2 v = rb->velocity();
  ASSERT_LT(v.y, -1.f);

  SceneObject* parent = f.Object("Parent", {3, -2});
  parent->transform.localRotation = 30;
  parent->transform.localScale = {2, 2, 1};
  body->SetParent(parent);
  EXPECT_NEAR(body->transform.Position().x, before.x, 1e-4f);
  EXPECT_NEAR(body->transform.Position().y, before.y, 1e-4f);

  f.Steps(1);
  const float dt = 0.02f;
  Vec2 now = rb->Position();
  EXPECT_NEAR(now.x, before.x, 1e-4f);
  EXPECT_NEAR(now.y, before.y + (v.y - 9.81f * dt) * dt, 1e-3f);
  EXPECT_NEAR(rb->velocity().y, v.y - 9.81f * dt, 1e-3f);
  EXPECT_NEAR(body->transform.Position().x, now.x, 1e-4f);
  EXPECT_NEAR(body->transform.Position().y, now.y, 1e-4f);
  EXPECT_NEAR(body->transform.Rotation(), 0.f, 1e-3f);
}

TEST(PhysicsSync, CodeMovingADynamicTransformTeleportsTheBody) {
  // The game puts a falling piece back at its parent's origin and turns it; the body follows at once.
  PhysicsFixture f;
  SceneObject* holder = f.Object("Holder", {0, 10});
  SceneObject* piece = f.Object("Piece", {2, 10}, holder);
  auto* rb = f.Body(piece);
  f.Box(piece, {0.5f, 0.5f});
  f.Steps(20);
  ASSERT_LT(rb->Position().y, 9.5f);

  piece->transform.localPosition = {0, 0, 0};
  piece->transform.localRotation = 45;
  f.Steps(1);
  EXPECT_NEAR(rb->Position().x, 0.f, 1e-4f);
  EXPECT_NEAR(rb->Position().y, 10.f, 0.1f);
  EXPECT_NEAR(rb->Rotation(), 45.f, 1e-3f);
  EXPECT_NEAR(piece->transform.localRotation, 45.f, 1e-3f);
}

TEST(PhysicsSync, StaticColliderFollowsItsTransform) {
  // Ground without a body, moved by code before the box lands, is met where it now is.
  PhysicsFixture f;
  SceneObject* ground = f.Object("Ground", {0, 0});
  f.Box(ground, {10, 1});
  SceneObject* box = f.Object("Box", {0, 2});
  f.Body(box);
  f.Box(box, {1, 1});
  f.Steps(2);
  ground->transform.SetPosition(Vec2{0, -3});
  f.Steps(150);
  EXPECT_NEAR(box->transform.Position().y, -3 + 0.5f + 0.5f, 0.03f);
}

TEST(PhysicsSync, InactiveBodyHoldsAndResumesFromItsTransform) {
  // Switched off, a body leaves the world; switched on, it starts again from where its transform is.
  PhysicsFixture f;
  SceneObject* o = f.Object("Body", {0, 0});
  auto* rb = f.Body(o);
  f.Box(o, {1, 1});
  o->SetActive(false);
  f.Steps(10);
  EXPECT_FALSE(rb->IsSimulating());
  EXPECT_EQ(o->transform.Position().y, 0.f);
  o->transform.SetPosition(Vec2{5, 5});
  o->SetActive(true);
  f.Steps(1);
  EXPECT_TRUE(rb->IsSimulating());
  EXPECT_NEAR(rb->Position().x, 5.f, 1e-4f);
  EXPECT_NEAR(rb->Position().y, 5.f, 0.01f);
}

// A shape is rebuilt when it really changes; changes at the level of a turning parent's float noise
// wait until they add up, so a rigid shape is not rebuilt every step. Each row grows a 1 m box's
// width by `grow` metres `times` times, a step apart, and bounds its half width in Box2D after that.
TEST(PhysicsSync, AShapeIsRebuiltOnceItsChangeAddsUp) {
  struct Row {
    const char* what;
    float grow;
    int times;
    float lo, hi;
  } rows[] = {
      {"two millimetres wider", 0.002f, 1, 0.500999f, 0.501001f},
      {"float noise", 2e-6f, 1, 0.5f, 0.5f},
      {"noise that adds up past ten micrometres", 2e-6f, 12, 0.500008f, 0.500012f},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    PhysicsFixture f;
    SceneObject* o = f.Object("Box", {0, 0});
    f.Body(o, BodyType::Kinematic);
    BoxCollider2D* box = f.Box(o, {1, 1});
    f.Steps(1);
    for (int i = 0; i < r.times; ++i) {
      box->size.x += r.grow;
      f.Steps(1);
    }
    const auto* poly = static_cast<const b2PolygonShape*>(box->NativeFixture()->GetShape());
    float half = 0;
    for (int i = 0; i < poly->m_count; ++i) half = std::max(half, poly->m_vertices[i].x);
    EXPECT_GE(half, r.lo);
    EXPECT_LE(half, r.hi);
  }
}
