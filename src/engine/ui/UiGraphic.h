#pragma once
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/ui/UiBehaviour.h"

class Renderer;
class RectTransform;

// A UI element that draws something and can be hit by the pointer.
class UiGraphic : public UiBehaviour {
 public:
  Color color = Color::White();
  bool raycastTarget = true;
  Color stateTint = Color::White();  // set by the control that uses this graphic (pressed, disabled)

  Color DrawColor() const { return color * stateTint; }
  RectTransform* rectTransform() const;

  // box: the element's box (0,0)-(size), y down from its top left -> reference canvas (y down).
  virtual void DrawGraphic(Renderer& r, const Affine2& box, Vec2 size) = 0;

  void Start() override;
};
