#include "scene/popups/PopupWarmer.h"

#include "engine/render/Renderer.h"
#include "engine/ui/UiCanvas.h"

void PopupWarmer::Add(SceneObject* popup) {
  if (popup) popups_.emplace_back(popup);
}

void PopupWarmer::Update() {
  Renderer* renderer = Renderer::Current();
  if (!renderer || next_ >= popups_.size()) return;
  // One a frame keeps the loading screen's own frames short.
  if (SceneObject* popup = popups_[next_++].Get()) UiCanvas::Warm(*renderer, *popup);
}
