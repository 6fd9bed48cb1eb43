#include "scene/popups/PopupWarmer.h"

#include "engine/render/Renderer.h"
#include "engine/ui/UiCanvas.h"

void PopupWarmer::Add(SceneObject* popup, std::vector<Sprite> pictures) {
  if (popup) popups_.push_back({Ref<SceneObject>(popup), std::move(pictures)});
}

void PopupWarmer::Update() {
  Renderer* renderer = Renderer::Current();
  if (!renderer || next_ >= popups_.size()) return;
  // One a frame keeps the loading screen's own frames short.
  const Entry& next = popups_[next_++];
  SceneObject* popup = next.popup.Get();
  if (!popup) return;
  UiCanvas::Warm(*renderer, *popup);
  if (!next.pictures.empty() && renderer->BeginWarm()) {
    for (const Sprite& s : next.pictures) renderer->DrawSprite(s.get(), Affine2{}, {1, 1}, Color::White());
    renderer->EndWarm();
  }
}
