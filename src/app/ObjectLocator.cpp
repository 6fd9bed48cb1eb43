/*
 * Looks an object up by its scene path and turns its place into screen units. UI objects go
 * through a fresh layout and the canvas conversion, others through the main camera, and only
 * ScreenCentre() handles the latter.
 */
#include "app/ObjectLocator.h"

#include <algorithm>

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
  if (Camera* cam = Camera::Main()) return cam->WorldToScreenPoint(obj->transform.Position());
  return std::nullopt;
}

std::optional<Rect> ObjectLocator::ScreenRect(Scene& scene, const std::string& path) {
  SceneObject* obj = scene.Find(path);
  if (!obj || !obj->ActiveInHierarchy()) return std::nullopt;
  RectTransform* rt = obj->GetComponent<RectTransform>();
  if (!rt) return std::nullopt;
  UiCanvas::UpdateAllLayouts(scene);
  Vec2 corners[4];
  rt->GetWorldCorners(corners);
  // Bounds start at the first corner and grow over all four. Corners at (10,40), (30,20), (50,40)
  // and (30,60) give x 10, y 20, width 40, height 40.
  Vec2 lo = UiCanvas::CanvasToScreen(corners[0]), hi = lo;
  for (Vec2 c : corners) {
    Vec2 s = UiCanvas::CanvasToScreen(c);
    lo = {std::min(lo.x, s.x), std::min(lo.y, s.y)};
    hi = {std::max(hi.x, s.x), std::max(hi.y, s.y)};
  }
  return Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}
