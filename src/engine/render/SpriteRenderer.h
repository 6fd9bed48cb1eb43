#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

class Renderer;

// Draws a sprite at its object's world pose. Lower sortingOrder draws first; equal orders draw in
// hierarchy order.
class SpriteRenderer : public Component {
 public:
  Sprite sprite;
  Color color = Color::White();
  int sortingOrder = 0;
  bool flipX = false;
  bool flipY = false;

  Vec2 SizeInWorldUnits() const;  // the sprite's size before the object's scale; zero without sprite
  // view: world -> canvas (from the camera).
  void Draw(Renderer& r, const Affine2& view) const;
};
