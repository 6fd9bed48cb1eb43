#pragma once
#include "engine/render/Sprite.h"

// The demo's pictures in their final colours. A tinted draw costs several times a plain one in the
// software renderer, so the palette is baked into copies of the game art once, at start.
class DemoArt {
 public:
  static const DemoArt& Get();  // built on first use, then shared

  // A copy of sprite (borders, pivot and scale kept) with every pixel multiplied by tint.
  static Sprite Tinted(const Sprite& sprite, Color tint, const std::string& name);
  // The top rows of sprite (a fraction of its height), pivot at the top centre.
  static Sprite TopPart(const Sprite& sprite, float fraction);

  Sprite panel, chip, well;
  Sprite segmentOff, dotOff, dotOn, handleDot;
  Sprite halo;
  Sprite backdrop;         // the background gradient down to BACKDROP_FRACTION of the screen
  Color backdropBelow;     // the gradient's edge colour where the backdrop ends
  static constexpr float BACKDROP_FRACTION = 0.7f;  // the panel hides the rest
};
