#pragma once
#include "scene/art/Canvas.h"

// A faceted cut gem in a gold setting, lit from the top left.
class GemPainter {
 public:
  static void Draw(Canvas& c, Vec2 centre, float radius, Color colour, int facets = 8);
  // A shiny sphere (bead, rivet head).
  static void Sphere(Canvas& c, Vec2 centre, float radius, Color light, Color mid, Color dark);
};
