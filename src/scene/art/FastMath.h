#pragma once
#include "engine/core/Math.h"

// Small per-pixel helpers; std::floor is a library call on baseline x86-64, too slow per sample.
namespace fastmath {
inline int Floor(float x) {
  int i = int(x);
  return i - (x < float(i));
}
inline float Fract(float x) { return x - float(Floor(x)); }
// Hermite step from 0 at e0 to 1 at e1 (e0 may exceed e1 for a falling edge).
inline float Smooth(float e0, float e1, float x) {
  float t = math::Clamp01((x - e0) / (e1 - e0));
  return t * t * (3 - 2 * t);
}
inline Color Mix(Color a, Color b, float t) { return math::Lerp(a, b, math::Clamp01(t)); }
}  // namespace fastmath
