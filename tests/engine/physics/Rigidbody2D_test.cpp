#include <gtest/gtest.h>

#include <memory>

#include "PhysicsFixture.h"

TEST(Rigidbody2D, ForceActsForOneStepAndImpulseAtOnce) {
  // v = F/m*dt for a force (one fixed step, then it is spent); v = J/m for an impulse; mass is the set
  // mass whatever the shape's area.
  struct Case {
    const char* name;
    ForceMode mode;
    Vec2 push;
    float mass;
    Vec2 size;
    float gravityScale;
    Vec2 expected;  // velocity after 10 steps
  };
  const float dt = 0.02f;
  const Case cases[] = {
      {"force", ForceMode::Force, {10, 0}, 2, {1, 1}, 0, {10 / 2.f * dt, 0}},
      {"force on a heavy wide body", ForceMode::Force, {0, 100}, 12, {2, 3}, 0, {0, 100 / 12.f * dt}},
      {"impulse", ForceMode::Impulse, {10, 0}, 2, {1, 1}, 0, {5, 0}},
      {"gravity scale 2, no push", ForceMode::Force, {0, 0}, 1, {1, 1}, 2, {0, -9.81f * 2 * 10 * dt}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PhysicsFixture f;
    SceneObject* o = f.Object("Body", {0, 0});
    auto* rb = f.Body(o, BodyType::Dynamic, c.gravityScale);
    rb->SetMass(c.mass);
    f.Box(o, c.size);
    rb->AddForce(c.push, c.mode);
    f.Steps(10);
    EXPECT_NEAR(rb->velocity().x, c.expected.x, 1e-4f);
    EXPECT_NEAR(rb->velocity().y, c.expected.y, 1e-4f);
    EXPECT_EQ(rb->mass(), c.mass);
  }
}

TEST(Rigidbody2D, ConstraintsHoldWhatTheyFreeze) {
  // Gravity and a spin impulse on a dynamic body, against each constraint.
  struct Case {
    BodyConstraints constraints;
    bool falls, turns;
  };
  const Case cases[] = {
      {BodyConstraints::None, true, true},
      {BodyConstraints::FreezeRotation, true, false},
      {BodyConstraints::FreezePositionY, false, true},
      {BodyConstraints::FreezeAll, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.constraints));
    PhysicsFixture f;
    SceneObject* o = f.Object("Body", {0, 0});
    auto* rb = f.Body(o);
    f.Box(o, {1, 1});
    rb->SetConstraints(c.constraints);
    rb->AddTorque(1, ForceMode::Impulse);
    f.Steps(10);
    EXPECT_EQ(o->transform.Position().y < -0.1f, c.falls);
    EXPECT_EQ(std::fabs(o->transform.Rotation()) > 1.f, c.turns);
    EXPECT_EQ(rb->velocity().y < -1.f, c.falls);
  }
}

TEST(Rigidbody2D, TurningKinematicStopsItsOwnMotionAndDynamicResumesIt) {
  // Made kinematic mid-flight the knife stops (its transform leads); made dynamic again, gravity acts.
  PhysicsFixture f;
  SceneObject* o = f.Object("Knife", {0, 0});
  auto* rb = f.Body(o, BodyType::Dynamic, 0);
  f.Box(o, {0.1f, 0.4f});
  rb->SetVelocity({0, 10});
  f.Steps(5);
  rb->SetKinematic(true);
  float y = o->transform.Position().y;
  f.Steps(10);
  EXPECT_EQ(o->transform.Position().y, y);
  EXPECT_NEAR(rb->velocity().Length(), 0.f, 1e-5f);

  rb->SetKinematic(false);
  rb->SetGravityScale(2);
  rb->SetMass(12);
  rb->AddForce({0, 600});  // 600 N for one step against 235 N of weight
  f.Steps(1);
  EXPECT_NEAR(rb->velocity().y, (600 / 12.f - 9.81f * 2) * 0.02f, 1e-3f);
  f.Steps(20);
  EXPECT_LT(o->transform.Position().y, y);
}

TEST(Rigidbody2D, ComponentsOutliveTheWorldSafely) {
  // The scene may be torn down after the world: bodies and colliders forget it and do no harm.
  ManualClock clock;
  Engine engine(clock, 1.f / 60.f);
  auto world = std::make_unique<PhysicsWorld>();
  world->Install(engine);
  SceneObject* o = engine.scene().CreateObject("Body");
  auto* rb = o->AddComponent<Rigidbody2D>();
  o->AddComponent<CircleCollider2D>();
  SceneObject* ground = engine.scene().CreateObject("Ground");
  ground->AddComponent<BoxCollider2D>();
  engine.RunFrames(5);
  ASSERT_TRUE(rb->IsSimulating());
  world.reset();
  EXPECT_EQ(PhysicsWorld::Current(), nullptr);
  EXPECT_FALSE(rb->IsSimulating());
  rb->AddForce({1, 0});
  o->SetActive(false);
  o->SetActive(true);
  Destroy(ground);
  engine.RunFrames(5);
  EXPECT_EQ(engine.scene().Find("Ground"), nullptr);
}
