#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

// An orthographic view of the world onto the reference canvas. orthographicSize is half the
// visible height in world units (5 shows 10 units top to bottom). Screen points are the
// reference canvas units Input reports: origin top left, y down.
class Camera : public Component {
 public:
  float orthographicSize = 5;
  Color backgroundColor = Color::RGB8(25, 20, 60);
  Vec2 shakeOffset{};  // world units added to the view position; tweened by camera shakes

  Affine2 WorldToCanvasMatrix() const;
  Vec2 WorldToScreenPoint(Vec3 world) const;
  Vec3 ScreenToWorldPoint(Vec2 screen) const;  // z = 0
  float UnitsToCanvas() const;                 // canvas units per world unit
  Vec2 ViewSizeInWorldUnits() const;

  // The first enabled camera, in the order cameras were enabled.
  static Camera* Main();

  void OnEnable() override;
  void OnDisable() override;

 private:
  static inline std::vector<Camera*> enabled_;
};
