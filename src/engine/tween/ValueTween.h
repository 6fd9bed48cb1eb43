/*
 * Drives one value from a start read through the getter to an end, writing each step through the
 * setter. Capture reads the start and resolves the end; Distance and Apply work from those two
 * stored values, so Capture has to run before them. TweenMath supplies the blending, adding and
 * distance for each supported type, picked by overload on T.
 */
#pragma once
#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <type_traits>
#include <utility>

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

// Blending of the value kinds a tween can drive: float, int (rounded), Vec2, Vec3, Color.
namespace TweenMath {
template <class T>
inline constexpr bool SUPPORTED = std::is_same_v<T, float> || std::is_same_v<T, int> ||
                                  std::is_same_v<T, Vec2> || std::is_same_v<T, Vec3> || std::is_same_v<T, Color>;

// a*(1-k) + b*k gives exactly a at k = 0 and exactly b at k = 1.
inline float Blend(float a, float b, double k) { return float(double(a) * (1 - k) + double(b) * k); }
// Rounds to the nearest whole number, halves away from zero: 0 to 5 at k = 0.5 gives 2.5, hence 3.
// The clamp comes before the cast because converting a double outside int's range is undefined.
inline int Blend(int a, int b, double k) {
  double v = std::round(double(a) * (1 - k) + double(b) * k);
  return int(std::clamp(v, double(INT_MIN), double(INT_MAX)));
}
inline Vec2 Blend(Vec2 a, Vec2 b, double k) { return {Blend(a.x, b.x, k), Blend(a.y, b.y, k)}; }
inline Vec3 Blend(Vec3 a, Vec3 b, double k) { return {Blend(a.x, b.x, k), Blend(a.y, b.y, k), Blend(a.z, b.z, k)}; }
inline Color Blend(Color a, Color b, double k) {
  return {Blend(a.r, b.r, k), Blend(a.g, b.g, k), Blend(a.b, b.b, k), Blend(a.a, b.a, k)};
}

// Summed as double, so INT_MAX + 1 ends at INT_MAX instead of overflowing. For two ints this
// overload wins over the template below.
inline int Add(int a, int b) { return int(std::clamp(double(a) + b, double(INT_MIN), double(INT_MAX))); }
template <class T>
T Add(T a, T b) { return a + b; }

inline float Distance(float a, float b) { return std::fabs(b - a); }
inline float Distance(int a, int b) { return float(std::fabs(double(b) - a)); }
inline float Distance(Vec2 a, Vec2 b) { return (b - a).Length(); }
inline float Distance(Vec3 a, Vec3 b) { return (b - a).Length(); }
// Alpha counts as a fourth axis, so a pure fade has a distance too.
inline float Distance(Color a, Color b) {
  Color d = b - a;
  return std::sqrt(d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a);
}
}  // namespace TweenMath

// A tween of one value reached through a getter and a setter.
template <class T>
class ValueTween : public Tween {
  static_assert(TweenMath::SUPPORTED<T>, "tweens drive float, int, Vec2, Vec3 or Color");

 public:
  using Getter = std::function<T()>;
  using Setter = std::function<void(T)>;

  ValueTween(Getter getter, Setter setter, T end, float duration)
      : Tween(duration), getter_(std::move(getter)), setter_(std::move(setter)), end_(end), to_(end) {}

  T StartValue() const { return start_; }
  // Before Capture this is the end as passed in, which for a relative tween is still the offset.
  T EndValue() const { return to_; }  // resolved once started

 protected:
  // With a start of 3 and an end of 2, a relative tween goes to 5, any other to 2. end_ stays
  // untouched, so capturing again does not add the offset to an end already resolved.
  void Capture(bool relative) override {
    start_ = getter_();
    to_ = relative ? TweenMath::Add(start_, end_) : end_;
  }
  float Distance() const override { return TweenMath::Distance(start_, to_); }
  void Apply(double factor) override { setter_(TweenMath::Blend(start_, to_, factor)); }

 private:
  Getter getter_;
  Setter setter_;
  T end_;
  T start_{};
  T to_;
};
