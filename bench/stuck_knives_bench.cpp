// Logic cost of a turning target with N knives stuck in it, as the game builds them: each knife was a
// continuous dynamic body in flight and became kinematic and frozen, parented to the target, when it
// stuck; notes are triggers on the target and one knife flies at a time. Per frame: fixed steps,
// updates and tweens, headless. The cost should grow linearly with N.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/tween/TweenManager.h"

namespace {
constexpr float RADIUS = 1.25f, TIP = 0.705f, EMBED = 0.16f;
constexpr Vec2 BOX{0.16f, 1.22f}, BOX_OFFSET{0, TIP - EMBED - BOX.y * 0.5f};

struct Turn : Component {
  void Update() override { transform().localRotation += 180 * Time::deltaTime(); }
};

// Throws a knife from below every second, beside the target through a note of its own, so the frame
// holds a flight and its sweep without a knife fighting its way through the ring of stuck ones.
struct Thrower : Component {
  Rigidbody2D* knife = nullptr;
  float clock = 0;
  void Update() override {
    clock += Time::deltaTime();
    if (clock < 1) return;
    clock = 0;
    knife->transform().SetPosition({-3, -4, 0});
    knife->SetVelocity({0, 25});
  }
};

Rigidbody2D* Knife(SceneObject& o) {
  o.tag = "Knife";
  auto* rb = o.AddComponent<Rigidbody2D>();
  rb->SetGravityScale(0);
  rb->SetContinuous(true);
  rb->SetConstraints(BodyConstraints::FreezeRotation);
  auto* box = o.AddComponent<BoxCollider2D>();
  box->size = BOX;
  box->offset = BOX_OFFSET;
  return rb;
}

void BM_StuckKnivesFrame(benchmark::State& state) {
  const int count = int(state.range(0));
  ManualClock clock;
  Engine engine(clock, 1.f / 60.f);
  engine.AddHook(Engine::Phase::Input, [&clock](float dt) { clock.Advance(dt); });
  TweenManager tweens;
  tweens.Install(engine);
  auto physics = std::make_unique<PhysicsWorld>();
  physics->Install(engine);
  Scene& scene = engine.scene();

  SceneObject* target = scene.CreateObject("Target");
  target->tag = "Stick";
  target->transform.localPosition = {0, 0.5f, 0};
  target->AddComponent<Rigidbody2D>()->SetBodyType(BodyType::Kinematic);
  target->AddComponent<CircleCollider2D>()->radius = RADIUS - 0.02f;
  target->AddComponent<Turn>();
  for (int i = 0; i < 6; ++i) {
    float a = 60.f * float(i) * math::DEG2RAD, d = RADIUS + 0.18f;
    SceneObject* note = target->CreateChild("Note");
    note->transform.localPosition = {d * std::cos(a), d * std::sin(a), 0};
    auto* trigger = note->AddComponent<BoxCollider2D>();
    trigger->isTrigger = true;
    trigger->size = {0.55f, 0.77f};
  }
  engine.RunFrames(2);
  // Stuck as the game sticks one: flown in as a continuous body, then kinematic, frozen, on the target.
  // One knife flies at a time in the game, so the knives in flight here do not meet each other
  // (a thousand overlapping bullets took minutes to set up).
  constexpr int IN_FLIGHT = 2;
  physics->SetLayerCollision(IN_FLIGHT, IN_FLIGHT, false);
  std::vector<Rigidbody2D*> knives;
  for (int i = 0; i < count; ++i) {
    float a = 360.f * float(i) / float(count);
    SceneObject* k = scene.CreateObject("Knife");
    k->layer = IN_FLIGHT;
    knives.push_back(Knife(*k));
    float r = (a - 90) * math::DEG2RAD, d = RADIUS - EMBED + TIP;
    k->transform.SetPosition({d * std::cos(r), 0.5f + d * std::sin(r), 0});
    k->transform.SetRotation(a);
  }
  engine.RunFrames(2);
  for (Rigidbody2D* rb : knives) {
    rb->Object().SetParent(target, true);
    rb->Object().layer = 0;
    rb->SetVelocity({0, 0});
    rb->SetKinematic(true);
    rb->SetConstraints(BodyConstraints::FreezeAll);
  }
  SceneObject* wayNote = scene.CreateObject("WayNote");
  wayNote->transform.localPosition = {-3, 0.5f, 0};
  auto* wayTrigger = wayNote->AddComponent<BoxCollider2D>();
  wayTrigger->isTrigger = true;
  wayTrigger->size = {0.55f, 0.1f};
  SceneObject* flying = scene.CreateObject("Flying");
  flying->layer = 1;
  scene.CreateObject("Thrower")->AddComponent<Thrower>()->knife = Knife(*flying);
  engine.RunFrames(60);

  for (auto _ : state) engine.RunFrame();
  state.counters["knives"] = count;
  physics.reset();
}
BENCHMARK(BM_StuckKnivesFrame)->Arg(0)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
