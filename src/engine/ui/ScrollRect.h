#pragma once
#include "engine/core/Ref.h"
#include "engine/ui/UiControl.h"

class RectTransform;

// A vertical scroll view. content (a direct child) hangs from this object's top edge and is dragged
// up and down while it is taller than this object, never past either end. Put a UiClip and a
// raycast-target image on this object; controls inside that take no drag let it through. With a
// keyStep, the Up and Down keys scroll by that much while the view is shown.
class ScrollRect : public UiControl {
 public:
  Ref<RectTransform> content;
  float keyStep = 0;  // canvas units per press of Up or Down; 0: keys do nothing

  float Offset() const { return offset_; }  // how far the content's top is above this object's top
  float MaxOffset() const;                  // the content's overhang, 0 when it fits
  void SetOffset(float offset);             // kept within 0..MaxOffset

  bool WantsDrag() const override { return true; }
  void OnDrag(const PointerEvent& e) override { SetOffset(offset_ + e.delta.y); }
  void OnLayoutPass() override;
  void Update() override;

 private:
  void Place();
  float offset_ = 0;
};
