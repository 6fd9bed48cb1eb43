/*
 * Keeps a Box2D fixture in line with a collider's fields and transform. Sync does the work, on
 * enabling and before a step: it picks the carrier (the attached rigidbody's body, or a static
 * body of its own), has the subclass compute the shape in that body's frame, then creates,
 * reshapes or drops the fixture. Disabling gives up the fixture and static body but stays
 * registered with the world; Leave also unregisters. Changes to a fixture's shape, density or
 * existence end with ApplyMass on the owning rigidbody, because Box2D would otherwise take the
 * mass from density.
 */
#include "engine/physics/Collider2D.h"

#include <box2d/box2d.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/internal/LayerFilter.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace {
// Metres: float noise from a turning parent moves a rigid shape by about a micrometre a step, and
// reshaping costs a hull and a broad-phase move, so smaller changes wait until they add up.
constexpr float SAME_SHAPE = 1e-5f;

// Compares with the shape last built, not the last one seen, so drift adds up: 4 micrometres a
// step passes twice and reshapes on the third, at 12.
bool SameGeometry(const Collider2D::Geometry& x, const Collider2D::Geometry& y) {
  if (x.count != y.count || std::fabs(x.radius - y.radius) > SAME_SHAPE) return false;
  for (int i = 0; i < x.count; ++i)
    if (std::fabs(x.points[i].x - y.points[i].x) > SAME_SHAPE || std::fabs(x.points[i].y - y.points[i].y) > SAME_SHAPE)
      return false;
  return true;
}

// A NaN must be caught here, since its comparisons in SameGeometry are all false and would count
// as no change.
bool FiniteGeometry(const Collider2D::Geometry& g) {
  if (!std::isfinite(g.radius)) return false;
  for (int i = 0; i < g.count; ++i)
    if (!std::isfinite(g.points[i].x) || !std::isfinite(g.points[i].y)) return false;
  return g.count == 1 || g.count == 4;
}

// Null for a collider's own static body, whose user data is left unset.
Rigidbody2D* CarrierOf(const b2Body* b) { return reinterpret_cast<Rigidbody2D*>(const_cast<b2Body*>(b)->GetUserData().pointer); }

void WarnNoWorld(const SceneObject& o) {
  static bool warned = false;
  if (warned) return;
  warned = true;
  Log::Warning("Collider2D on \"" + o.Path() + "\": no physics world is installed; the collider does nothing");
}
}  // namespace

Collider2D::Collider2D() : id_(nextId_++) {}

Collider2D::~Collider2D() { Leave(); }

Rigidbody2D* Collider2D::attachedRigidbody() const {
  for (const SceneObject* o = ObjectPtr(); o; o = o->Parent())
    if (auto* rb = o->GetComponent<Rigidbody2D>()) return rb;
  return nullptr;
}

void Collider2D::OnEnable() {
  // world_ survives disabling, so enabling again does not register twice.
  if (!world_) {
    world_ = PhysicsWorld::Current();
    if (!world_) return WarnNoWorld(Object());
    world_->Add(this);
  }
  Sync();
}

void Collider2D::OnDisable() {
  ReleaseFixture();
  ReleaseStaticBody();
}

void Collider2D::OnDestroy() { Leave(); }

// The bodies go before world_ is cleared, as destroying them needs it. A second call, from the
// destructor after OnDestroy, finds nothing left to do.
void Collider2D::Leave() {
  ReleaseFixture();
  ReleaseStaticBody();
  if (world_) world_->Remove(this);
  world_ = nullptr;
}

void Collider2D::DetachFromWorld() {
  fixture_ = nullptr;
  staticBody_ = nullptr;
  world_ = nullptr;
}

