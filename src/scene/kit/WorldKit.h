#pragma once
#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"

// Small builders for world objects, shared by the game scene and the demo.
namespace world {
inline SpriteRenderer* AddSprite(SceneObject& obj, const Sprite& sprite, int order, Color color = Color::White()) {
  auto* r = obj.AddComponent<SpriteRenderer>();
  r->sprite = sprite;
  r->sortingOrder = order;
  r->color = color;
  return r;
}
}  // namespace world
