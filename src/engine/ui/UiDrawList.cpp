/*
 * Flattens one UI tree into a list of graphics and particle systems in draw order, then patches
 * that list in place while only poses and rectangles move. Walk adds a Reading for each object it
 * visits next to the entries; Update compares those readings with the live fields and walks again
 * just the subtrees that differ. Of is the way in, and it rebuilds everything when the root is
 * another one or Update returns false. The ranges kept in each Reading are what let a subtree be
 * overwritten without moving its neighbours.
 */
#include "engine/ui/UiDrawList.h"

#include <algorithm>
#include <cstring>

#include "engine/core/ComponentCast.h"
#include "engine/core/Scene.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiClip.h"
#include "engine/ui/UiGraphic.h"

namespace {

// Takes all four corners because the matrix may rotate: a 2 by 2 square turned 45 degrees gets a
// box about 2.83 wide, and clips by that box.
Rect Bounds(const Affine2& m, const Rect& r) {
  Vec2 p[4] = {m.Apply({r.x, r.y}), m.Apply({r.x + r.w, r.y}), m.Apply({r.x, r.y + r.h}),
               m.Apply({r.x + r.w, r.y + r.h})};
  float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
  for (auto& q : p) {
    x0 = std::min(x0, q.x), x1 = std::max(x1, q.x), y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

Rect Intersect(const Rect& a, const Rect& b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  // Without overlap the size is zero, not negative: x ranges 0 to 10 and 20 to 30 give x0 = 20, x1
  // = 10 and width 0.
  return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

}  // namespace

void UiDrawList::Reading::Read(float* v) const {
  const Transform& t = object->transform;
  // What the walk places by: z only sorts, and anchoredPosition is already folded into the position.
  float pose[5] = {t.localPosition.x, t.localPosition.y, t.localRotation, t.localScale.x, t.localScale.y};
  std::memcpy(v, pose, sizeof pose);
  if (rect) {
    float r[8] = {rect->anchorMin.x, rect->anchorMin.y, rect->anchorMax.x, rect->anchorMax.y,
                  rect->pivot.x,     rect->pivot.y,     rect->sizeDelta.x, rect->sizeDelta.y};
    std::memcpy(v + 5, r, sizeof r);
  } else {
    // The slots must hold fixed bytes, since Update compares all 13 floats with memcmp whether or
    // not there is a rectangle.
    std::memset(v + 5, 0, 8 * sizeof(float));
  }
}

void UiDrawList::Walk(const SceneObject& obj, const Affine2& parentMatrix, bool root, bool clipped, Rect clip,
                      std::vector<UiDrawEntry>& out, std::vector<Reading>& readings) {
  RectTransform* rt = obj.GetComponent<RectTransform>();
  const size_t at = readings.size();
  Reading reading{&obj, rt, {}, parentMatrix, clip, clipped, root, false, uint32_t(out.size()), 0, 0};
  reading.Read(reading.values);
  readings.push_back(reading);
  const Affine2 m = root ? obj.transform.LocalMatrix() : parentMatrix * obj.transform.LocalMatrix();
  Rect r = rt ? rt->rect() : Rect{};
  const UiClip* cl = obj.GetComponent<UiClip>();
  const bool clips = cl && cl->enabled();
  Rect inner = clip;
  if (clips) {
    Rect b = Bounds(m, r);
    inner = clipped ? Intersect(clip, b) : b;
  }
  // With clipsSelf the narrowed clip must be in force before the object's own components are
  // listed; otherwise it starts after them, for the children.
  if (clips && cl->clipsSelf) {
    clip = inner;
    clipped = true;
  }
  for (auto& c : obj.Components()) {
    if (!c->enabled() || c->IsDestroyed()) continue;
    if (auto* ps = ComponentCast<ParticleSystem>(c.get())) {
      out.push_back({nullptr, ps, m, r, clipped, clip});
      continue;
    }
    auto* g = ComponentCast<UiGraphic>(c.get());
    if (!g || !rt) continue;  // a graphic without a rectangle is reported by its Start
    out.push_back({g, nullptr, m, r, clipped, clip});
  }
  if (clips) {
    clip = inner;
    clipped = true;
  }
  for (auto& ch : obj.Children())
    if (ch->activeSelf() && !ch->IsDestroyQueued()) Walk(*ch, m, false, clipped, clip, out, readings);
  // Reached by index, as pushes during the recursion may have reallocated the vector. Both ends
  // are taken after the children, so the ranges span the whole subtree.
  readings[at].entryEnd = uint32_t(out.size());
  readings[at].readingEnd = uint32_t(readings.size());
}

bool UiDrawList::Update() {
  if (seen_ != root_->scene->Changes()) return false;
  float now[13];
  for (size_t i = 0; i < readings_.size();) {
    const Reading& r = readings_[i];
    r.Read(now);
    if (std::memcmp(now, r.values, sizeof now) == 0) {
      ++i;
      continue;
    }
    // A changed ancestor can resize rectangles throughout the tree, so no single subtree can be
    // redone.
    if (r.above) return false;
    // Parents come first, so what this one was placed under and clipped by still holds: redo its subtree.
    redoEntries_.clear();
    redoReadings_.clear();
    Walk(*r.object, r.parentMatrix, r.root, r.clipped, r.clip, redoEntries_, redoReadings_);
    // Copied out first, because r refers to a slot that the loop below overwrites.
    const uint32_t entryBegin = r.entryBegin, entryEnd = r.entryEnd, readingEnd = r.readingEnd;
    // The new subtree must fit its old ranges exactly. Returning false midway is harmless to the
    // list, as Of clears it and walks anew.
    if (redoEntries_.size() != entryEnd - entryBegin || redoReadings_.size() != readingEnd - i) return false;
    std::copy(redoEntries_.begin(), redoEntries_.end(), entries_.begin() + entryBegin);
    for (size_t k = 0; k < redoReadings_.size(); ++k) {
      Reading moved = redoReadings_[k];
      // The redo walk numbered from zero. For a subtree at reading 4, a readingEnd of 3 becomes 7.
      moved.entryBegin += entryBegin;
      moved.entryEnd += entryBegin;
      moved.readingEnd += uint32_t(i);
      readings_[i + k] = moved;
    }
    i = readingEnd;
  }
  return true;
}

const std::vector<UiDrawEntry>& UiDrawList::Of(const SceneObject& root) {
  // The address test goes first: Update follows root_, which is null before the first call.
  if (root_ == &root && Update()) return entries_;
  root_ = &root;
  entries_.clear();
  readings_.clear();
  // A rectangle's size follows its parents' all the way up, above the canvas too.
  for (const SceneObject* p = root.Parent(); p; p = p->Parent())
    if (const RectTransform* rt = p->GetComponent<RectTransform>()) {
      Reading above{p, rt, {}, {}, {}, false, false, true, 0, 0, 0};
      above.Read(above.values);
      readings_.push_back(above);
    }
  Walk(root, {}, true, false, {}, entries_, readings_);
  seen_ = root.scene->Changes();
  return entries_;
}
