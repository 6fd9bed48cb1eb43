#include "engine/ui/VerticalLayoutGroup.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {
float ChildHeight(SceneObject& child, RectTransform& rt, bool controlHeight) {
  if (controlHeight)
    if (auto* t = child.GetComponent<Text>()) return t->PreferredHeight();
  return rt.Size().y;
}
}  // namespace

std::vector<VerticalLayoutGroup::Item> VerticalLayoutGroup::Measure() const {
  std::vector<Item> items;
  for (auto& ch : Object().Children()) {
    if (!ch->activeSelf() || ch->IsDestroyQueued()) continue;
    RectTransform* rt = ch->GetComponent<RectTransform>();
    if (!rt) continue;
    items.push_back({ch.get(), ChildHeight(*ch, *rt, controlChildHeight)});
  }
  return items;
}

float VerticalLayoutGroup::ContentHeight() const { return contentHeight_; }

void VerticalLayoutGroup::OnFitPass() {
  if (!fitHeightToContent) return;
  std::vector<Item> items = Measure();
  float h = padding.top + padding.bottom;
  for (size_t i = 0; i < items.size(); ++i) h += items[i].height + (i > 0 ? spacing : 0);
  if (RectTransform* rt = Object().GetComponent<RectTransform>(); rt && rt->Size().y != h) rt->SetHeight(h);
}

void VerticalLayoutGroup::OnLayoutPass() {
  std::vector<Item> items = Measure();
  bool same = items.size() == last_.size();
  for (size_t i = 0; same && i < items.size(); ++i)
    same = items[i].child == last_[i].child && items[i].height == last_[i].height;
  if (dirty_ || !same) Rebuild();
}

void VerticalLayoutGroup::Rebuild() {
  dirty_ = false;
  RectTransform* self = Object().GetComponent<RectTransform>();
  if (!self) return;
  std::vector<Item> items = Measure();
  Vec2 size = self->Size();
  float innerW = std::max(0.f, size.x - padding.left - padding.right);
  float total = 0;
  for (size_t i = 0; i < items.size(); ++i) total += items[i].height + (i > 0 ? spacing : 0);
  contentHeight_ = total + padding.top + padding.bottom;
  float innerH = size.y - padding.top - padding.bottom;
  float y = padding.top + std::max(0.f, innerH - total) * AlignmentY(childAlignment);
  for (auto& it : items) {
    RectTransform* rt = it.child->GetComponent<RectTransform>();
    float w = controlChildWidth ? innerW : rt->Size().x;
    float x = padding.left + (innerW - w) * AlignmentX(childAlignment);
    rt->anchorMin = rt->anchorMax = {0, 1};
    rt->sizeDelta = {w, it.height};
    rt->anchoredPosition = {x + rt->pivot.x * w, -(y + (1 - rt->pivot.y) * it.height)};
    y += it.height + spacing;
  }
  last_ = Measure();
}
