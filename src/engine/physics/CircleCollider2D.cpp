/*
 * Places the centre in the carrying body's frame and scales the radius by the longer axis,
 * refusing tiny circles.
 */
#include "engine/physics/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

bool CircleCollider2D::ComputeGeometry(const Affine2& toBody, Geometry& out) const {
  float sx = std::hypot(toBody.a, toBody.b), sy = std::hypot(toBody.c, toBody.d);
  out.count = 1;
  out.points[0] = toBody.Apply(offset);
  out.radius = std::fabs(radius) * std::max(sx, sy);
  return out.radius >= MIN_EXTENT * 0.5f;
}
