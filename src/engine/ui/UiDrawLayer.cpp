/*
 * Lays out and draws the active canvases one after another; repeated Register calls pass
 * RenderSystem the same static layer.
 */
#include "engine/ui/UiDrawLayer.h"

#include "engine/core/SceneObject.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UiCanvas.h"

void UiDrawLayer::Register() {
  static UiDrawLayer layer;
  RenderSystem::AddLayer(layer);
}

bool UiDrawLayer::Claims(const SceneObject& obj) const { return obj.GetComponent<UiCanvas>() != nullptr; }

void UiDrawLayer::Draw(Renderer& renderer, const Scene& scene) {
  for (UiCanvas* canvas : UiCanvas::ActiveCanvases(scene)) {
    canvas->UpdateLayout();
    canvas->Draw(renderer);
  }
}
