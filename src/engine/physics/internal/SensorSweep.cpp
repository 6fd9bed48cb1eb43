/*
 * Finds the triggers that continuous bodies crossed during a step by comparing poses from before
 * and after it. Capture stores the start poses, and Run, called once the world has stepped, takes
 * each such body's fixtures, gathers what lies in the box around the motion and computes when the
 * two shapes first touch. Hits go to the recorder, which is also asked beforehand so that pairs
 * already inside are left out.
 */
#include "engine/physics/internal/SensorSweep.h"

#include <box2d/b2_distance.h>
#include <box2d/b2_time_of_impact.h>

#include <vector>

#include "engine/physics/Collider2D.h"
#include "engine/physics/internal/ContactRecorder.h"
#include "engine/physics/internal/LayerFilter.h"

namespace {
Collider2D* ColliderOf(const b2Fixture* f) { return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer); }

struct Gather : b2QueryCallback {
  std::vector<b2Fixture*> found;
  bool ReportFixture(b2Fixture* f) override {
    found.push_back(f);
    return true;
  }
};

bool Moves(const b2Body* b) { return b->IsEnabled() && b->GetType() != b2_staticBody; }
bool Swept(const b2Body* b) { return b->IsEnabled() && b->GetType() == b2_dynamicBody && b->IsBullet(); }
}  // namespace

void SensorSweep::Capture(b2World& world) {
  start_.clear();
  bool anyContinuous = false;
  for (const b2Body* b = world.GetBodyList(); b && !anyContinuous; b = b->GetNext())
    anyContinuous = Swept(b);
  if (!anyContinuous) return;
  // Every moving body is stored, not just the continuous ones, because a trigger's own motion
  // counts in the test as well.
  for (const b2Body* b = world.GetBodyList(); b; b = b->GetNext())
    if (Moves(b)) start_[b] = {b->GetPosition(), b->GetAngle()};
}

b2Sweep SensorSweep::SweepOf(const b2Body* body) const {
  b2Sweep s;
  s.localCenter = body->GetLocalCenter();
  s.c = body->GetWorldCenter();
  s.a = body->GetAngle();
  s.c0 = s.c;
  s.a0 = s.a;
  s.alpha0 = 0;
  // Box2D sweeps the centre of mass, not the origin: an origin at (2, 0) turned by 90 degrees with
  // local centre (1, 0) starts at (2, 1). A body with no stored start keeps c0 equal to c and
  // stands still.
  if (auto it = start_.find(body); it != start_.end()) {
    s.c0 = b2Mul(b2Transform(it->second.position, b2Rot(it->second.angle)), s.localCenter);
    s.a0 = it->second.angle;
  }
  return s;
}

void SensorSweep::Run(b2World& world, const LayerFilter& filter, ContactRecorder& recorder) const {
  if (start_.empty()) return;
  for (b2Body* b = world.GetBodyList(); b; b = b->GetNext()) {
    // SweepFixture looks the start up with at(), which throws for a body that was not captured.
    if (!Swept(b) || !start_.count(b)) continue;
    for (const b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) SweepFixture(world, f, filter, recorder);
  }
}

void SensorSweep::SweepFixture(b2World& world, const b2Fixture* fa, const LayerFilter& filter,
                               ContactRecorder& recorder) const {
  const b2Body* body = fa->GetBody();
  Collider2D* ca = ColliderOf(fa);
  if (!ca) return;
  const Start& s0 = start_.at(body);
  b2AABB from, to;
  fa->GetShape()->ComputeAABB(&from, b2Transform(s0.position, b2Rot(s0.angle)), 0);
  fa->GetShape()->ComputeAABB(&to, body->GetTransform(), 0);
  b2AABB swept;
  swept.Combine(from, to);
  Gather query;
  world.QueryAABB(&query, swept);

  b2Sweep sweepA = SweepOf(body);
  for (const b2Fixture* fb : query.found) {
    const b2Body* other = fb->GetBody();
    if (other == body || !(fa->IsSensor() || fb->IsSensor())) continue;
    // Box2D pairs nothing without a dynamic body; keep its rule.
    if (body->GetType() != b2_dynamicBody && other->GetType() != b2_dynamicBody) continue;
    Collider2D* cb = ColliderOf(fb);
    if (!cb || !filter.Allows(fa, fb) || recorder.IsInside(*ca, *cb)) continue;

    b2TOIInput in;
    in.proxyA.Set(fa->GetShape(), 0);
    in.proxyB.Set(fb->GetShape(), 0);
    in.sweepA = sweepA;
    in.sweepB = SweepOf(other);
    in.tMax = 1.f;
    b2TOIOutput out;
    b2TimeOfImpact(&out, &in);
    if (out.state != b2TOIOutput::e_touching) continue;  // overlapping at the start: Box2D reports it

    // The time of impact comes without a contact point, so both shapes are placed where they were
    // at that time and their closest points are used.
    b2Transform xa, xb;
    in.sweepA.GetTransform(&xa, out.t);
    in.sweepB.GetTransform(&xb, out.t);
    b2DistanceInput di;
    di.proxyA = in.proxyA;
    di.proxyB = in.proxyB;
    di.transformA = xa;
    di.transformB = xb;
    di.useRadii = true;
    b2SimplexCache cache;
    cache.count = 0;
    b2DistanceOutput dist;
    b2Distance(&dist, &cache, &di);
    b2Vec2 p = 0.5f * (dist.pointA + dist.pointB);
    b2Vec2 n = dist.pointB - dist.pointA;
    // With the two points together there is no direction between them, so the normal follows the
    // body's travel.
    if (n.Normalize() <= 0) {
      n = sweepA.c - sweepA.c0;
      n.Normalize();
    }
    b2Vec2 va = body->GetLinearVelocityFromWorldPoint(p);
    b2Vec2 vb = other->GetLinearVelocityFromWorldPoint(p);
    recorder.AddSwept(*ca, *cb, out.t, {p.x, p.y}, {n.x, n.y}, {va.x, va.y}, {vb.x, vb.y});
  }
}
