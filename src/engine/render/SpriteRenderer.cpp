#include "engine/render/SpriteRenderer.h"

#include "engine/render/Renderer.h"

Vec2 SpriteRenderer::SizeInWorldUnits() const {
  if (!sprite || sprite->pixelsPerUnit <= 0) return {};
  return {sprite->rect.w / sprite->pixelsPerUnit, sprite->rect.h / sprite->pixelsPerUnit};
}

void SpriteRenderer::Draw(Renderer& r, const Affine2& view) const {
  if (!sprite || !sprite->image || color.a <= 0) return;
  Vec2 size = SizeInWorldUnits();
  // Box (u, v), y down from the picture's top left, to the object's local space (y up, about the pivot).
  Affine2 box{1, 0, 0, -1, -sprite->pivot.x * size.x, (1 - sprite->pivot.y) * size.y};
  Affine2 flip{flipX ? -1.f : 1.f, 0, 0, flipY ? -1.f : 1.f, 0, 0};
  r.DrawSprite(sprite.get(), view * transform().WorldMatrix() * flip * box, size, color);
}
