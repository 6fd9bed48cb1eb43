#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "PhysicsFixture.h"
#include "engine/core/Scene.h"

using Calls = std::vector<std::string>;
using CallSet = std::multiset<std::string>;

namespace {
CallSet Slice(const Calls& log, size_t from, size_t count) {
  if (from + count > log.size()) return {};
  return CallSet(log.begin() + long(from), log.begin() + long(from + count));
}

// A knife fired upwards through a note at a target turning on a rotating parent.
struct ThrowScene : PhysicsFixture {
  Calls log;
  SceneObject *spinner, *target, *wood, *note, *knife;
  Rigidbody2D *targetBody, *knifeBody;
  CircleCollider2D* woodCollider;
  BoxCollider2D* noteCollider;
  ContactLog *knifeLog, *woodLog, *targetLog, *noteLog;

  ThrowScene(float noteY, float noteThickness, bool continuous, float speed = 30) {
    spinner = Object("Spinner", {0, 4});
    spinner->AddComponent<Spin>(180.f);
    target = Object("Target", {0, 4}, spinner);
    targetBody = Body(target, BodyType::Kinematic);
    targetLog = target->AddComponent<ContactLog>(&log, "target");
    wood = Object("Wood", {0, 4}, target, "Stick");  // the surface sits on a child of the body
    woodCollider = Circle(wood, 1.f);
    woodLog = wood->AddComponent<ContactLog>(&log, "wood");

    note = Object("Note", {0, noteY}, nullptr, "PaypalNote");
    noteCollider = Box(note, {1.f, noteThickness}, true);
    noteLog = note->AddComponent<ContactLog>(&log, "note");

    knife = Object("Knife", {0, 0}, nullptr, "Knife");
    knifeBody = Body(knife, BodyType::Dynamic, 0);
    knifeBody->SetContinuous(continuous);
    Box(knife, {0.1f, 0.4f})->friction = 0;  // so the turning rim does not spin it off afterwards
    knifeLog = knife->AddComponent<ContactLog>(&log, "knife");
    knifeBody->SetVelocity({0, speed});
  }
};

const CallSet TRIGGERS{"knife:Trigger:PaypalNote", "note:Trigger:Knife"};
const CallSet HITS{"knife:Collision:Stick", "wood:Collision:Knife", "target:Collision:Knife"};
}  // namespace

