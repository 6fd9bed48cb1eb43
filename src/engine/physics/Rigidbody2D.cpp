/*
 * Ties a Box2D body to a scene object's transform, in a direction that depends on the body type.
 * BeforeStep carries the transform to the body: a dynamic or static body jumps there if other code
 * moved it, while a kinematic one gets the velocity that takes it there within the step. AfterStep
 * writes a dynamic body's solved pose back. RememberTransform stores the last agreed pose, so the
 * next step can tell other code's moves from the body's own. Settings live in fields and are
 * passed on when a body exists; earlier forces wait in the pending fields until CreateBody.
 */
#include "engine/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"

namespace {
// Box2D caps a step's motion at these; a kinematic jump beyond them is a teleport, not a motion.
constexpr float MAX_DRIVE_DISTANCE = 0.95f * b2_maxTranslation;
// With Box2D's stock limits a body may be driven 1.9 metres and 85.5 degrees in a step.
constexpr float MAX_DRIVE_DEGREES = 0.95f * b2_maxRotation * math::RAD2DEG;

bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// Gives the shorter turn: 350 becomes -10 and 190 becomes -170.
float WrapDegrees(float d) { return d - 360.f * std::round(d / 360.f); }

b2BodyType ToNative(BodyType t) {
  switch (t) {
    case BodyType::Kinematic: return b2_kinematicBody;
    case BodyType::Static: return b2_staticBody;
    default: return b2_dynamicBody;
  }
}

bool SameMatrix(const Affine2& x, const Affine2& y) {
  return x.a == y.a && x.b == y.b && x.c == y.c && x.d == y.d && x.tx == y.tx && x.ty == y.ty;
}

void WarnNoWorld(const SceneObject& o) {
  static bool warned = false;
  if (warned) return;
  warned = true;
  Log::Warning("Rigidbody2D on \"" + o.Path() + "\": no physics world is installed; the body does nothing");
}
}  // namespace

Rigidbody2D::~Rigidbody2D() { Leave(); }

void Rigidbody2D::OnEnable() {
  if (!world_) {
    world_ = PhysicsWorld::Current();
    if (!world_) return WarnNoWorld(Object());
    world_->Add(this);
  }
  if (!body_) CreateBody();
  parked_ = false;
  body_->SetEnabled(simulated_);
  Teleport();
  // The pose is taken again at the next step, so a position set just after enabling counts as a
  // placement; otherwise a kinematic body would sweep from the old place to the new.
  needsTeleport_ = true;
}

void Rigidbody2D::OnDisable() {
  parked_ = false;
  if (body_) body_->SetEnabled(false);
}

void Rigidbody2D::OnDestroy() { Leave(); }

void Rigidbody2D::Leave() {
  DestroyBody();
  if (world_) world_->Remove(this);
  world_ = nullptr;
}

void Rigidbody2D::DetachFromWorld() {
  body_ = nullptr;
  world_ = nullptr;
}

void Rigidbody2D::CreateBody() {
  b2BodyDef def;
  def.type = ToNative(bodyType_);
  Vec3 p = transform().Position();
  def.position.Set(p.x, p.y);
  def.angle = transform().Rotation() * math::DEG2RAD;
  def.gravityScale = gravityScale_;
  def.bullet = continuous_ && bodyType_ == BodyType::Dynamic;
  def.fixedRotation = HasConstraint(constraints_, BodyConstraints::FreezeRotation);
  def.enabled = simulated_;
  def.userData.pointer = reinterpret_cast<uintptr_t>(this);
  if (bodyType_ == BodyType::Dynamic) {
    def.linearVelocity.Set(velocity_.x, velocity_.y);
    def.angularVelocity = angularVelocity_ * math::DEG2RAD;
  }
  body_ = world_->NativeWorld().CreateBody(&def);
  RememberTransform();
  // Before the impulse below, which divides by the mass at once: with 2 kg, an impulse of 6 gives
  // 3 m/s.
  ApplyMass();
  if (bodyType_ == BodyType::Dynamic) {
    // Copied to stepForce_ as AddForce does, so the reach test counts it in the first step.
    stepForce_ += pendingForce_;
    body_->ApplyForceToCenter({pendingForce_.x, pendingForce_.y}, true);
    body_->ApplyLinearImpulseToCenter({pendingImpulse_.x, pendingImpulse_.y}, true);
    body_->ApplyTorque(pendingTorque_, true);
    body_->ApplyAngularImpulse(pendingAngularImpulse_, true);
  }
  pendingForce_ = pendingImpulse_ = {};
  pendingTorque_ = pendingAngularImpulse_ = 0;
}

