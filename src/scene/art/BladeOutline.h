#pragma once
#include "scene/art/Canvas.h"
#include "scene/art/KnifeStyle.h"

// The outline of a blade, tip up: both sides from tip to guard, the grind ridge between them and
// which sides carry a honed edge. Pixel coordinates, y down.
struct BladeOutline {
  Canvas::Path left, right, ridge;  // each runs tip -> base and starts at the same tip point
  bool leftEdge = false, rightEdge = true;
  Vec2 hole{};  // hanging hole of a cleaver when holeRadius > 0
  float holeRadius = 0;

  static BladeOutline Build(const KnifeStyle& style, float centreX, float tipY);
  Canvas::Path Body() const;       // the whole blade as one closed polygon
  Canvas::Path LeftFace() const;   // left side to ridge
  Canvas::Path RightFace() const;  // ridge to right side
  // Thin strip along one side, `width` pixels towards the ridge.
  Canvas::Path EdgeStrip(bool leftSide, float width) const;
};
