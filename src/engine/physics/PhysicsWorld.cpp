/*
 * Runs the Box2D world in step with the scene and answers ray casts. Step first brings colliders
 * and bodies up to date from their transforms, parks kinematic bodies that are out of reach, lets
 * Box2D solve, writes dynamic poses back, and at last hands the recorded contacts to Deliver,
 * which tells both sides through Tell. Contacts are gathered first and delivered afterwards
 * because Box2D's world is locked while it steps, and callbacks may create or destroy bodies. The
 * body and collider lists hold plain pointers that the components add and remove themselves.
 */
#include "engine/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/internal/BodyReach.h"
#include "engine/physics/internal/ContactRecorder.h"
#include "engine/physics/internal/LayerFilter.h"
#include "engine/physics/internal/SensorSweep.h"

namespace {
constexpr int VELOCITY_ITERATIONS = 8;
constexpr int POSITION_ITERATIONS = 3;
constexpr float GRAVITY_Y = -9.81f;

bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

bool Deliverable(const Collider2D* c) { return c && c->IsActiveAndEnabled() && !c->Object().IsDestroyQueued(); }

struct NearestRay : b2RayCastCallback {
  uint32_t layerMask = ~0u;
  bool hitTriggers = false;
  b2Fixture* fixture = nullptr;
  b2Vec2 point{0, 0}, normal{0, 0};
  float fraction = 1;
  float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float frac) override {
    auto* c = reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
    // Returning -1 makes Box2D skip this fixture and go on with the ray at its present length.
    // Layer 2 passes a mask of 4, since 4 >> 2 & 1 is 1.
    if (!c || (f->IsSensor() && !hitTriggers) || (layerMask >> c->filterLayer() & 1u) == 0) return -1;
    fixture = f;
    point = p;
    normal = n;
    fraction = frac;
    // Clips the ray to this hit, so a later report is nearer and the last one kept is the nearest.
    return frac;
  }
};
}  // namespace

struct PhysicsWorld::Native {
  LayerFilter filter;
  ContactRecorder recorder;
  SensorSweep sweep;
  BodyReach reach;
  // Declared last and so destroyed first, while the listener and filter it points to still exist.
  b2World world{b2Vec2(0, GRAVITY_Y)};
};

PhysicsWorld::PhysicsWorld() : native_(std::make_unique<Native>()) {
  native_->world.SetContactListener(&native_->recorder);
  native_->world.SetContactFilter(&native_->filter);
}

PhysicsWorld::~PhysicsWorld() {
  if (engine_ && Engine::Current() == engine_) engine_->RemoveHook(hookId_);
  // Components may outlive the world (the scene is torn down later); they forget it here.
  for (Collider2D* c : colliders_) c->DetachFromWorld();
  for (Rigidbody2D* rb : bodies_) rb->DetachFromWorld();
  if (current_ == this) current_ = nullptr;
}

void PhysicsWorld::Install(Engine& engine) {
  // Without this a second Install in the same engine would step the world twice per fixed step.
  if (engine_ && Engine::Current() == engine_) engine_->RemoveHook(hookId_);
  engine_ = &engine;
  hookId_ = engine.AddHook(Engine::Phase::FixedStep, [this](float dt) { Step(dt); });
  current_ = this;
}

Vec2 PhysicsWorld::gravity() const {
  b2Vec2 g = native_->world.GetGravity();
  return {g.x, g.y};
}

void PhysicsWorld::SetGravity(Vec2 g) {
  if (!Finite(g)) {
    Log::Error("PhysicsWorld: gravity must be finite; kept as it was");
    return;
  }
  native_->world.SetGravity({g.x, g.y});
}

void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
  if (!LayerFilter::Valid(a) || !LayerFilter::Valid(b)) {
    Log::Error("PhysicsWorld: layer collision " + std::to_string(a) + "/" + std::to_string(b) +
               " is outside 0..31; ignored");
    return;
  }
  if (native_->filter.Get(a, b) == collide) return;
  native_->filter.Set(a, b, collide);
  // Existing pairs are filtered again at the next step.
  for (b2Body* body = native_->world.GetBodyList(); body; body = body->GetNext())
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) f->Refilter();
}

