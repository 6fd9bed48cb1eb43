#include "engine/ui/RectTransform.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UiCanvas.h"

void RectTransform::Awake() {
  // Whatever the builder put in localPosition before is not an anchored position; start clean.
  written_ = transform().localPosition.XY();
  hasWritten_ = true;
}

RectTransform* RectTransform::Of(SceneObject& obj) {
  if (auto* rt = obj.GetComponent<RectTransform>()) return rt;
  return obj.AddComponent<RectTransform>();
}

RectTransform* RectTransform::ParentRect() const {
  // Asked for at every level of every size; the answer changes only with the tree.
  const SceneObject& o = Object();
  uint64_t now = o.scene->Changes();
  if (parentSeen_ != now) {
    SceneObject* p = o.Parent();
    parentRect_ = p ? p->GetComponent<RectTransform>() : nullptr;
    parentSeen_ = now;
  }
  return parentRect_;
}

Vec2 RectTransform::ParentSize() const {
  RectTransform* p = ParentRect();
  return p ? p->Size() : Vec2{};
}

Vec2 RectTransform::Size() const {
  Vec2 ps = ParentSize();
  return {ps.x * (anchorMax.x - anchorMin.x) + sizeDelta.x, ps.y * (anchorMax.y - anchorMin.y) + sizeDelta.y};
}

Rect RectTransform::rect() const {
  Vec2 s = Size();
  return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

Vec2 RectTransform::AnchorReference() const {
  // The parent's size once: its rectangle's corner is that size times its pivot (what rect() gives).
  RectTransform* parent = ParentRect();
  Vec2 ps = parent ? parent->Size() : Vec2{};
  Vec2 pmin = parent ? Vec2{-parent->pivot.x * ps.x, -parent->pivot.y * ps.y} : Vec2{};
  Vec2 anchorAtPivot{math::Lerp(anchorMin.x, anchorMax.x, pivot.x), math::Lerp(anchorMin.y, anchorMax.y, pivot.y)};
  return {pmin.x + ps.x * anchorAtPivot.x, pmin.y + ps.y * anchorAtPivot.y};
}

void RectTransform::SetSizeWithCurrentAnchors(Vec2 size) {
  Vec2 ps = ParentSize();
  sizeDelta = {size.x - ps.x * (anchorMax.x - anchorMin.x), size.y - ps.y * (anchorMax.y - anchorMin.y)};
}

void RectTransform::StretchToParent() {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  sizeDelta = {0, 0};
  anchoredPosition = {0, 0};
}

void RectTransform::Sync() {
  Vec3& lp = transform().localPosition;
  Vec2 ref = AnchorReference();
  // Someone moved the transform (a tween, a re-parent keeping its pose): the element stays there.
  if (hasWritten_ && (lp.x != written_.x || lp.y != written_.y)) anchoredPosition = lp.XY() - ref;
  Vec2 p = ref + anchoredPosition;
  lp.x = p.x;
  lp.y = p.y;
  written_ = p;
  hasWritten_ = true;
}

void RectTransform::SetAnchoredPosition(Vec2 p) {
  Sync();
  anchoredPosition = p;
  Sync();
}

void RectTransform::GetWorldCorners(Vec2 out[4]) const {
  Affine2 m = UiCanvas::CanvasMatrix(Object());
  Rect r = rect();
  out[0] = m.Apply({r.x, r.y});
  out[1] = m.Apply({r.x, r.y + r.h});
  out[2] = m.Apply({r.x + r.w, r.y + r.h});
  out[3] = m.Apply({r.x + r.w, r.y});
}

Vec2 RectTransform::CanvasCenter() const {
  Rect r = rect();
  return UiCanvas::CanvasMatrix(Object()).Apply({r.x + r.w / 2, r.y + r.h / 2});
}
