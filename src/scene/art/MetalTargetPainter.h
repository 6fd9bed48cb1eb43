#pragma once
#include <cstdint>

#include "scene/art/Canvas.h"

// Boss target of spun steel: riveted rim, cross straps and a hex-bolt hub.
class MetalTargetPainter {
 public:
  static Canvas Draw(uint32_t seed, int size, float radius);
};
