/*
 * Turns a tween's linear progress into eased progress and converts curves to and from their names.
 * Evaluate pins both ends first, so the formulas in its switch see only values strictly between 0
 * and 1. The power and bounce curves share small helpers, while the others are written out in
 * place. Everything here is stateless.
 */
#include "engine/tween/Ease.h"

#include <cmath>

#include "engine/core/Math.h"

namespace {
// Must follow the order of the Ease enum: Name indexes this table by enum value and Parse casts
// the index back.
constexpr const char* NAMES[EASE_COUNT] = {
    "Linear",
    "InSine", "OutSine", "InOutSine",
    "InQuad", "OutQuad", "InOutQuad",
    "InCubic", "OutCubic", "InOutCubic",
    "InQuart", "OutQuart", "InOutQuart",
    "InQuint", "OutQuint", "InOutQuint",
    "InExpo", "OutExpo", "InOutExpo",
    "InCirc", "OutCirc", "InOutCirc",
    "InBack", "OutBack", "InOutBack",
    "InElastic", "OutElastic", "InOutElastic",
    "InBounce", "OutBounce", "InOutBounce",
};

// Four parabolas of the same steepness, each shifted to its own low point: 0, 0.75, 0.9375 and
// 0.984375. Since n1 is d1 squared, the first reaches 1 exactly at t = 1 / d1, and the later arcs
// also meet at 1. For t = 0.5 the second arc applies: t becomes about -0.045 and the result is
// 0.765625.
float OutBounce(float t) {
  constexpr float n1 = 7.5625f, d1 = 2.75f;
  if (t < 1 / d1) return n1 * t * t;
  if (t < 2 / d1) {
    t -= 1.5f / d1;
    return n1 * t * t + 0.75f;
  }
  if (t < 2.5f / d1) {
    t -= 2.25f / d1;
    return n1 * t * t + 0.9375f;
  }
  t -= 2.625f / d1;
  return n1 * t * t + 0.984375f;
}

float IntPow(float x, int n) {
  float r = 1;
  for (int i = 0; i < n; ++i) r *= x;
  return r;
}

// In, Out and InOut forms of the power curve t^n.
float PowIn(float t, int n) { return IntPow(t, n); }
float PowOut(float t, int n) { return 1 - IntPow(1 - t, n); }
// The second half mirrors the first about the midpoint, and both give 0.5 there. With n = 2, t =
// 0.25 gives 2 * 0.0625 = 0.125 and t = 0.75 gives 1 - 0.25 / 2 = 0.875.
float PowInOut(float t, int n) {
  return t < 0.5f ? IntPow(2, n - 1) * IntPow(t, n) : 1 - IntPow(-2 * t + 2, n) / 2;
}
}  // namespace

float Easing::Evaluate(Ease ease, float t) {
  using math::PI;
  if (!(t > 0)) return 0;  // NaN lands here too
  // Needed for an exact finish: OutExpo's formula yields only 1 - 2^-10, about 0.999, at t = 1.
  if (t >= 1) return 1;
  // c3 is c1 + 1 so that the Back curves still span exactly 0 to 1, as c3 - c1 = 1.
  constexpr float c1 = BACK_OVERSHOOT, c2 = c1 * 1.525f, c3 = c1 + 1;
  // Elastic wave lengths: with t scaled by 10, c4 gives one wave per 0.3 of progress; with t
  // scaled by 20, c5 gives one per 0.225.
  constexpr float c4 = 2 * PI / 3, c5 = 2 * PI / 4.5f;
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1 - std::cos(t * PI / 2);
    case Ease::OutSine: return std::sin(t * PI / 2);
    case Ease::InOutSine: return -(std::cos(PI * t) - 1) / 2;
    case Ease::InQuad: return PowIn(t, 2);
    case Ease::OutQuad: return PowOut(t, 2);
    case Ease::InOutQuad: return PowInOut(t, 2);
    case Ease::InCubic: return PowIn(t, 3);
    case Ease::OutCubic: return PowOut(t, 3);
    case Ease::InOutCubic: return PowInOut(t, 3);
    case Ease::InQuart: return PowIn(t, 4);
    case Ease::OutQuart: return PowOut(t, 4);
    case Ease::InOutQuart: return PowInOut(t, 4);
    case Ease::InQuint: return PowIn(t, 5);
    case Ease::OutQuint: return PowOut(t, 5);
    case Ease::InOutQuint: return PowInOut(t, 5);
    case Ease::InExpo: return std::pow(2.f, 10 * t - 10);
    case Ease::OutExpo: return 1 - std::pow(2.f, -10 * t);
    case Ease::InOutExpo:
      return t < 0.5f ? std::pow(2.f, 20 * t - 10) / 2 : (2 - std::pow(2.f, -20 * t + 10)) / 2;
    // The root's argument stays positive because t is already known to lie between 0 and 1.
    case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc: return std::sqrt(1 - (t - 1) * (t - 1));
    case Ease::InOutCirc:
      return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - (-2 * t + 2) * (-2 * t + 2)) + 1) / 2;
    // Dips below 0 before rising: t = 0.5 gives about 0.338 - 0.425 = -0.088.
    case Ease::InBack: return c3 * t * t * t - c1 * t * t;
    case Ease::OutBack: return 1 + c3 * IntPow(t - 1, 3) + c1 * IntPow(t - 1, 2);
    case Ease::InOutBack:
      return t < 0.5f ? (IntPow(2 * t, 2) * ((c2 + 1) * 2 * t - c2)) / 2
                      : (IntPow(2 * t - 2, 2) * ((c2 + 1) * (t * 2 - 2) + c2) + 2) / 2;
    case Ease::InElastic: return -std::pow(2.f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * c4);
    case Ease::OutElastic: return std::pow(2.f, -10 * t) * std::sin((t * 10 - 0.75f) * c4) + 1;
    case Ease::InOutElastic:
      return t < 0.5f ? -(std::pow(2.f, 20 * t - 10) * std::sin((20 * t - 11.125f) * c5)) / 2
                      : (std::pow(2.f, -20 * t + 10) * std::sin((20 * t - 11.125f) * c5)) / 2 + 1;
    // OutBounce played backwards and upside down; InOutBounce joins half-size copies of both at
    // 0.5.
    case Ease::InBounce: return 1 - OutBounce(1 - t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce: return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
  }
  return t;  // an out-of-range value cast to Ease: behave as Linear
}

const char* Easing::Name(Ease ease) {
  int i = int(ease);
  // The range check covers integers cast to Ease, which would otherwise read outside the table.
  return i >= 0 && i < EASE_COUNT ? NAMES[i] : "?";
}

bool Easing::Parse(std::string_view name, Ease& out) {
  // The whole name must match, case included: "outquad" is not found.
  for (int i = 0; i < EASE_COUNT; ++i)
    if (name == NAMES[i]) {
      out = Ease(i);
      return true;
    }
  return false;
}
