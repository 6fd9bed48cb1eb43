/*
 * Resolves a scene path to a screen point, through canvas layout for UI objects and through the
 * main camera for others.
 */
#include "app/ObjectLocator.h"

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiCanvas.h"

std::optional<Vec2> ObjectLocator::ScreenCentre(Scene& scene, const std::string& path) {
  SceneObject* obj = scene.Find(path);
  if (!obj || !obj->ActiveInHierarchy()) return std::nullopt;
  if (RectTransform* rt = obj->GetComponent<RectTransform>()) {
    UiCanvas::UpdateAllLayouts(scene);  // rectangles as this frame will lay them out
    return UiCanvas::CanvasToScreen(rt->CanvasCenter());
  }
  // Without a main camera a world object has no screen position, so the result is nullopt.
  if (Camera* cam = Camera::Main()) return cam->WorldToScreenPoint(obj->transform.Position());
  return std::nullopt;
}
