/*
 * Computes the largest centred viewport of the reference shape that fits an output, then converts
 * points between the two spaces.
 */
#include "engine/render/Letterbox.h"

#include <algorithm>
#include <cmath>

Letterbox::Letterbox(Vec2 output, Vec2 reference) : reference_(reference) {
  if (reference_.x <= 0 || reference_.y <= 0) reference_ = {REFERENCE_WIDTH, REFERENCE_HEIGHT};
  float ow = std::max(output.x, 1.f), oh = std::max(output.y, 1.f);
  // The tighter axis decides. A 1920 x 1080 output gives min(1.78, 0.5625), so the width 607.5
  // rounds to 608, the height is 1080 and x is 656.
  scale_ = std::min(ow / reference_.x, oh / reference_.y);
  // Whole pixels so the canvas edges do not shimmer; the scale follows the rounded width.
  float w = std::max(1.f, std::round(reference_.x * scale_));
  float h = std::max(1.f, std::round(reference_.y * scale_));
  float x = std::floor((ow - w) / 2), y = std::floor((oh - h) / 2);
  viewport_ = {x, y, w, h};
  scale_ = w / reference_.x;
}

Vec2 Letterbox::OutputToCanvas(Vec2 p) const {
  // Each axis divides by its own rounded size, not by scale_, so the viewport's edges map to the
  // canvas edges.
  return {(p.x - viewport_.x) * reference_.x / viewport_.w, (p.y - viewport_.y) * reference_.y / viewport_.h};
}

Vec2 Letterbox::CanvasToOutput(Vec2 c) const {
  return {viewport_.x + c.x * viewport_.w / reference_.x, viewport_.y + c.y * viewport_.h / reference_.y};
}

Vec2 Letterbox::OutputToCanvasClamped(Vec2 p) const {
  Vec2 c = OutputToCanvas(p);
  return {math::Clamp(c.x, 0, reference_.x), math::Clamp(c.y, 0, reference_.y)};
}
