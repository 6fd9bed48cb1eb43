#pragma once
#include "engine/core/Math.h"
#include "engine/render/Renderer.h"

// Fits the portrait reference canvas into an output of any size: centred, aspect kept, bars around.
// Output coordinates are pixels from the top left of the output, y down; canvas coordinates are
// reference units, same orientation.
class Letterbox {
 public:
  Letterbox() : Letterbox({REFERENCE_WIDTH, REFERENCE_HEIGHT}) {}
  explicit Letterbox(Vec2 outputPixels, Vec2 reference = {REFERENCE_WIDTH, REFERENCE_HEIGHT});

  const Rect& Viewport() const { return viewport_; }  // whole output pixels
  float Scale() const { return scale_; }              // output pixels per canvas unit
  Vec2 Reference() const { return reference_; }

  Vec2 OutputToCanvas(Vec2 outputPixel) const;
  Vec2 CanvasToOutput(Vec2 canvas) const;
  // As OutputToCanvas, then clamped to the canvas, so a press on a bar lands on the nearest edge.
  Vec2 OutputToCanvasClamped(Vec2 outputPixel) const;

 private:
  Vec2 reference_;
  Rect viewport_;
  float scale_ = 1;
};
