/*
 * Keeps one scroll offset between 0 and the content's overhang and turns it into the content's
 * position. Drags and keys go through SetOffset, while the layout pass clamps again because sizes
 * may have changed.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>

#include "engine/core/Input.h"
#include "engine/ui/RectTransform.h"

float ScrollRect::MaxOffset() const {
  RectTransform* self = rectTransform();
  if (!content || !self) return 0;
  return std::max(0.f, content->Size().y - self->Size().y);
}

void ScrollRect::SetOffset(float offset) {
  offset_ = std::clamp(offset, 0.f, MaxOffset());
  Place();
}

void ScrollRect::OnLayoutPass() {
  UiControl::OnLayoutPass();
  // The content may have shrunk since the last drag: an end never shows a gap.
  offset_ = std::clamp(offset_, 0.f, MaxOffset());
  Place();
}

void ScrollRect::Update() {
  if (keyStep <= 0) return;
  if (Input::GetKeyDown(KeyCode::Down)) SetOffset(offset_ + keyStep);
  if (Input::GetKeyDown(KeyCode::Up)) SetOffset(offset_ - keyStep);
}

void ScrollRect::Place() {
  if (!content) return;
  // Read before the anchors move, because Size() depends on them: stretched over a 400 high parent
  // with sizeDelta 100, the content is 500 high, and collapsed anchors alone would make it 100.
  const float width = content->Size().x, height = content->Size().y;
  content->anchorMin = {content->anchorMin.x, 1};
  content->anchorMax = {content->anchorMax.x, 1};
  content->pivot = {content->pivot.x, 1};
  content->SetSizeWithCurrentAnchors({width, height});
  content->SetAnchoredPosition({content->anchoredPosition.x, offset_});
}
