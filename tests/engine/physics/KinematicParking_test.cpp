#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "PhysicsFixture.h"
#include "engine/core/Math.h"

// Kinematic bodies out of every dynamic body's reach leave the broad phase (parked); these tests hold
// that nothing the game sees changes: hits still happen in the step they happen, at any speed.
namespace {
// A ring of thin kinematic blades on a turning kinematic hub, as knives stuck in a target.
struct Ring : PhysicsFixture {
  SceneObject* hub;
  std::vector<Rigidbody2D*> blades;
  Ring(Vec2 centre, int count, float radius, float degreesPerSecond) {
    hub = Object("Hub", centre);
    hub->AddComponent<Spin>(degreesPerSecond);
    Body(hub, BodyType::Kinematic);
    for (int i = 0; i < count; ++i) {
      float a = 360.f * float(i) / float(count) * math::DEG2RAD;
      SceneObject* b = Object("Blade" + std::to_string(i), centre + Vec2{radius * std::cos(a), radius * std::sin(a)},
                              hub, "Blade");
      b->transform.localRotation = a * math::RAD2DEG + 90;
      blades.push_back(Body(b, BodyType::Kinematic));
      Box(b, {0.05f, 0.6f});
    }
  }
  int ParkedCount() const {
    int n = 0;
    for (const Rigidbody2D* rb : blades) n += rb->parked() ? 1 : 0;
    return n;
  }
};
}  // namespace

// A thin spinning blade far up the line of a fast body: parked while the body is far, and still hit,
// not crossed, whatever the speed and whether the speed is set or comes from a force in that step.
TEST(KinematicParking, AFastBodyNeverCrossesAParkedBlade) {
  struct Row {
    const char* what;
    float speed;  // m/s; at 95 one step carries it 1.9 m, Box2D's cap is 2
    bool byForce;
    float gap;  // from the knife's tip to the blade at the start, metres
  } rows[] = {
      {"a thrown knife", 25, false, 10.8f},
      {"thrown by a force", 25, true, 10.8f},
      {"fast", 60, false, 10.8f},
      {"near the step's cap", 95, false, 10.8f},
      {"a force that carries it past the blade in its first step", 60, true, 1.0f},
      {"at the cap, from a metre short, by a force", 95, true, 1.0f},
      {"at the cap, from a metre short, already moving", 95, false, 1.0f},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    PhysicsFixture f;
    std::vector<std::string> log;
    SceneObject* hub = f.Object("Hub", {0, 12});
    hub->AddComponent<Spin>(720.f);  // turns about the blade's middle, so the line always meets it
    Rigidbody2D* hubBody = PhysicsFixture::Body(hub, BodyType::Kinematic);
    SceneObject* blade = f.Object("Blade", {0, 12}, hub, "Blade");
    Rigidbody2D* bladeBody = PhysicsFixture::Body(blade, BodyType::Kinematic);
    PhysicsFixture::Box(blade, {1.0f, 0.04f});
    SceneObject* knife = f.Object("Knife", {0, 12 - 0.02f - 0.6f - r.gap}, nullptr, "Knife");
    Rigidbody2D* kb = PhysicsFixture::Body(knife, BodyType::Dynamic, 0);
    kb->SetContinuous(true);
    kb->SetConstraints(BodyConstraints::FreezeRotation);
    PhysicsFixture::Box(knife, {0.16f, 1.2f});
    auto* knifeLog = knife->AddComponent<ContactLog>(&log, "knife");
    f.Steps(2);
    EXPECT_TRUE(bladeBody->parked()) << "nothing can reach it yet";
    EXPECT_TRUE(hubBody->parked());
    if (r.byForce)
      kb->AddForce({0, r.speed / 0.02f});  // 1 kg over one 0.02 s step
    else
      kb->SetVelocity({0, r.speed});
    knifeLog->onContact = [&](const Collision2D&) { kb->SetVelocity({0, 0}); };
    for (int i = 0; i < 100 && log.empty(); ++i) f.Steps(1);
    ASSERT_EQ(log, std::vector<std::string>{"knife:Collision:Blade"});
    EXPECT_LT(kb->Position().y + 0.6f, 12.f + 0.05f) << "stopped at the blade, not past it";
    EXPECT_FALSE(bladeBody->parked()) << "in the broad phase while the knife is at it";
  }
}

