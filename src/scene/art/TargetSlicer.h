#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Math.h"
#include "scene/art/Canvas.h"
#include "scene/art/TargetArt.h"

// Cuts a drawn target disc into four pieces along jagged radial cracks.
class TargetSlicer {
 public:
  // disc: the whole target, centred in its canvas with the given radius in pixels.
  // crackShade: colour of the broken faces drawn along each piece's cut edges.
  static TargetArt Slice(const Canvas& disc, float radius, const std::string& name, uint32_t seed, float pixelsPerUnit,
                         Color crackShade);
};
