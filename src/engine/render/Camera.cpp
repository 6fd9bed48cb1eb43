/*
 * Builds one world-to-canvas matrix from the camera's position, shake and size, derives both point
 * conversions from it, and keeps the list of enabled cameras.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/render/Renderer.h"

float Camera::UnitsToCanvas() const {
  // The floor keeps the division below finite for a zero or negative size. At size 5 the scale is
  // 1920 / 10 = 192.
  float size = orthographicSize > 1e-4f ? orthographicSize : 1e-4f;
  return REFERENCE_HEIGHT / (2 * size);
}

Vec2 Camera::ViewSizeInWorldUnits() const {
  float k = UnitsToCanvas();
  return {REFERENCE_WIDTH / k, REFERENCE_HEIGHT / k};
}

Affine2 Camera::WorldToCanvasMatrix() const {
  float k = UnitsToCanvas();
  Vec2 eye = transform().Position().XY() + shakeOffset;
  // The negative k turns y up into y down; the offsets land the eye on the canvas centre, (540,
  // 960).
  return {k, 0, 0, -k, REFERENCE_WIDTH / 2 - eye.x * k, REFERENCE_HEIGHT / 2 + eye.y * k};
}

Vec2 Camera::WorldToScreenPoint(Vec3 world) const { return WorldToCanvasMatrix().Apply(world.XY()); }

Vec3 Camera::ScreenToWorldPoint(Vec2 screen) const { return Vec3(WorldToCanvasMatrix().Inverse().Apply(screen)); }

Camera* Camera::Main() { return enabled_.empty() ? nullptr : enabled_.front(); }

void Camera::OnEnable() { enabled_.push_back(this); }

void Camera::OnDisable() { std::erase(enabled_, this); }
