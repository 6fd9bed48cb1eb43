#include "engine/ui/UiControl.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiCanvas.h"

void UiControl::OnDisable() { pressed_ = false; }

RectTransform* UiControl::rectTransform() const { return Object().GetComponent<RectTransform>(); }

void UiControl::OnLayoutPass() {
  // Without an explicit target the graphic on the same object is tinted (found late: it may be added after).
  UiGraphic* g = targetGraphic ? targetGraphic.Get() : Object().GetComponent<UiGraphic>();
  if (g) g->stateTint = !interactable ? disabledColor : pressed_ ? pressedColor : normalColor;
}

Vec2 UiControl::CanvasToLocal(Vec2 p) const { return UiCanvas::CanvasMatrix(Object()).Inverse().Apply(p); }