TEST(PhysicsContacts, FastKnifeTriggersNoteThenHitsTurningTarget) {
  // Steps are 0.6 m of flight: the thin note lies between two step ends; the near note is crossed in
  // the very step the knife hits the rim, and Box2D alone would report it a step late.
  struct Case {
    const char* name;
    float noteY;
    bool continuous;
    bool triggerFirst;  // false: Box2D's own order, hit first
    bool triggered;
  };
  const Case cases[] = {
      {"thin note mid-flight", 2.1f, true, true, true},
      {"note below the rim, same step as the hit", 2.75f, true, true, true},
      {"discrete knife passes the thin note unseen", 2.1f, false, true, false},
      {"discrete knife learns of the near note late", 2.75f, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ThrowScene s(c.noteY, 0.05f, c.continuous);
    s.Frames(40);
    if (!c.triggered) {
      EXPECT_EQ(CallSet(s.log.begin(), s.log.end()), HITS);
      continue;
    }
    ASSERT_EQ(s.log.size(), 5u) << ::testing::PrintToString(s.log);
    EXPECT_EQ(Slice(s.log, c.triggerFirst ? 0 : 3, 2), TRIGGERS);
    EXPECT_EQ(Slice(s.log, c.triggerFirst ? 2 : 0, 3), HITS);
  }
}

TEST(PhysicsContacts, HitReportsTheOtherSideAndTheImpact) {
  // Each side learns the other's collider, body, object and tag, and the approach speed.
  ThrowScene s(2.1f, 0.05f, true);
  float yAtHit = 0;
  s.knifeLog->onContact = [&](const Collision2D&) { yAtHit = s.knife->transform.Position().y; };
  s.Frames(40);
  ASSERT_EQ(s.knifeLog->told.size(), 2u);
  const Collision2D& note = s.knifeLog->told[0];
  EXPECT_EQ(note.collider, s.noteCollider);
  EXPECT_EQ(note.rigidbody, nullptr);
  EXPECT_NEAR(note.point.y, 2.1f, 0.3f);

  const Collision2D& hit = s.knifeLog->told[1];
  EXPECT_EQ(hit.collider, s.woodCollider);
  EXPECT_EQ(hit.rigidbody, s.targetBody);
  EXPECT_EQ(hit.object, s.wood);
  EXPECT_EQ(hit.tag, "Stick");
  EXPECT_NEAR(hit.point.y, 3.f, 0.05f);
  EXPECT_NEAR(hit.normal.y, 1.f, 0.05f);
  EXPECT_NEAR(hit.relativeVelocity.y, 30.f, 0.5f);

  ASSERT_EQ(s.targetLog->told.size(), 1u);
  const Collision2D& seen = s.targetLog->told[0];
  EXPECT_EQ(seen.object, s.knife);
  EXPECT_EQ(seen.rigidbody, s.knifeBody);
  EXPECT_EQ(seen.thisCollider, s.woodCollider);
  EXPECT_NEAR(seen.normal.y, -1.f, 0.05f);
  EXPECT_NEAR(seen.relativeVelocity.y, -30.f, 0.5f);
  // Stopped on the rim, not inside the target, by the time it is told.
  EXPECT_NEAR(yAtHit, 2.8f, 0.02f);
}

TEST(PhysicsContacts, StuckKnifeTurnsWithTheTarget) {
  // On the hit the knife becomes a frozen kinematic child of the target and turns with it.
  ThrowScene s(2.1f, 0.05f, true);
  s.knifeLog->onContact = [&](const Collision2D& c) {
    if (c.tag != "Stick") return;
    s.knife->SetParent(c.object);
    s.knifeBody->SetVelocity({0, 0});
    s.knifeBody->SetKinematic(true);
    s.knifeBody->SetConstraints(BodyConstraints::FreezeAll);
  };
  s.spinner->GetComponent<Spin>()->SetEnabled(false);
  s.Steps(8);
  ASSERT_EQ(s.knife->Parent(), s.wood);
  Vec2 rest = s.knifeBody->Position();
  EXPECT_NEAR(rest.y, 2.8f, 0.05f);

  s.spinner->GetComponent<Spin>()->speed = 90;
  s.spinner->GetComponent<Spin>()->SetEnabled(true);
  s.Frames(60);  // a quarter turn
  s.spinner->GetComponent<Spin>()->SetEnabled(false);
  s.Steps(2);
  float turned = s.spinner->transform.Rotation();
  ASSERT_NEAR(turned, 90.f, 0.5f);
  Vec2 expected = Vec2{0, 4} + math::Rotate(rest - Vec2{0, 4}, turned);
  EXPECT_NEAR(s.knifeBody->Position().x, expected.x, 0.01f);
  EXPECT_NEAR(s.knifeBody->Position().y, expected.y, 0.01f);
  EXPECT_NEAR(s.knifeBody->Rotation(), turned, 0.5f);
  EXPECT_NEAR(s.knife->transform.Position().x, expected.x, 0.01f);
  EXPECT_EQ(std::count(s.log.begin(), s.log.end(), "knife:Collision:Stick"), 1);
}

TEST(PhysicsContacts, TriggerIsReportedOncePerPass) {
  // Whether the sweep, Box2D or both see the knife inside, one pass is one trigger; going back is another.
  struct Case {
    const char* name;
    float thickness;
    float speed;
  };
  const Case cases[] = {{"thin, fast", 0.05f, 30}, {"thick, fast", 2.f, 30}, {"thick, slow", 2.f, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ThrowScene s(0.f, c.thickness, true, c.speed);
    s.knife->transform.SetPosition(Vec2{0, -3});
    s.target->SetActive(false);
    float clear = 3.f + c.thickness;
    for (int i = 0; i < 500 && s.knife->transform.Position().y < clear; ++i) s.Steps(1);
    EXPECT_EQ(std::count(s.log.begin(), s.log.end(), "knife:Trigger:PaypalNote"), 1);
    s.knifeBody->SetVelocity({0, -c.speed});
    for (int i = 0; i < 500 && s.knife->transform.Position().y > -clear; ++i) s.Steps(1);
    s.Steps(3);
    EXPECT_EQ(std::count(s.log.begin(), s.log.end(), "knife:Trigger:PaypalNote"), 2);
    EXPECT_EQ(std::count(s.log.begin(), s.log.end(), "note:Trigger:Knife"), 2);
  }
}

TEST(PhysicsContacts, DestroyingDuringDeliveryIsSafe) {
  // A plank lands on two blocks in one step; the first callback destroys the plank and the block:
  // the second contact is dropped and the world lets go of both bodies.
  PhysicsFixture f;
  Calls log;
  SceneObject* left = f.Object("Left", {-0.8f, 0}, nullptr, "Block");
  SceneObject* right = f.Object("Right", {0.8f, 0}, nullptr, "Block");
  for (SceneObject* b : {left, right}) {
    f.Box(b, {0.4f, 0.4f});
    b->AddComponent<ContactLog>(&log, b->name);
  }
  SceneObject* plank = f.Object("Plank", {0, 1}, nullptr, "Plank");
  f.Body(plank);
  f.Box(plank, {2.f, 0.2f});
  auto* plankLog = plank->AddComponent<ContactLog>(&log, "plank");
  plankLog->onContact = [&](const Collision2D& c) {
    Destroy(c.object);
    Destroy(plank);
  };
  int bodiesBefore = f.world.BodyCount();
  while (log.empty() && f.world.stepCount() < 200) f.Steps(1);
  EXPECT_EQ(std::count(log.begin(), log.end(), "plank:Collision:Block"), 1);
  EXPECT_EQ(std::count(log.begin(), log.end(), "Left:Collision:Plank") +
                std::count(log.begin(), log.end(), "Right:Collision:Plank"),
            1);
  f.Frames(30);
  EXPECT_EQ(f.scene.Find("Plank"), nullptr);
  EXPECT_EQ(f.world.BodyCount(), bodiesBefore - 2);
  EXPECT_EQ(log.size(), 2u);
}