void Rigidbody2D::DestroyBody() {
  if (!body_) return;
  // The colliders let go first, so none keeps a fixture that dies with the body.
  for (b2Fixture* f = body_->GetFixtureList(); f;) {
    // Read first, because ReleaseFixture destroys f and takes it out of the list.
    b2Fixture* next = f->GetNext();
    if (auto* c = reinterpret_cast<Collider2D*>(f->GetUserData().pointer)) c->ReleaseFixture();
    f = next;
  }
  b2Vec2 v = body_->GetLinearVelocity();
  velocity_ = {v.x, v.y};
  angularVelocity_ = body_->GetAngularVelocity() * math::RAD2DEG;
  world_->NativeWorld().DestroyBody(body_);
  body_ = nullptr;
  parked_ = false;
}

// Called after changes that make Box2D recompute the mass, such as adding a fixture or changing
// the type. Shapes of 4 kg with mass_ 2 give k = 0.5, halving the inertia too; with no solid shape
// the mass is mass_ and the inertia stays as it is.
void Rigidbody2D::ApplyMass() {
  if (!body_ || bodyType_ != BodyType::Dynamic) return;
  // Shapes give the mass distribution; the set mass scales it.
  body_->ResetMassData();
  b2MassData md;
  body_->GetMassData(&md);
  float k = md.mass > 0 ? mass_ / md.mass : 1.f;
  md.mass = mass_;
  md.I *= k;
  body_->SetMassData(&md);
}

void Rigidbody2D::SetBodyType(BodyType type) {
  if (type == bodyType_) return;
  bodyType_ = type;
  // Otherwise a body made kinematic again later would resume its old drive speed.
  kinematicVelocity_ = {};
  kinematicAngular_ = 0;
  if (!body_) return;
  Park(false);  // only a kinematic body is ever parked
  body_->SetType(ToNative(type));
  // Only a body that moves by itself is swept: a knife that has stuck follows its target.
  body_->SetBullet(continuous_ && type == BodyType::Dynamic);
  if (type == BodyType::Kinematic) {
    body_->SetLinearVelocity({0, 0});
    body_->SetAngularVelocity(0);
  }
  ApplyMass();
  Teleport();
  needsTeleport_ = true;
}

void Rigidbody2D::SetGravityScale(float scale) {
  if (!std::isfinite(scale)) return Log::Error("Rigidbody2D: gravity scale must be finite; kept as it was");
  gravityScale_ = scale;
  if (body_) {
    body_->SetGravityScale(scale);
    body_->SetAwake(true);
  }
}

void Rigidbody2D::SetMass(float kg) {
  if (!std::isfinite(kg) || kg <= 0) {
    Log::Error("Rigidbody2D on \"" + Object().Path() + "\": mass must be positive; kept " + std::to_string(mass_));
    return;
  }
  mass_ = kg;
  ApplyMass();
}

Vec2 Rigidbody2D::velocity() const {
  if (!body_) return bodyType_ == BodyType::Kinematic ? kinematicVelocity_ : velocity_;
  b2Vec2 v = body_->GetLinearVelocity();
  return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vec2 v) {
  if (!Finite(v)) return Log::Error("Rigidbody2D: velocity must be finite; kept as it was");
  if (bodyType_ == BodyType::Static) return;
  // Kept apart because DriveKinematic overwrites the native velocity each step; this one moves the
  // transform.
  if (bodyType_ == BodyType::Kinematic) kinematicVelocity_ = v;
  velocity_ = v;
  if (body_) body_->SetLinearVelocity({v.x, v.y});
}

float Rigidbody2D::angularVelocity() const {
  if (!body_) return bodyType_ == BodyType::Kinematic ? kinematicAngular_ : angularVelocity_;
  return body_->GetAngularVelocity() * math::RAD2DEG;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  if (!std::isfinite(degreesPerSecond)) return Log::Error("Rigidbody2D: angular velocity must be finite");
  if (bodyType_ == BodyType::Static) return;
  if (bodyType_ == BodyType::Kinematic) kinematicAngular_ = degreesPerSecond;
  angularVelocity_ = degreesPerSecond;
  if (body_) body_->SetAngularVelocity(degreesPerSecond * math::DEG2RAD);
}

