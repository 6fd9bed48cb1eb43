/*
 * Turns a box's size and offset into four corners in the carrying body's frame and refuses boxes
 * too small or thin to build.
 */
#include "engine/physics/BoxCollider2D.h"

#include <cmath>

bool BoxCollider2D::ComputeGeometry(const Affine2& toBody, Geometry& out) const {
  float hx = std::fabs(size.x) * 0.5f, hy = std::fabs(size.y) * 0.5f;
  out.count = 4;
  out.radius = 0;
  out.points[0] = toBody.Apply(offset + Vec2{-hx, -hy});
  out.points[1] = toBody.Apply(offset + Vec2{hx, -hy});
  out.points[2] = toBody.Apply(offset + Vec2{hx, hy});
  out.points[3] = toBody.Apply(offset + Vec2{-hx, hy});
  // A scale of zero (or a sliver) leaves no area Box2D can keep.
  Vec2 e1 = out.points[1] - out.points[0], e2 = out.points[3] - out.points[0];
  // The cross product gives the parallelogram's area, so long edges that shear has folded together
  // are caught.
  float area = std::fabs(e1.x * e2.y - e1.y * e2.x);
  return e1.Length() >= MIN_EXTENT && e2.Length() >= MIN_EXTENT && area >= MIN_EXTENT * MIN_EXTENT;
}
