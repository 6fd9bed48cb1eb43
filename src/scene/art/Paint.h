#pragma once
#include <array>
#include <initializer_list>
#include <utility>

#include "engine/core/Math.h"

// A fill for canvas shapes: a solid colour or a linear/radial gradient of up to 6 stops.
// Colours are straight (not premultiplied); coordinates are canvas pixels, y down.
class Paint {
 public:
  Paint(Color solid = Color::White());  // implicit: a colour is a solid paint
  static Paint Linear(Vec2 from, Vec2 to, Color a, Color b);
  static Paint Radial(Vec2 centre, float radius, Color inner, Color outer);
  using Stops = std::initializer_list<std::pair<float, Color>>;  // (t 0..1, colour), increasing t
  static Paint Linear(Vec2 from, Vec2 to, Stops stops);
  static Paint Radial(Vec2 centre, float radius, Stops stops);
  // Multiplies every stop's opacity.
  Paint& Fade(float opacity);

  Color At(float x, float y) const;
  Color operator()(float x, float y) const { return At(x, y); }

 private:
  enum class Kind { Solid, Linear, Radial };
  Color Sample(float t) const;
  void SetStops(Stops stops);
  void Stop(float t, Color c);

  Kind kind_ = Kind::Solid;
  Vec2 origin_{}, axis_{};  // linear: from and (to-from)/|to-from|^2; radial: centre and (1/r, 0)
  std::array<float, 6> at_{};
  std::array<Color, 6> colour_{};
  int stops_ = 0;
};
