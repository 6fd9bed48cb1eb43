#pragma once
#include <cstdint>

#include "scene/art/Canvas.h"

// The ordinary target: a slice of a log with growth rings, grain, drying cracks and a bark rim.
class WoodTargetPainter {
 public:
  static Canvas Draw(uint32_t seed, int size, float radius);
};