// Only the blades a dynamic body could meet in the coming step are in the broad phase.
TEST(KinematicParking, OnlyBladesWithinReachJoinTheBroadPhase) {
  struct Row {
    const char* what;
    Vec2 ball, velocity;
    bool first, opposite;  // whether the blade at 0 degrees and the one at 180 are in the broad phase
  } rows[] = {
      {"far away and still", {8, 0}, {0, 0}, false, false},
      {"resting beside the first blade", {2.6f, 0}, {0, 0}, true, false},
      {"far, but fast towards the first blade", {4.2f, 0}, {-60, 0}, true, false},
      {"as far, moving away", {4.2f, 0}, {60, 0}, false, false},
      {"in the middle, touching none", {0, 0}, {0, 0}, false, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    Ring ring({0, 0}, 12, 2.f, 0.f);
    SceneObject* ball = ring.Object("Ball", r.ball);
    Rigidbody2D* bb = PhysicsFixture::Body(ball, BodyType::Dynamic, 0);
    PhysicsFixture::Circle(ball, 0.2f);
    ring.Steps(1);
    bb->SetVelocity(r.velocity);
    ring.Steps(1);
    EXPECT_EQ(!ring.blades[0]->parked(), r.first);
    EXPECT_EQ(!ring.blades[6]->parked(), r.opposite);
    EXPECT_TRUE(ring.blades[3]->parked()) << "the blade at 90 degrees is out of reach in every row";
    EXPECT_TRUE(ring.blades[0]->IsSimulating()) << "parked or not, it is simulated";
  }
}

// A parked blade keeps turning with its hub: its pose is where the transform says, rays find it,
// a body dropped on it hits it, and let go it falls like any body.
TEST(KinematicParking, AParkedBladeStaysWhereItsTransformIs) {
  Ring ring({0, 0}, 8, 2.f, 90.f);
  ring.Frames(61);  // a quarter turn and a bit, all parked
  ASSERT_EQ(ring.ParkedCount(), 8);
  for (Rigidbody2D* rb : ring.blades) {
    Vec2 t = rb->transform().Position().XY();
    EXPECT_NEAR(rb->Position().x, t.x, 0.11f);  // the body lags its transform by at most two frames' turn
    EXPECT_NEAR(rb->Position().y, t.y, 0.11f);
  }
  // Straight up from below the centre: the nearest blade is the one now lowest on the ring.
  Rigidbody2D* lowest = ring.blades[0];
  for (Rigidbody2D* rb : ring.blades)
    if (rb->Position().y < lowest->Position().y) lowest = rb;
  auto hit = ring.world.Raycast({lowest->Position().x, -5}, {0, 1}, 10);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->rigidbody, lowest) << "a ray meets a parked body";
  EXPECT_TRUE(lowest->parked());

  ring.hub->GetComponent<Spin>()->speed = 0;
  ring.Frames(2);
  std::vector<std::string> log;
  SceneObject* drop = ring.Object("Drop", lowest->Position() + Vec2{0, -1.2f}, nullptr, "Drop");
  PhysicsFixture::Body(drop, BodyType::Dynamic, 0)->SetVelocity({0, 10});
  PhysicsFixture::Circle(drop, 0.1f);
  drop->AddComponent<ContactLog>(&log, "drop");
  ring.Frames(12);
  EXPECT_EQ(log, std::vector<std::string>{"drop:Collision:Blade"}) << "a body thrown at a parked blade hits it";

  Rigidbody2D* loose = ring.blades[0];  // now at the top
  Vec2 before = loose->Position();
  loose->Object().SetParent(nullptr, true);
  loose->SetKinematic(false);
  EXPECT_FALSE(loose->parked()) << "only kinematic bodies are parked";
  ring.Frames(30);
  EXPECT_LT(loose->Position().y, before.y - 0.5f) << "let go, it falls";
}