void Rigidbody2D::SetConstraints(BodyConstraints c) {
  constraints_ = c;
  if (!body_) return;
  bool fixed = HasConstraint(c, BodyConstraints::FreezeRotation);
  // SetFixedRotation makes Box2D recompute the mass, hence the guard and ApplyMass.
  if (body_->IsFixedRotation() != fixed) {
    body_->SetFixedRotation(fixed);
    ApplyMass();
  }
  if (bodyType_ != BodyType::Dynamic) return;
  b2Vec2 v = body_->GetLinearVelocity();
  if (HasConstraint(c, BodyConstraints::FreezePositionX)) v.x = 0;
  if (HasConstraint(c, BodyConstraints::FreezePositionY)) v.y = 0;
  body_->SetLinearVelocity(v);
  if (fixed) body_->SetAngularVelocity(0);
  body_->SetAwake(true);
}

void Rigidbody2D::SetContinuous(bool on) {
  continuous_ = on;
  if (body_) body_->SetBullet(on && bodyType_ == BodyType::Dynamic);
}

void Rigidbody2D::SetSimulated(bool on) {
  if (simulated_ == on) return;
  simulated_ = on;
  if (!body_ || !IsActiveAndEnabled()) return;
  parked_ = false;
  body_->SetEnabled(on);
  if (on) {
    Teleport();
    needsTeleport_ = true;
  }
}

void Rigidbody2D::AddForce(Vec2 force, ForceMode mode) {
  if (!Finite(force)) return Log::Error("Rigidbody2D: force must be finite; ignored");
  if (!body_) {
    (mode == ForceMode::Force ? pendingForce_ : pendingImpulse_) += force;
    return;
  }
  if (mode == ForceMode::Force) {
    body_->ApplyForceToCenter({force.x, force.y}, true);
    // Mirrors the force Box2D holds until its next step; an impulse needs no copy because it
    // changes the velocity at once.
    if (bodyType_ == BodyType::Dynamic) stepForce_ += force;
  } else {
    body_->ApplyLinearImpulseToCenter({force.x, force.y}, true);
  }
}

void Rigidbody2D::AddTorque(float torque, ForceMode mode) {
  if (!std::isfinite(torque)) return Log::Error("Rigidbody2D: torque must be finite; ignored");
  if (!body_) {
    (mode == ForceMode::Force ? pendingTorque_ : pendingAngularImpulse_) += torque;
    return;
  }
  if (mode == ForceMode::Force)
    body_->ApplyTorque(torque, true);
  else
    body_->ApplyAngularImpulse(torque, true);
}

Vec2 Rigidbody2D::Position() const {
  // While simulating, the body answers, so a transform moved by code shows up here after the next
  // step.
  if (!IsSimulating()) return transform().Position().XY();
  b2Vec2 p = body_->GetPosition();
  return {p.x, p.y};
}

float Rigidbody2D::Rotation() const {
  if (!IsSimulating()) return transform().Rotation();
  return body_->GetAngle() * math::RAD2DEG;
}

// A parked body is disabled in Box2D but still counts as simulating, so BeforeStep goes on driving
// it and it can be unparked.
bool Rigidbody2D::IsSimulating() const { return body_ && (body_->IsEnabled() || parked_); }

void Rigidbody2D::Park(bool on) {
  if (on == parked_ || !body_) return;
  if (on && (bodyType_ != BodyType::Kinematic || !body_->IsEnabled())) return;
  parked_ = on;
  body_->SetEnabled(!on);
}

void Rigidbody2D::EndParkedStep() {
  // Box2D does not move a disabled body, so it is put where its velocity would have taken it.
  if (parked_) body_->SetTransform({driveEnd_.x, driveEnd_.y}, driveEndAngle_);
}

// Bodies have no scale, so it is left out here and Collider2D::Sync puts it into the shape.
Affine2 Rigidbody2D::Frame() const {
  return Affine2::TRS(transform().Position().XY(), transform().Rotation(), {1, 1});
}

int Rigidbody2D::Depth() const {
  int d = 0;
  for (const SceneObject* o = Object().Parent(); o; o = o->Parent()) ++d;
  return d;
}

void Rigidbody2D::Teleport() {
  if (!body_) return;
  Vec3 p = transform().Position();
  body_->SetTransform({p.x, p.y}, transform().Rotation() * math::DEG2RAD);
  RememberTransform();
}

// The local pose catches moves of this object, and the parent's world matrix those of any
// ancestor. Called after the class's own writes, so they are not taken for moves by other code.
void Rigidbody2D::RememberTransform() {
  syncParent_ = Object().Parent();
  syncParentWorld_ = syncParent_ ? syncParent_->transform.WorldMatrix() : Affine2{};
  syncX_ = transform().localPosition.x;
  syncY_ = transform().localPosition.y;
  syncRot_ = transform().localRotation;
}