void Collider2D::Sync() {
  if (!world_) return;
  Rigidbody2D* rb = attachedRigidbody();
  b2Body* carrier = nullptr;
  Affine2 frame;
  if (rb) {
    ReleaseStaticBody();
    // Stays null while the rigidbody has no body yet; the fixture then waits for a later Sync.
    carrier = rb->body_;
    frame = rb->Frame();
  } else {
    Vec2 pos = transform().Position().XY();
    float rot = transform().Rotation();
    frame = Affine2::TRS(pos, rot, {1, 1});
    if (!staticBody_) {
      b2BodyDef def;
      def.type = b2_staticBody;
      def.position.Set(pos.x, pos.y);
      def.angle = rot * math::DEG2RAD;
      staticBody_ = world_->NativeWorld().CreateBody(&def);
    } else if (pos.x != staticPos_.x || pos.y != staticPos_.y || rot != staticRot_) {
      staticBody_->SetTransform({pos.x, pos.y}, rot * math::DEG2RAD);
    }
    staticPos_ = pos;
    staticRot_ = rot;
    carrier = staticBody_;
  }
  // The carrier changes when the object is moved under another rigidbody; a fixture cannot change
  // bodies, so it is rebuilt.
  if (fixture_ && fixture_->GetBody() != carrier) ReleaseFixture();
  if (!carrier) return;

  Geometry g;
  // The frame has no scale, so scale ends up in the shape. With the body at (10, 0) and this
  // object at (12, 0), both unturned, an offset of zero gives the centre (2, 0).
  if (!ComputeGeometry(frame.Inverse() * transform().WorldMatrix(), g) || !FiniteGeometry(g)) {
    if (!warnedShape_)
      Log::Warning("Collider2D on \"" + Object().Path() + "\": the shape is degenerate or not finite; it takes no part");
    warnedShape_ = true;
    ReleaseFixture();
    return;
  }
  int layer = Object().layer;
  if (!LayerFilter::Valid(layer)) {
    if (!warnedLayer_)
      Log::Warning("Collider2D on \"" + Object().Path() + "\": layer " + std::to_string(layer) +
                   " is outside 0..31; treated as 0");
    warnedLayer_ = true;
    layer = 0;
  }
  if (!fixture_) {
    layer_ = layer;
    CreateFixture(carrier, g);
    return;
  }
  Rigidbody2D* owner = CarrierOf(carrier);
  if (!SameGeometry(g, built_)) {
    // Reshape in place: the contacts of a scaled or shifted shape go on.
    UpdateShape(g);
    if (owner) owner->ApplyMass();
  }
  if (fixture_->IsSensor() != isTrigger) {
    fixture_->SetSensor(isTrigger);
    // SetDensity alone leaves the body's mass as it was; ApplyMass makes it count.
    fixture_->SetDensity(isTrigger ? 0.f : 1.f);
    if (owner) owner->ApplyMass();
  }
  if (fixture_->GetFriction() != friction) fixture_->SetFriction(friction);
  if (fixture_->GetRestitution() != bounciness) fixture_->SetRestitution(bounciness);
  if (layer != layer_) {
    layer_ = layer;
    fixture_->Refilter();
  }
}

void Collider2D::CreateFixture(b2Body* carrier, const Geometry& g) {
  b2CircleShape circle;
  b2PolygonShape poly;
  b2FixtureDef def;
  if (g.count == 1) {
    circle.m_p.Set(g.points[0].x, g.points[0].y);
    circle.m_radius = g.radius;
    def.shape = &circle;
  } else {
    b2Vec2 pts[4];
    for (int i = 0; i < 4; ++i) pts[i].Set(g.points[i].x, g.points[i].y);
    // Set builds a convex hull, so corners wound the other way by a mirrored scale are fine.
    poly.Set(pts, 4);
    def.shape = &poly;
  }
  def.isSensor = isTrigger;
  def.density = isTrigger ? 0.f : 1.f;  // triggers add no mass
  def.friction = friction;
  def.restitution = bounciness;
  def.userData.pointer = reinterpret_cast<uintptr_t>(this);
  fixture_ = carrier->CreateFixture(&def);
  built_ = g;
  if (Rigidbody2D* owner = CarrierOf(carrier)) owner->ApplyMass();
}

void Collider2D::UpdateShape(const Geometry& g) {
  b2Shape* shape = fixture_->GetShape();
  if (g.count == 1) {
    auto* circle = static_cast<b2CircleShape*>(shape);
    circle->m_p.Set(g.points[0].x, g.points[0].y);
    circle->m_radius = g.radius;
  } else {
    b2Vec2 pts[4];
    for (int i = 0; i < 4; ++i) pts[i].Set(g.points[i].x, g.points[i].y);
    static_cast<b2PolygonShape*>(shape)->Set(pts, 4);
  }
  built_ = g;
  // Same pose: only refreshes the broad-phase boxes of the body's fixtures.
  b2Body* b = fixture_->GetBody();
  b->SetTransform(b->GetPosition(), b->GetAngle());
}

void Collider2D::ReleaseFixture() {
  if (!fixture_) return;
  b2Body* b = fixture_->GetBody();
  b2Fixture* f = fixture_;
  // Cleared first, so nothing called while Box2D ends the contacts finds a fixture that is being
  // destroyed.
  fixture_ = nullptr;
  b->DestroyFixture(f);
  if (Rigidbody2D* owner = CarrierOf(b)) owner->ApplyMass();
}

void Collider2D::ReleaseStaticBody() {
  if (!staticBody_) return;
  if (fixture_ && fixture_->GetBody() == staticBody_) ReleaseFixture();
  world_->NativeWorld().DestroyBody(staticBody_);
  staticBody_ = nullptr;
}
