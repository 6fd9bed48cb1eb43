#pragma once
#include "engine/physics/Collider2D.h"

// A circle centred on offset; a non-uniform scale takes the larger axis.
class CircleCollider2D : public Collider2D {
 public:
  float radius = 0.5f;  // metres before the object's scale

 protected:
  bool ComputeGeometry(const Affine2& toBody, Geometry& out) const override;
};
