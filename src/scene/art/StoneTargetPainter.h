#pragma once
#include <cstdint>

#include "scene/art/Canvas.h"

// Boss target of carved granite: a ring of chiselled blocks, a carved skull, cracks and moss.
class StoneTargetPainter {
 public:
  static Canvas Draw(uint32_t seed, int size, float radius);
};
