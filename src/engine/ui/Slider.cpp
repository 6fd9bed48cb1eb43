/*
 * Holds a number within a range and shows it through the anchors of the fill and the handle. Every
 * change of value ends in Set, which clamps, redraws and then notifies if asked to. Pointer input
 * takes the opposite way: the point is brought into the track's own space, made a fraction of its
 * length and passed on as a normalized value.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiCanvas.h"

// NaN would pass through a clamp, so it is replaced first. The bounds are sorted because min_ may
// exceed max_, for instance between two setter calls.
float Slider::Clamped(float v) const {
  if (std::isnan(v)) v = min_;
  float lo = std::min(min_, max_), hi = std::max(min_, max_);
  v = math::Clamp(v, lo, hi);
  return wholeNumbers ? std::round(v) : v;
}

void Slider::Set(float v, bool notify) {
  float nv = Clamped(v);
  bool changed = nv != value_;
  value_ = nv;
  // Runs before the listeners, so they find the visuals up to date, and also when the value is
  // unchanged, since a new bound alone shifts the fraction.
  UpdateVisuals();
  if (changed && notify) onValueChanged.Invoke(value_);
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

void Slider::SetMinValue(float v) {
  min_ = wholeNumbers ? std::round(v) : v;
  Set(value_, true);
}

void Slider::SetMaxValue(float v) {
  max_ = wholeNumbers ? std::round(v) : v;
  Set(value_, true);
}

float Slider::normalizedValue() const {
  // An empty range would divide by zero; it counts as the start of the track.
  if (std::fabs(max_ - min_) < 1e-9f) return 0;
  return math::Clamp01((value_ - min_) / (max_ - min_));
}

void Slider::UpdateVisuals() {
  float t = normalizedValue();
  bool horizontal = direction == Direction::LeftToRight || direction == Direction::RightToLeft;
  bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
  int axis = horizontal ? 0 : 1;
  auto set = [](Vec2& v, int a, float x) { (a == 0 ? v.x : v.y) = x; };
  // Only the anchors on the sliding axis change. At t = 0.3 the fill spans 0 to 0.3, or 0.7 to 1
  // when reversed, with the handle at 0.3 or 0.7.
  if (RectTransform* fill = fillRect.Get()) {
    Vec2 mn = fill->anchorMin, mx = fill->anchorMax;
    set(mn, axis, reversed ? 1 - t : 0);
    set(mx, axis, reversed ? 1 : t);
    fill->anchorMin = mn;
    fill->anchorMax = mx;
  }
  if (RectTransform* handle = handleRect.Get()) {
    Vec2 mn = handle->anchorMin, mx = handle->anchorMax;
    float at = reversed ? 1 - t : t;
    set(mn, axis, at);
    set(mx, axis, at);
    handle->anchorMin = mn;
    handle->anchorMax = mx;
  }
}

void Slider::OnLayoutPass() {
  UiControl::OnLayoutPass();
  UpdateVisuals();
}

void Slider::SetFromPointer(Vec2 canvasPoint) {
  // The track is the fill's parent (the handle's, or the slider itself without them).
  RectTransform* track = nullptr;
  if (fillRect) track = fillRect->ParentRect();
  if (!track && handleRect) track = handleRect->ParentRect();
  if (!track) track = rectTransform();
  if (!track) return;
  // The track's origin is its pivot, hence the subtraction of the rectangle's corner below: 200
  // wide with a centred pivot, r.x is -100 and a local x of 50 gives t = 0.75.
  Vec2 local = UiCanvas::CanvasMatrix(track->Object()).Inverse().Apply(canvasPoint);
  Rect r = track->rect();
  bool horizontal = direction == Direction::LeftToRight || direction == Direction::RightToLeft;
  float len = horizontal ? r.w : r.h;
  if (len <= 0) return;
  float t = math::Clamp01(horizontal ? (local.x - r.x) / r.w : (local.y - r.y) / r.h);
  if (direction == Direction::RightToLeft || direction == Direction::TopToBottom) t = 1 - t;
  SetNormalizedValue(t);
}

void Slider::OnPointerDown(const PointerEvent& e) { SetFromPointer(e.position); }
void Slider::OnDrag(const PointerEvent& e) { SetFromPointer(e.position); }
