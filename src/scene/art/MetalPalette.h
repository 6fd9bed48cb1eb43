#pragma once
#include "engine/core/Math.h"
#include "scene/art/KnifeStyle.h"

// Shading colours of a metal: lit face, shaded face, deep shadow and the bright honed edge.
struct MetalPalette {
  Color light, mid, dark, edge;
  static MetalPalette For(Metal m);
};
