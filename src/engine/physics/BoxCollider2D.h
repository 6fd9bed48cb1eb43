#pragma once
#include "engine/physics/Collider2D.h"

// A rectangle centred on offset, turned and scaled with its object.
class BoxCollider2D : public Collider2D {
 public:
  Vec2 size{1, 1};  // metres before the object's scale

 protected:
  bool ComputeGeometry(const Affine2& toBody, Geometry& out) const override;
};
