/*
 * Drives a value along a fading sine wave around the rest captured at the start. Apply reduces the
 * tween's factor to progress within one swing, and Shake turns that into a multiple of the punch.
 */
#include "engine/tween/PunchTween.h"

#include <algorithm>
#include <cmath>

PunchTween::PunchTween(Getter getter, Setter setter, Vec3 punch, float duration, float vibrato, float elasticity)
    : Tween(duration), getter_(std::move(getter)), setter_(std::move(setter)), punch_(punch) {
  double swings = std::isfinite(vibrato) ? std::round(2.0 * vibrato * Duration()) : 1.0;
  // A whole number of half swings brings the sine back to zero at the end. Vibrato 10 over 0.25 s
  // gives 5. Clamping before the cast keeps huge values within int.
  halfSwings_ = int(std::clamp(swings, 1.0, 10000.0));
  elasticity_ = std::isfinite(elasticity) ? std::clamp(elasticity, 0.f, 1.f) : 1.f;
}

float PunchTween::Shake(float t, int halfSwings, float elasticity) {
  if (!(t > 0) || t >= 1) return 0;
  float wave = std::sin(math::PI * float(halfSwings) * t);
  // Elasticity 0 flattens the swings away from the punch; 1 leaves them at full strength.
  if (wave < 0) wave *= elasticity;
  return (1 - t) * wave;  // the swings die down to rest
}

void PunchTween::Capture(bool) { rest_ = getter_(); }

void PunchTween::Apply(double factor) {
  // Loops and overshooting curves: only the part within the current swing counts.
  float t = factor >= 1 ? float(factor - std::floor(factor)) : float(std::max(factor, 0.0));
  float s = Shake(t, halfSwings_, elasticity_);
  // At factor 1, t becomes 0 and the setter gets rest_ itself, with no rounding error.
  setter_(s == 0 ? rest_ : rest_ + punch_ * s);
}
