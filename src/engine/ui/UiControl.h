#pragma once
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiBehaviour.h"
#include "engine/ui/UiGraphic.h"

class RectTransform;

// A pointer event in canvas space (reference units, y up).
struct PointerEvent {
  Vec2 position;
  Vec2 pressPosition;
  Vec2 delta;  // since the previous event of this press
};

// Base of everything the pointer can operate: buttons, sliders, toggles, text fields, pagers.
// While pressed or not interactable, targetGraphic (default: the graphic on the same object) is
// tinted with pressedColor or disabledColor.
class UiControl : public UiBehaviour {
 public:
  bool interactable = true;
  Ref<UiGraphic> targetGraphic;
  Color normalColor = Color::White();
  Color pressedColor = Color::RGB8(200, 200, 200);
  Color disabledColor = Color::RGB8(200, 200, 200, 128);

  bool IsInteractable() const { return interactable && IsActiveAndEnabled(); }
  bool IsPressed() const { return pressed_; }
  RectTransform* rectTransform() const;

  virtual bool WantsDrag() const { return false; }
  virtual void OnPointerDown(const PointerEvent&) {}
  virtual void OnPointerUp(const PointerEvent&) {}
  virtual void OnPointerClick(const PointerEvent&) {}  // released over the element it was pressed on
  virtual void OnBeginDrag(const PointerEvent&) {}
  virtual void OnDrag(const PointerEvent&) {}
  virtual void OnEndDrag(const PointerEvent&) {}
  virtual void OnSelect() {}    // took the keyboard focus
  virtual void OnDeselect() {}  // lost it

  void OnLayoutPass() override;  // applies the tint
  void OnDisable() override;

  // Canvas point -> this element's own space (origin at its pivot, y up).
  Vec2 CanvasToLocal(Vec2 canvasPoint) const;

 private:
  friend class EventSystem;
  bool pressed_ = false;
};
