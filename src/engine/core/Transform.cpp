/*
 * Builds 2D matrices from local poses and derives world poses by walking up the parents. The local
 * matrix alone is remembered; world values are worked out on each call, so a moved ancestor has
 * nobody to notify. Position goes through the matrices, while Rotation adds angles and LossyScale
 * multiplies scales axis by axis.
 */
#include "engine/core/Transform.h"

#include <cstring>

#include "engine/core/SceneObject.h"

Affine2 Affine2::operator*(const Affine2& o) const {
  Affine2 r;
  r.a = a * o.a + c * o.b;
  r.b = b * o.a + d * o.b;
  r.c = a * o.c + c * o.d;
  r.d = b * o.c + d * o.d;
  r.tx = a * o.tx + c * o.ty + tx;
  r.ty = b * o.tx + d * o.ty + ty;
  return r;
}

Affine2 Affine2::Inverse() const {
  float det = a * d - b * c;
  if (std::fabs(det) < 1e-12f) return Affine2{};  // a zero scale has no inverse; treat as identity
  float id = 1.f / det;
  Affine2 r;
  r.a = d * id;
  r.b = -b * id;
  r.c = -c * id;
  r.d = a * id;
  // Chosen so that the old translation maps back to the origin: with scale 2 and tx 6, r.a is 0.5
  // and r.tx is -3, so 10 returns to 2.
  r.tx = -(r.a * tx + r.c * ty);
  r.ty = -(r.b * tx + r.d * ty);
  return r;
}

Affine2 Affine2::TRS(Vec2 t, float degrees, Vec2 s) {
  float rad = degrees * math::DEG2RAD;
  // Most frames are unturned: cos 0 is exactly 1 and sin of a zero is that zero, sign kept.
  float cs = rad == 0 ? 1.f : std::cos(rad), sn = rad == 0 ? rad : std::sin(rad);
  // Scale acts first, then the turn, then the shift: with scale (2, 1) and 90 degrees, (1, 0)
  // lands on about (0, 2) before t is added.
  return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
}

Transform* Transform::Parent() const {
  SceneObject* p = owner_->Parent();
  return p ? &p->transform : nullptr;
}

Affine2 Transform::LocalMatrix() const {
  const float now[5] = {localPosition.x, localPosition.y, localRotation, localScale.x, localScale.y};
  // The pose fields are public and can be written without a setter, so the comparison is what
  // notices a change. Being bitwise, it also tells 0 from -0, which costs just a rebuild.
  if (localKnown_ && std::memcmp(now, madeFrom_, sizeof now) == 0) return local_;
  local_ = Affine2::TRS(localPosition.XY(), localRotation, {localScale.x, localScale.y});
  std::memcpy(madeFrom_, now, sizeof now);
  localKnown_ = true;
  return local_;
}

Affine2 Transform::WorldMatrix() const {
  Affine2 m = LocalMatrix();
  // The right-hand operand applies first, so each parent must be multiplied in from the left.
  for (Transform* p = Parent(); p; p = p->Parent()) m = p->LocalMatrix() * m;
  return m;
}

Vec3 Transform::Position() const {
  Vec2 p = WorldMatrix().Apply({0, 0});
  float z = localPosition.z;
  for (Transform* t = Parent(); t; t = t->Parent()) z += t->localPosition.z;
  return {p.x, p.y, z};
}

void Transform::SetPosition(Vec3 world) {
  Transform* p = Parent();
  if (!p) {
    localPosition = world;
    return;
  }
  Vec2 l = p->WorldMatrix().Inverse().Apply(world.XY());
  // Depth is a plain sum along the parents, untouched by scale or turn: under a parent at world z
  // 5, world z 7 is stored as 2.
  localPosition = {l.x, l.y, world.z - (p->Position().z)};
}

float Transform::Rotation() const {
  float r = localRotation;
  for (Transform* p = Parent(); p; p = p->Parent()) r += p->localRotation;
  return r;
}

void Transform::SetRotation(float worldDegrees) {
  Transform* p = Parent();
  localRotation = worldDegrees - (p ? p->Rotation() : 0.f);
}

Vec2 Transform::LossyScale() const {
  Vec2 s{localScale.x, localScale.y};
  for (Transform* p = Parent(); p; p = p->Parent()) s = {s.x * p->localScale.x, s.y * p->localScale.y};
  return s;
}

Vec2 Transform::Up() const {
  Vec2 v = WorldMatrix().ApplyVector({0, 1});
  float l = v.Length();
  // A zero scale flattens the axis to no length; the unturned axis is returned instead of dividing
  // by zero.
  return l > 0 ? v / l : Vec2{0, 1};
}

Vec2 Transform::Right() const {
  Vec2 v = WorldMatrix().ApplyVector({1, 0});
  float l = v.Length();
  return l > 0 ? v / l : Vec2{1, 0};
}
