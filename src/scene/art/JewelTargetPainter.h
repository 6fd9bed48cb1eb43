#pragma once
#include <cstdint>

#include "scene/art/Canvas.h"

// Boss target of gold and velvet studded with cut gems round a golden star.
class JewelTargetPainter {
 public:
  static Canvas Draw(uint32_t seed, int size, float radius);
};
