#pragma once
#include "engine/core/Math.h"

class SceneObject;

// 2D affine frame (z is kept for sorting only). Rotation is about z, in degrees.
struct Affine2 {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;  // x' = a x + c y + tx ; y' = b x + d y + ty
  Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  Affine2 operator*(const Affine2& o) const;  // this after o
  Affine2 Inverse() const;
  static Affine2 TRS(Vec2 t, float degrees, Vec2 s);
};

// The pose of a scene object relative to its parent. Lives inside its SceneObject.
class Transform {
 public:
  explicit Transform(SceneObject* owner) : owner_(owner) {}

  Vec3 localPosition{};
  float localRotation = 0;  // degrees about z
  Vec3 localScale{1, 1, 1};

  SceneObject& Object() const { return *owner_; }
  Transform* Parent() const;

  Vec3 Position() const;
  void SetPosition(Vec3 world);
  float Rotation() const;  // world degrees about z
  void SetRotation(float worldDegrees);
  Vec2 LossyScale() const;
  void SetLocalPosition(Vec3 p) { localPosition = p; }
  void Rotate(float degrees) { localRotation += degrees; }
  void Translate(Vec3 worldDelta) { SetPosition(Position() + worldDelta); }

  Affine2 LocalMatrix() const;  // remembered while the fields it is made from stay bit for bit the same
  Affine2 WorldMatrix() const;
  Vec2 TransformPoint(Vec2 local) const { return WorldMatrix().Apply(local); }
  Vec2 InverseTransformPoint(Vec2 world) const { return WorldMatrix().Inverse().Apply(world); }
  Vec2 Up() const;     // world direction of local +y
  Vec2 Right() const;  // world direction of local +x

 private:
  SceneObject* owner_;
  // The fields the last local matrix was made from, and that matrix: most poses hold still for many
  // frames, and each world matrix, position and canvas walk multiplies its parents' local ones.
  mutable float madeFrom_[5] = {};
  mutable Affine2 local_;
  mutable bool localKnown_ = false;
};
