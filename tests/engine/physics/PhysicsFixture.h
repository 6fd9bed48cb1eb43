#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

// A real engine on a manual clock (1/60 s frames) with a physics world on its 50 Hz fixed step.
struct PhysicsFixture {
  ManualClock clock;
  Engine engine{clock, 1.f / 60.f};
  PhysicsWorld world;
  Scene& scene = engine.scene();
  PhysicsFixture() { world.Install(engine); }

  void Frames(int n) { engine.RunFrames(n); }
  // Runs frames until exactly n more fixed steps have run (a 1/60 s frame runs at most one).
  void Steps(int n) {
    const int64_t target = world.stepCount() + n;
    while (world.stepCount() < target) engine.RunFrame();
  }

  SceneObject* Object(const std::string& name, Vec2 pos, SceneObject* parent = nullptr, std::string tag = "Untagged") {
    SceneObject* o = scene.CreateObject(name, parent);
    o->tag = std::move(tag);
    o->transform.SetPosition(pos);
    return o;
  }
  static Rigidbody2D* Body(SceneObject* o, BodyType type = BodyType::Dynamic, float gravityScale = 1) {
    auto* rb = o->AddComponent<Rigidbody2D>();
    rb->SetBodyType(type);
    rb->SetGravityScale(gravityScale);
    return rb;
  }
  static BoxCollider2D* Box(SceneObject* o, Vec2 size, bool trigger = false) {
    auto* c = o->AddComponent<BoxCollider2D>();
    c->size = size;
    c->isTrigger = trigger;
    return c;
  }
  static CircleCollider2D* Circle(SceneObject* o, float radius, bool trigger = false) {
    auto* c = o->AddComponent<CircleCollider2D>();
    c->radius = radius;
    c->isTrigger = trigger;
    return c;
  }
};

// Logs every contact callback as "name:Trigger:tag" / "name:Collision:tag" and keeps what it was told.
struct ContactLog : Component {
  ContactLog(std::vector<std::string>* l, std::string n) : log(l), name(std::move(n)) {}
  std::vector<std::string>* log;
  std::string name;
  std::vector<Collision2D> told;
  std::function<void(const Collision2D&)> onContact;  // runs after logging, inside the callback

  void OnTriggerEnter2D(const Collision2D& c) override { Note("Trigger", c); }
  void OnCollisionEnter2D(const Collision2D& c) override { Note("Collision", c); }
  void Note(const char* what, const Collision2D& c) {
    log->push_back(name + ":" + what + ":" + c.tag);
    told.push_back(c);
    if (onContact) onContact(c);
  }
};

// Turns its object at a steady rate, as a tween would, once per frame.
struct Spin : Component {
  explicit Spin(float degreesPerSecond) : speed(degreesPerSecond) {}
  float speed;
  void Update() override { transform().Rotate(speed * Time::deltaTime()); }
};
