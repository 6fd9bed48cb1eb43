/*
 * Evaluates solid, linear and radial fills at a pixel. The factories reduce the geometry to an
 * origin and a scaled axis, so At only has to compute a position t and let Sample blend the
 * neighbouring stops. A solid paint is simply the one-stop case, and the gradient factories build
 * on it.
 */
#include "scene/art/Paint.h"

#include <cmath>

#include "engine/core/Assert.h"

Paint::Paint(Color solid) {
  at_[0] = 0;
  colour_[0] = solid;
  stops_ = 1;
}

Paint Paint::Linear(Vec2 from, Vec2 to, Color a, Color b) {
  Paint p(a);
  p.kind_ = Kind::Linear;
  Vec2 d = to - from;
  float len2 = d.x * d.x + d.y * d.y;
  p.origin_ = from;
  // Dividing by the squared length makes the dot product in At run from 0 to 1: from (0,0) to
  // (0,100), y = 55 gives 0.55. Equal end points give a zero axis, so the first colour fills
  // everything.
  p.axis_ = len2 > 0 ? d / len2 : Vec2{0, 0};
  p.Stop(1, b);
  return p;
}

Paint Paint::Radial(Vec2 centre, float radius, Color inner, Color outer) {
  Paint p(inner);
  p.kind_ = Kind::Radial;
  p.origin_ = centre;
  p.axis_ = {radius > 0 ? 1.f / radius : 0.f, 0};
  p.Stop(1, outer);
  return p;
}

Paint Paint::Linear(Vec2 from, Vec2 to, Stops stops) {
  // The two clear stops are placeholders; SetStops resets the count and overwrites them.
  Paint p = Linear(from, to, Color::Clear(), Color::Clear());
  p.SetStops(stops);
  return p;
}

Paint Paint::Radial(Vec2 centre, float radius, Stops stops) {
  Paint p = Radial(centre, radius, Color::Clear(), Color::Clear());
  p.SetStops(stops);
  return p;
}

void Paint::SetStops(Stops stops) {
  PELMORA_ASSERT(stops.size() >= 1, "a gradient needs a stop");
  stops_ = 0;
  for (const auto& [t, c] : stops) {
    if (stops_ == 0) {
      at_[0] = t;
      colour_[0] = c;
      stops_ = 1;
    } else {
      Stop(t, c);
    }
  }
}

void Paint::Stop(float t, Color c) {
  PELMORA_ASSERT(stops_ < int(at_.size()), "too many gradient stops");
  // Equal positions are allowed and make a hard step: at the shared position the earlier colour
  // wins, just past it the later one.
  PELMORA_ASSERT(t >= at_[stops_ - 1], "gradient stops must increase");
  at_[stops_] = t;
  colour_[stops_] = c;
  ++stops_;
}

Paint& Paint::Fade(float opacity) {
  for (int i = 0; i < stops_; ++i) colour_[i].a *= opacity;
  return *this;
}

Color Paint::Sample(float t) const {
  // Positions before the first stop or after the last take that stop's colour, so gradients do not
  // repeat.
  if (t <= at_[0]) return colour_[0];
  for (int i = 1; i < stops_; ++i) {
    if (t <= at_[i]) {
      float span = at_[i] - at_[i - 1];
      float f = span > 0 ? (t - at_[i - 1]) / span : 1.f;
      return math::Lerp(colour_[i - 1], colour_[i], f);
    }
  }
  return colour_[stops_ - 1];
}

Color Paint::At(float x, float y) const {
  switch (kind_) {
    case Kind::Solid:
      return colour_[0];
    case Kind::Linear:
      return Sample((x - origin_.x) * axis_.x + (y - origin_.y) * axis_.y);
    case Kind::Radial: {
      float dx = x - origin_.x, dy = y - origin_.y;
      return Sample(std::sqrt(dx * dx + dy * dy) * axis_.x);
    }
  }
  return colour_[0];
}
