#pragma once
#include <array>

#include "engine/render/Sprite.h"

// One target's pictures: the whole disc and the four pieces it breaks into.
// Each piece's pivot is the disc centre, so pieces placed at the target's origin rebuild the disc.
struct TargetArt {
  Sprite whole;
  std::array<Sprite, 4> pieces;  // counter-clockwise from the right: right-top, top-left, left-bottom, bottom-right
};
