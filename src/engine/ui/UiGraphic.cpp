/*
 * Finds the graphic's rectangle on its own object and logs a warning at start when there is none.
 */
#include "engine/ui/UiGraphic.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

RectTransform* UiGraphic::rectTransform() const { return Object().GetComponent<RectTransform>(); }

void UiGraphic::Start() {
  if (!rectTransform()) Log::Warning("UI element without a RectTransform is not drawn: " + Object().Path());
}
