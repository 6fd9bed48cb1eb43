#pragma once
#include "engine/core/Ref.h"
#include "engine/ui/UiControl.h"
#include "engine/ui/UiEvent.h"

class RectTransform;

// A value between minValue and maxValue, shown by stretching fillRect and moving handleRect
// across the fill's parent. Dragging sets the value when interactable.
class Slider : public UiControl {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  Direction direction = Direction::LeftToRight;
  bool wholeNumbers = false;
  UiEvent<float> onValueChanged;

  float value() const { return value_; }
  void SetValue(float v);  // clamped (and rounded with wholeNumbers); notifies when it changed
  void SetValueWithoutNotify(float v);
  float minValue() const { return min_; }
  float maxValue() const { return max_; }
  void SetMinValue(float v);  // re-clamps the value
  void SetMaxValue(float v);
  float normalizedValue() const;
  void SetNormalizedValue(float t) { SetValue(min_ + (max_ - min_) * t); }

  bool WantsDrag() const override { return true; }
  void OnPointerDown(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;
  void OnLayoutPass() override;
  void UpdateVisuals();

 private:
  float Clamped(float v) const;
  void Set(float v, bool notify);
  void SetFromPointer(Vec2 canvasPoint);
  float min_ = 0, max_ = 1, value_ = 0;
};