int PhysicsWorld::BodyCount() const { return native_->world.GetBodyCount(); }
b2World& PhysicsWorld::NativeWorld() { return native_->world; }

bool PhysicsWorld::GetLayerCollision(int a, int b) const { return native_->filter.Get(a, b); }

void PhysicsWorld::Add(Rigidbody2D* rb) { bodies_.push_back(rb); }
void PhysicsWorld::Remove(Rigidbody2D* rb) { std::erase(bodies_, rb); }
void PhysicsWorld::Add(Collider2D* c) { colliders_.push_back(c); }
void PhysicsWorld::Remove(Collider2D* c) { std::erase(colliders_, c); }

void PhysicsWorld::Step(float dt) {
  if (stepping_) {
    Log::Error("PhysicsWorld: Step called from inside a step; ignored");
    return;
  }
  // Written so that NaN fails too; DriveKinematic divides by dt.
  if (!(dt > 0) || !std::isfinite(dt)) return;
  stepping_ = true;
  ++steps_;
  // Nothing below calls game code until Deliver, so the lists stay as they are.
  for (Collider2D* c : colliders_)
    if (c->IsActiveAndEnabled()) c->Sync();
  // Sets a kinematic body's velocity and the pose it will end at, which ParkOutOfReach needs next.
  for (Rigidbody2D* rb : bodies_) rb->BeforeStep(dt);
  ParkOutOfReach(dt);
  native_->sweep.Capture(native_->world);

  native_->world.Step(dt, VELOCITY_ITERATIONS, POSITION_ITERATIONS);
  for (Rigidbody2D* rb : bodies_) {
    // Box2D clears its own forces after a step, so the copy kept for the reach test starts again
    // as well.
    rb->stepForce_ = {};
    rb->EndParkedStep();
  }

  // Parents first, so a child's local pose is taken against its parent's new pose.
  std::vector<std::pair<int, Rigidbody2D*>> order;
  order.reserve(bodies_.size());
  for (Rigidbody2D* rb : bodies_) order.emplace_back(rb->Depth(), rb);
  std::stable_sort(order.begin(), order.end(), [](auto& x, auto& y) { return x.first < y.first; });
  for (auto& [depth, rb] : order) rb->AfterStep();

  native_->sweep.Run(native_->world, native_->filter, native_->recorder);
  native_->recorder.ForgetSeparated();
  std::vector<ContactRecord> records = native_->recorder.TakeSorted();
  // Lowered before the callbacks, so they may change the world or even step it; records is local
  // to this call.
  stepping_ = false;
  Deliver(records);
}

void PhysicsWorld::ParkOutOfReach(float dt) {
  BodyReach& reach = native_->reach;
  reach.Clear();
  const b2Vec2 g = native_->world.GetGravity();
  for (Rigidbody2D* rb : bodies_)
    if (rb->body_ && rb->body_->IsEnabled() && rb->bodyType_ == BodyType::Dynamic)
      reach.AddDynamic(*rb->body_, {rb->stepForce_.x, rb->stepForce_.y}, g, dt);
  // The dynamic bodies are all gathered first, so the order of bodies_ does not matter.
  // IsSimulating also admits bodies already parked, which are disabled in Box2D and would
  // otherwise stay out.
  for (Rigidbody2D* rb : bodies_) {
    if (rb->bodyType_ != BodyType::Kinematic || !rb->IsSimulating()) continue;
    b2Transform end({rb->driveEnd_.x, rb->driveEnd_.y}, b2Rot(rb->driveEndAngle_));
    rb->Park(!reach.Reaches(*rb->body_, end));
  }
}

