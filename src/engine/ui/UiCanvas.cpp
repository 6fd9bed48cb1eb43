#include "engine/ui/UiCanvas.h"

#include <algorithm>

#include "engine/core/ComponentCast.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawLayer.h"
#include "engine/ui/UiGraphic.h"

namespace {

bool HasCanvasAbove(const SceneObject& obj) {
  for (SceneObject* p = obj.Parent(); p; p = p->Parent())
    if (auto* c = p->GetComponent<UiCanvas>(); c && c->enabled()) return true;
  return false;
}

// Sibling indices from the scene root: comparing two of these gives hierarchy (draw) order.
std::vector<int> HierarchyKey(const SceneObject& obj) {
  std::vector<int> key;
  for (const SceneObject* o = &obj; o && o->Parent(); o = o->Parent()) key.push_back(o->SiblingIndex());
  std::reverse(key.begin(), key.end());
  return key;
}

// The last answer of ActiveCanvases, and what it was worked out from.
struct CanvasOrder {
  const Scene* scene = nullptr;
  uint64_t seen = UINT64_MAX, enabledSeen = UINT64_MAX;
  std::vector<UiCanvas*> canvases;
  std::vector<int> orders;
};

}  // namespace

UiCanvas::UiCanvas() { UiDrawLayer::Register(); }

void UiCanvas::Awake() {
  RectTransform::Of(Object());
  Pin();
}

void UiCanvas::OnEnable() {
  enabled_.push_back(this);
  ++enabledChanges_;
}
void UiCanvas::OnDisable() {
  std::erase(enabled_, this);
  ++enabledChanges_;
}

void UiCanvas::Pin() {
  // The canvas always covers the whole reference canvas, its pivot at the centre.
  RectTransform* rt = Object().GetComponent<RectTransform>();
  if (!rt) return;
  rt->anchorMin = rt->anchorMax = {0, 0};
  rt->pivot = {0.5f, 0.5f};
  rt->sizeDelta = {REFERENCE_WIDTH, REFERENCE_HEIGHT};
  rt->Sync();  // first, so a move of the canvas transform is dropped rather than kept
  rt->anchoredPosition = {REFERENCE_WIDTH / 2, REFERENCE_HEIGHT / 2};
  rt->Sync();
}

void UiCanvas::UpdateLayout() {
  Pin();
  layoutPlan_.Run(Object());
}

void UiCanvas::CollectGraphics(std::vector<UiDrawEntry>& out) const {
  const std::vector<UiDrawEntry>& entries = Entries();
  out.insert(out.end(), entries.begin(), entries.end());
}

namespace {
const Affine2 FLIP{1, 0, 0, -1, 0, REFERENCE_HEIGHT};  // canvas y up -> renderer y down

// A graphic whose element space (y up, origin at its pivot) maps to the canvas through canvasMatrix, drawn
// into the renderer's space (y down) over its rectangle.
void DrawAt(Renderer& r, UiGraphic& g, const Affine2& canvasMatrix, const Rect& rect, const char* what) {
  const Affine2 box{1, 0, 0, -1, rect.x, rect.y + rect.h};
  Log::Guard(what, [&] { g.DrawGraphic(r, FLIP * canvasMatrix * box, {rect.w, rect.h}); });
}
}  // namespace

void UiCanvas::Draw(Renderer& r) const {
  const std::vector<UiDrawEntry>& entries = Entries();
  bool clipOn = false;
  Rect current{};
  for (size_t i = 0; i < entries.size(); ++i) {
    const UiDrawEntry e = entries[i];  // a copy: a draw that reshapes the tree makes the next walk anew
    if (e.clipped != clipOn || (e.clipped && !(e.clip.x == current.x && e.clip.y == current.y &&
                                               e.clip.w == current.w && e.clip.h == current.h))) {
      clipOn = e.clipped;
      current = e.clip;
      Rect down{e.clip.x, REFERENCE_HEIGHT - (e.clip.y + e.clip.h), e.clip.w, e.clip.h};
      r.SetClip(clipOn ? &down : nullptr);
    }
    if (e.particles) {
      Log::Guard("UI particles", [&] { e.particles->Draw(r, FLIP); });
      continue;
    }
    DrawAt(r, *e.graphic, e.canvasMatrix, e.rect, "UI draw");
  }
  if (clipOn) r.SetClip(nullptr);
}

void UiCanvas::Warm(Renderer& r, const SceneObject& root) {
  if (!r.BeginWarm()) return;
  auto visit = [&](auto& self, const SceneObject& obj, const Affine2& parent, bool top) -> void {
    const Affine2 m = top ? CanvasMatrix(obj) : parent * obj.transform.LocalMatrix();
    if (const RectTransform* rt = obj.GetComponent<RectTransform>()) {
      const Rect rect = rt->rect();
      for (auto& c : obj.Components())
        if (auto* g = c->enabled() && !c->IsDestroyed() ? ComponentCast<UiGraphic>(c.get()) : nullptr)
          DrawAt(r, *g, m, rect, "UI warm");
    }
    for (auto& ch : obj.Children())
      if (ch->activeSelf() && !ch->IsDestroyQueued()) self(self, *ch, m, false);
  };
  visit(visit, root, {}, true);
  r.EndWarm();
}

Affine2 UiCanvas::CanvasMatrix(const SceneObject& obj) {
  Affine2 m = obj.transform.LocalMatrix();
  if (obj.GetComponent<UiCanvas>()) return m;
  for (SceneObject* p = obj.Parent(); p && p->Parent(); p = p->Parent()) {
    m = p->transform.LocalMatrix() * m;
    if (p->GetComponent<UiCanvas>()) break;
  }
  return m;
}

std::vector<UiCanvas*> UiCanvas::ActiveCanvases(const Scene& scene) {
  // Asked for three times a frame; the answer holds while the tree, the enabled canvases and their orders do.
  static CanvasOrder kept;
  if (kept.scene == &scene && kept.seen == scene.Changes() && kept.enabledSeen == enabledChanges_) {
    bool same = true;
    for (size_t i = 0; i < kept.canvases.size() && same; ++i) same = kept.canvases[i]->sortOrder == kept.orders[i];
    if (same) return kept.canvases;
  }
  std::vector<std::pair<UiCanvas*, std::vector<int>>> list;
  for (UiCanvas* c : enabled_)
    if (c->Object().scene == &scene && c->IsActiveAndEnabled() && !HasCanvasAbove(c->Object()))
      list.push_back({c, HierarchyKey(c->Object())});
  std::stable_sort(list.begin(), list.end(), [](auto& a, auto& b) {
    if (a.first->sortOrder != b.first->sortOrder) return a.first->sortOrder < b.first->sortOrder;
    return a.second < b.second;
  });
  std::vector<UiCanvas*> out;
  for (auto& e : list) out.push_back(e.first);
  kept.scene = &scene;
  kept.seen = scene.Changes();
  kept.enabledSeen = enabledChanges_;
  kept.canvases = out;
  kept.orders.clear();
  for (UiCanvas* c : out) kept.orders.push_back(c->sortOrder);
  return out;
}

void UiCanvas::UpdateAllLayouts(const Scene& scene) {
  for (UiCanvas* c : ActiveCanvases(scene)) c->UpdateLayout();
}

Vec2 UiCanvas::ScreenToCanvas(Vec2 s) { return {s.x, REFERENCE_HEIGHT - s.y}; }
Vec2 UiCanvas::CanvasToScreen(Vec2 c) { return {c.x, REFERENCE_HEIGHT - c.y}; }
