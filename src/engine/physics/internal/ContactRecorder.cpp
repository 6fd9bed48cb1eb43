/*
 * Turns Box2D's contact callbacks and the swept test's finds into records that TakeSorted hands
 * out in delivery order. Trigger pairs pass through inside_, so whichever of BeginContact and
 * AddSwept meets a pair first records it and the other adds nothing. An entry Box2D has reported
 * normally leaves in EndContact, while one known only from the sweep is tested by ForgetSeparated.
 * Solid contacts bypass inside_ and are recorded at every begin.
 */
#include "engine/physics/internal/ContactRecorder.h"

#include <algorithm>

namespace {
Collider2D* ColliderOf(const b2Fixture* f) { return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer); }

Vec2 ToVec(b2Vec2 v) { return {v.x, v.y}; }

Vec2 VelocityAt(const b2Fixture* f, Vec2 p) { return ToVec(f->GetBody()->GetLinearVelocityFromWorldPoint({p.x, p.y})); }

b2AABB BoundsOf(const b2Fixture* f) {
  b2AABB box;
  f->GetShape()->ComputeAABB(&box, f->GetBody()->GetTransform(), 0);
  return box;
}
}  // namespace

ContactRecorder::PairKey ContactRecorder::Key(const Collider2D& a, const Collider2D& b) {
  // The smaller id goes first: ids 7 and 3 give {3, 7} whichever way round they come, so a pair
  // has one entry.
  return a.id() < b.id() ? PairKey{a.id(), b.id()} : PairKey{b.id(), a.id()};
}

void ContactRecorder::BeginContact(b2Contact* contact) {
  const b2Fixture* fa = contact->GetFixtureA();
  const b2Fixture* fb = contact->GetFixtureB();
  Collider2D* a = ColliderOf(fa);
  Collider2D* b = ColliderOf(fb);
  if (!a || !b) return;
  ContactRecord r;
  r.a = a;
  r.b = b;
  r.trigger = fa->IsSensor() || fb->IsSensor();
  if (r.trigger) {
    auto [it, fresh] = inside_.try_emplace(Key(*a, *b), Inside{a, b, false});
    // Also set on an entry the sweep made, so that from here on EndContact removes it and not the
    // overlap test in ForgetSeparated.
    it->second.reported = true;
    if (!fresh) return;  // the swept test told it already
    r.kind = ContactRecord::Kind::Overlap;
    // Sensors have no manifold: take the middle of the overlap of both boxes.
    b2AABB ba = BoundsOf(fa), bb = BoundsOf(fb);
    b2Vec2 lo = b2Max(ba.lowerBound, bb.lowerBound), hi = b2Min(ba.upperBound, bb.upperBound);
    r.point = ToVec(0.5f * (lo + hi));
    b2Vec2 d = bb.GetCenter() - ba.GetCenter();
    // Box centres that coincide give no direction, and the normal keeps its default.
    if (d.Normalize() > 0) r.normal = ToVec(d);
  } else {
    r.kind = ContactRecord::Kind::Solid;
    b2WorldManifold wm;
    contact->GetWorldManifold(&wm);
    int n = contact->GetManifold()->pointCount;
    b2Vec2 p(0, 0);
    for (int i = 0; i < n; ++i) p += wm.points[i];
    r.point = n > 0 ? ToVec((1.f / float(n)) * p) : ToVec(0.5f * (BoundsOf(fa).GetCenter() + BoundsOf(fb).GetCenter()));
    r.normal = ToVec(wm.normal);
  }
  // Read during the callback, since the solver may have changed both velocities by the time the
  // record is delivered.
  r.velocityA = VelocityAt(fa, r.point);
  r.velocityB = VelocityAt(fb, r.point);
  records_.push_back(std::move(r));
}

void ContactRecorder::EndContact(b2Contact* contact) {
  const b2Fixture* fa = contact->GetFixtureA();
  const b2Fixture* fb = contact->GetFixtureB();
  if (!(fa->IsSensor() || fb->IsSensor())) return;
  Collider2D* a = ColliderOf(fa);
  Collider2D* b = ColliderOf(fb);
  if (a && b) inside_.erase(Key(*a, *b));
}

bool ContactRecorder::IsInside(const Collider2D& a, const Collider2D& b) const {
  return inside_.count(Key(a, b)) != 0;
}

void ContactRecorder::AddSwept(Collider2D& a, Collider2D& b, float time, Vec2 point, Vec2 normal, Vec2 va,
                               Vec2 vb) {
  if (!inside_.try_emplace(Key(a, b), Inside{&a, &b, false}).second) return;
  ContactRecord r;
  r.kind = ContactRecord::Kind::Swept;
  r.time = time;
  r.a = &a;
  r.b = &b;
  r.trigger = true;
  r.point = point;
  r.normal = normal;
  r.velocityA = va;
  r.velocityB = vb;
  records_.push_back(std::move(r));
}

void ContactRecorder::ForgetSeparated() {
  for (auto it = inside_.begin(); it != inside_.end();) {
    const Inside& in = it->second;
    Collider2D* a = in.a.Get();
    Collider2D* b = in.b.Get();
    bool keep = false;
    if (a && b && a->NativeFixture() && b->NativeFixture()) {
      if (in.reported) {
        keep = true;  // Box2D will report the end
      } else {
        // No end will be reported for a pair known only from the sweep, so the shapes are tested
        // at their present poses; a disabled body counts as separated.
        const b2Fixture* fa = a->NativeFixture();
        const b2Fixture* fb = b->NativeFixture();
        keep = fa->GetBody()->IsEnabled() && fb->GetBody()->IsEnabled() &&
               b2TestOverlap(fa->GetShape(), 0, fb->GetShape(), 0, fa->GetBody()->GetTransform(),
                             fb->GetBody()->GetTransform());
      }
    }
    it = keep ? std::next(it) : inside_.erase(it);
  }
}

std::vector<ContactRecord> ContactRecorder::TakeSorted() {
  std::vector<ContactRecord> out = std::move(records_);
  records_.clear();
  // Stable, so records of equal kind and time stay in the order they were found: swept ones at 0.7
  // and 0.2 swap, solid hits, all at time 0, do not.
  std::stable_sort(out.begin(), out.end(), [](const ContactRecord& x, const ContactRecord& y) {
    if (x.kind != y.kind) return x.kind < y.kind;
    return x.time < y.time;
  });
  return out;
}
