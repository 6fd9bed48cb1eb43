#include "engine/physics/internal/BodyReach.h"

#include <algorithm>
#include <cmath>

namespace {
// Slack on top of the predicted travel: contacts and position correction bend a path a little.
constexpr float MARGIN = 0.25f;
constexpr float TRAVEL_SLACK = 0.5f;  // of the predicted travel

b2AABB Grown(b2AABB box, float by) {
  box.lowerBound -= b2Vec2(by, by);
  box.upperBound += b2Vec2(by, by);
  return box;
}

// The farthest any fixture reaches from the body's origin: a box that holds it at every angle.
float TurningRadius(const b2Body& body) {
  float r = 0;
  for (const b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext()) {
    const b2Shape* s = f->GetShape();
    if (s->GetType() == b2Shape::e_circle) {
      r = std::max(r, static_cast<const b2CircleShape*>(s)->m_p.Length() + s->m_radius);
    } else if (s->GetType() == b2Shape::e_polygon) {
      const auto* p = static_cast<const b2PolygonShape*>(s);
      for (int i = 0; i < p->m_count; ++i) r = std::max(r, p->m_vertices[i].Length() + s->m_radius);
    } else {
      b2AABB box;
      for (int i = 0; i < s->GetChildCount(); ++i) {
        s->ComputeAABB(&box, b2Transform(b2Vec2_zero, b2Rot(0)), i);
        r = std::max({r, box.lowerBound.Length(), box.upperBound.Length(),
                      b2Vec2(box.lowerBound.x, box.upperBound.y).Length(),
                      b2Vec2(box.upperBound.x, box.lowerBound.y).Length()});
      }
    }
  }
  return r;
}
}  // namespace

bool BodyReach::Bounds(const b2Body& body, const b2Transform& at, b2AABB& out) {
  bool any = false;
  for (const b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext()) {
    const b2Shape* s = f->GetShape();
    for (int i = 0; i < s->GetChildCount(); ++i) {
      b2AABB box;
      s->ComputeAABB(&box, at, i);
      if (any)
        out.Combine(box);
      else
        out = box;
      any = true;
    }
  }
  return any;
}

void BodyReach::AddDynamic(const b2Body& body, b2Vec2 force, b2Vec2 gravity, float dt) {
  if (!body.GetFixtureList()) return;
  const b2Transform& at = body.GetTransform();
  b2AABB start;
  if (body.IsFixedRotation()) {
    Bounds(body, at, start);
  } else {
    float r = TurningRadius(body);
    start.lowerBound = at.p - b2Vec2(r, r);
    start.upperBound = at.p + b2Vec2(r, r);
  }
  // The velocity the solver will integrate with (before contacts), and Box2D's cap on one step's travel.
  b2Vec2 accel = body.GetGravityScale() * gravity;
  if (body.GetMass() > 0) accel += (1.f / body.GetMass()) * force;
  b2Vec2 travel = dt * (body.GetLinearVelocity() + dt * accel);
  float length = travel.Length();
  b2AABB reach = start;
  if (!std::isfinite(length)) {
    reach = Grown(start, b2_maxTranslation);  // no telling where it goes: as far as one step can take it
    length = b2_maxTranslation;
  } else {
    if (length > b2_maxTranslation) {
      travel *= b2_maxTranslation / length;
      length = b2_maxTranslation;
    }
    b2AABB end = start;
    end.lowerBound += travel;
    end.upperBound += travel;
    reach.Combine(end);
  }
  reach = Grown(reach, MARGIN + TRAVEL_SLACK * length);
  if (reaches_.empty())
    all_ = reach;
  else
    all_.Combine(reach);
  reaches_.push_back(reach);
}

bool BodyReach::Reaches(const b2Body& body, const b2Transform& end) const {
  if (reaches_.empty()) return false;
  b2AABB from, to;
  if (!Bounds(body, body.GetTransform(), from)) return false;
  Bounds(body, end, to);
  from.Combine(to);
  if (!b2TestOverlap(from, all_)) return false;
  for (const b2AABB& r : reaches_)
    if (b2TestOverlap(from, r)) return true;
  return false;
}
