#pragma once
#include "engine/render/Sprite.h"
#include "engine/ui/UiGraphic.h"

// A picture (or a plain colour without a sprite) filling its rectangle.
class Image : public UiGraphic {
 public:
  enum class Type { Simple, Sliced, Filled };
  enum class FillMethod { Horizontal, Vertical };

  Sprite sprite;
  Type type = Type::Simple;
  bool preserveAspect = false;  // Simple: fit the sprite inside the rectangle, centred
  float borderScale = 1;        // Sliced: canvas units per border pixel of the sprite
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;    // 0: fills from the left (bottom); 1: from the right (top)
  float fillAmount = 1;  // Filled: 0..1

  void SetNativeSize();  // rectangle size = the sprite's pixel size
  void DrawGraphic(Renderer& r, const Affine2& box, Vec2 size) override;
};
