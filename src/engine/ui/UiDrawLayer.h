#pragma once
#include "engine/render/DrawLayer.h"

// Draws the active root canvases over the world, each after its layout pass; it claims every
// object with a canvas, so the world pass leaves UI trees alone.
class UiDrawLayer : public DrawLayer {
 public:
  // Registers the one UI layer with RenderSystem; the first canvas made calls it.
  static void Register();

  bool Claims(const SceneObject& obj) const override;
  void Draw(Renderer& renderer, const Scene& scene) override;
};