bool Rigidbody2D::TransformMovedByCode() const {
  const Transform& t = transform();
  if (Object().Parent() != syncParent_ || t.localPosition.x != syncX_ || t.localPosition.y != syncY_ ||
      t.localRotation != syncRot_)
    return true;
  return syncParent_ && !SameMatrix(syncParent_->transform.WorldMatrix(), syncParentWorld_);
}

void Rigidbody2D::BeforeStep(float dt) {
  if (!IsSimulating()) return;
  if (needsTeleport_) {
    needsTeleport_ = false;
    Teleport();
  }
  switch (bodyType_) {
    case BodyType::Dynamic: {
      if (TransformMovedByCode()) {
        Teleport();
        body_->SetAwake(true);
      }
      b2Vec2 v = body_->GetLinearVelocity();
      if (HasConstraint(constraints_, BodyConstraints::FreezePositionX)) v.x = 0;
      if (HasConstraint(constraints_, BodyConstraints::FreezePositionY)) v.y = 0;
      body_->SetLinearVelocity(v);
      // Taken after any teleport, so AfterStep returns a frozen axis to where code last put it.
      frozenPos_ = {body_->GetPosition().x, body_->GetPosition().y};
      break;
    }
    case BodyType::Kinematic: DriveKinematic(dt); break;
    case BodyType::Static:
      if (TransformMovedByCode()) Teleport();
      break;
  }
}

void Rigidbody2D::DriveKinematic(float dt) {
  // The set velocity moves the transform first, and the body then follows the transform, so moves
  // by code and by velocity add up.
  if (kinematicVelocity_.x != 0 || kinematicVelocity_.y != 0 || kinematicAngular_ != 0) {
    Vec3 p = transform().Position();
    transform().SetPosition({p.x + kinematicVelocity_.x * dt, p.y + kinematicVelocity_.y * dt, p.z});
    transform().SetRotation(transform().Rotation() + kinematicAngular_ * dt);
  }
  // Move by velocity rather than teleport, so contacts see the motion (and sweep it).
  Vec2 target = transform().Position().XY();
  b2Vec2 d = b2Vec2(target.x, target.y) - body_->GetPosition();
  // Wrapped, so turning from 350 to 10 degrees goes 20 forward and not 340 back.
  float da = WrapDegrees(transform().Rotation() - body_->GetAngle() * math::RAD2DEG);
  if (d.Length() > MAX_DRIVE_DISTANCE || std::fabs(da) > MAX_DRIVE_DEGREES) {
    Teleport();
    // Zeroed, or the step would carry the body on from the pose it was just given.
    body_->SetLinearVelocity({0, 0});
    body_->SetAngularVelocity(0);
    driveEnd_ = {body_->GetPosition().x, body_->GetPosition().y};
    driveEndAngle_ = body_->GetAngle();
    return;
  }
  // A target 0.1 metres away with dt 0.02 gives 5 m/s, which the step turns back into 0.1 metres.
  body_->SetLinearVelocity((1.f / dt) * d);
  body_->SetAngularVelocity(da * math::DEG2RAD / dt);
  driveEnd_ = target;
  // Built from the body's own angle, not the wrapped rotation, so full turns already made are
  // kept.
  driveEndAngle_ = body_->GetAngle() + da * math::DEG2RAD;
  RememberTransform();
}

void Rigidbody2D::AfterStep() {
  if (!IsSimulating() || bodyType_ != BodyType::Dynamic) return;
  b2Vec2 p = body_->GetPosition();
  bool fx = HasConstraint(constraints_, BodyConstraints::FreezePositionX);
  bool fy = HasConstraint(constraints_, BodyConstraints::FreezePositionY);
  // Zero velocity before the step is not enough: contacts and gravity still push along a frozen
  // axis, so the body is put back.
  if (fx || fy) {
    b2Vec2 v = body_->GetLinearVelocity();
    if (fx) {
      p.x = frozenPos_.x;
      v.x = 0;
    }
    if (fy) {
      p.y = frozenPos_.y;
      v.y = 0;
    }
    body_->SetTransform(p, body_->GetAngle());
    body_->SetLinearVelocity(v);
  }
  Vec3 w = transform().Position();
  transform().SetPosition({p.x, p.y, w.z});
  transform().SetRotation(body_->GetAngle() * math::RAD2DEG);
  RememberTransform();
}