void PhysicsWorld::Deliver(std::vector<ContactRecord>& records) {
  for (ContactRecord& r : records) {
    Collider2D* a = r.a.Get();
    Collider2D* b = r.b.Get();
    // An earlier callback may have switched off or destroyed either side.
    if (!Deliverable(a) || !Deliverable(b)) continue;
    // Both views are built before either callback runs. The recorded normal points from a to b, so
    // b gets it reversed; with a moving at (3, 0) and b at (1, 0), a is told (2, 0) and b (-2, 0).
    Collision2D forA, forB;
    forA.collider = b;
    forA.rigidbody = b->attachedRigidbody();
    forA.object = b->ObjectPtr();
    forA.tag = b->Object().tag;
    forA.thisCollider = a;
    forA.point = r.point;
    forA.normal = r.normal;
    forA.relativeVelocity = r.velocityA - r.velocityB;
    forB.collider = a;
    forB.rigidbody = a->attachedRigidbody();
    forB.object = a->ObjectPtr();
    forB.tag = a->Object().tag;
    forB.thisCollider = b;
    forB.point = r.point;
    forB.normal = -r.normal;
    forB.relativeVelocity = r.velocityB - r.velocityA;
    // a's callbacks may destroy b; the Ref then tests false and b is told nothing.
    Ref<Collider2D> keepB(b);
    Tell(*a, forA, r.trigger);
    if (keepB) Tell(*b, forB, r.trigger);
  }
}

// The collider's own object hears first, then the rigidbody's object if that is another one, so a
// body learns of hits on its child colliders without being told twice of its own.
void PhysicsWorld::Tell(Collider2D& self, const Collision2D& info, bool trigger) {
  SceneObject* targets[2] = {self.ObjectPtr(), nullptr};
  if (Rigidbody2D* rb = self.attachedRigidbody(); rb && rb->ObjectPtr() != self.ObjectPtr())
    targets[1] = rb->ObjectPtr();
  for (SceneObject* obj : targets) {
    if (!obj) continue;
    // Callbacks may add or remove components; walk a snapshot.
    std::vector<Ref<Component>> snapshot;
    snapshot.reserve(obj->Components().size());
    for (auto& c : obj->Components()) snapshot.emplace_back(c.get());
    for (Ref<Component>& ref : snapshot) {
      Component* c = ref.Get();
      if (!c || !c->IsActiveAndEnabled()) continue;
      if (trigger)
        Log::Guard("OnTriggerEnter2D", [&] { c->OnTriggerEnter2D(info); });
      else
        Log::Guard("OnCollisionEnter2D", [&] { c->OnCollisionEnter2D(info); });
    }
  }
}

std::optional<RaycastHit2D> PhysicsWorld::Raycast(Vec2 origin, Vec2 direction, float distance, uint32_t layerMask,
                                                  bool hitTriggers) {
  float len = direction.Length();
  if (!Finite(origin) || !Finite(direction) || !(len > 0) || !(distance > 0) || !std::isfinite(distance))
    return std::nullopt;
  // direction need not be unit length: (3, 4) with distance 10 is scaled by 10 / 5 and ends at
  // origin + (6, 8).
  Vec2 end = origin + direction * (distance / len);
  NearestRay cb;
  cb.layerMask = layerMask;
  cb.hitTriggers = hitTriggers;
  native_->world.RayCast(&cb, {origin.x, origin.y}, {end.x, end.y});
  // Parked bodies are out of the broad phase but still in the scene.
  b2RayCastInput in{{origin.x, origin.y}, {end.x, end.y}, 1.f};
  for (Rigidbody2D* rb : bodies_) {
    if (!rb->parked()) continue;
    for (b2Fixture* f = rb->body_->GetFixtureList(); f; f = f->GetNext())
      for (int i = 0; i < f->GetShape()->GetChildCount(); ++i) {
        b2RayCastOutput out;
        // The ray is not clipped here, so hits farther than the best so far are dropped by hand.
        if (!f->RayCast(&out, in, i) || out.fraction >= cb.fraction) continue;
        cb.ReportFixture(f, in.p1 + out.fraction * (in.p2 - in.p1), out.normal, out.fraction);
      }
  }
  if (!cb.fixture) return std::nullopt;
  RaycastHit2D hit;
  hit.collider = reinterpret_cast<Collider2D*>(cb.fixture->GetUserData().pointer);
  hit.rigidbody = hit.collider->attachedRigidbody();
  hit.point = {cb.point.x, cb.point.y};
  hit.normal = {cb.normal.x, cb.normal.y};
  // fraction is a share of the whole ray: 0.25 of 10 metres is 2.5.
  hit.distance = cb.fraction * distance;
  return hit;
}
