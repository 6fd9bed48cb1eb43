#include <box2d/b2_body.h>
#include <gtest/gtest.h>

#include "PhysicsFixture.h"

// Only a dynamic body is swept: a knife that stuck (kinematic) stops costing a sweep each step, and
// sweeps again if it is let go. Each row: the steps applied in order and whether the body is swept.
TEST(ContinuousBody, SweptOnlyWhileDynamic) {
  struct Row {
    const char* what;
    bool continuous;
    BodyType type;
    bool swept;
  } rows[] = {
      {"a thrown knife", true, BodyType::Dynamic, true},
      {"it sticks", true, BodyType::Kinematic, false},
      {"it is knocked loose", true, BodyType::Dynamic, true},
      {"switched to discrete", false, BodyType::Dynamic, false},
      {"continuous again while kinematic", true, BodyType::Kinematic, false},
      {"and dynamic once more", true, BodyType::Dynamic, true},
  };
  PhysicsFixture f;
  SceneObject* knife = f.Object("Knife", {0, 0});
  Rigidbody2D* rb = PhysicsFixture::Body(knife, BodyType::Dynamic, 0);
  PhysicsFixture::Box(knife, {0.16f, 1.2f});
  f.Steps(1);
  ASSERT_NE(rb->NativeBody(), nullptr);
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    rb->SetContinuous(r.continuous);
    rb->SetBodyType(r.type);
    f.Steps(1);
    EXPECT_EQ(rb->NativeBody()->IsBullet(), r.swept);
    EXPECT_EQ(rb->continuous(), r.continuous) << "the setting is kept for when it is dynamic";
  }
}

// A body made kinematic and continuous before it enters the world is created unswept.
TEST(ContinuousBody, CreatedKinematicIsNotSwept) {
  PhysicsFixture f;
  SceneObject* knife = f.Object("Knife", {0, 0});
  Rigidbody2D* rb = PhysicsFixture::Body(knife, BodyType::Kinematic, 0);
  rb->SetContinuous(true);
  PhysicsFixture::Box(knife, {0.16f, 1.2f});
  f.Steps(1);
  ASSERT_NE(rb->NativeBody(), nullptr);
  EXPECT_FALSE(rb->NativeBody()->IsBullet());
  rb->SetKinematic(false);
  EXPECT_TRUE(rb->NativeBody()->IsBullet());
}
