#pragma once
#include <functional>

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

// Shakes a value around its rest (its value when the punch starts) and ends exactly at rest.
// vibrato: full swings per second (at least one half swing); elasticity 0..1: how far the
// swings reach to the other side of rest, relative to the punch.
class PunchTween : public Tween {
 public:
  using Getter = std::function<Vec3()>;
  using Setter = std::function<void(Vec3)>;

  PunchTween(Getter getter, Setter setter, Vec3 punch, float duration, float vibrato, float elasticity);

  // Offset, in units of the punch, at progress t (0..1); 0 at both ends.
  static float Shake(float t, int halfSwings, float elasticity);
  int HalfSwings() const { return halfSwings_; }
  Vec3 Rest() const { return rest_; }

 protected:
  void Capture(bool relative) override;
  float Distance() const override { return punch_.Length(); }
  void Apply(double factor) override;

 private:
  Getter getter_;
  Setter setter_;
  Vec3 punch_;
  Vec3 rest_{};
  int halfSwings_;
  float elasticity_;
};
