#include "scene/popups/PopupBackdrop.h"

#include "engine/core/SceneObject.h"

void PopupBackdrop::Follow(SceneObject* backdrop) {
  backdrop_ = backdrop;
  if (backdrop) backdrop->SetActive(shown_);
}

void PopupBackdrop::OnEnable() {
  shown_ = true;
  SceneObject* b = backdrop_.Get();
  if (!b || b->Parent() != Object().Parent()) return;
  // Just under the popup, wherever the popup was moved among its siblings since.
  const int popup = Object().SiblingIndex(), own = b->SiblingIndex();
  if (own != popup - 1) b->SetSiblingIndex(own < popup ? popup - 1 : popup);
  b->SetActive(true);
}

void PopupBackdrop::OnDisable() {
  shown_ = false;
  if (SceneObject* b = backdrop_.Get()) b->SetActive(false);
}
