/*
 * Places the child rectangles on a grid during the layout pass, overwriting their anchors, size
 * and position. Children that are inactive, queued for destruction or without a RectTransform take
 * no cell, so they leave no gap.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

void GridLayoutGroup::OnLayoutPass() {
  RectTransform* self = Object().GetComponent<RectTransform>();
  if (!self) return;
  const int cols = std::max(1, columns);
  const float rowWidth = float(cols) * cellSize.x + float(cols - 1) * spacing.x;
  // Width 500 with 4 columns of 100 and spacing 10 gives a row of 430 and a left of 35. A row that
  // is too wide makes this negative and sticks out equally on both sides.
  const float left = (self->Size().x - rowWidth) / 2;
  int i = 0;
  for (auto& ch : Object().Children()) {
    if (!ch->activeSelf() || ch->IsDestroyQueued()) continue;
    RectTransform* rt = ch->GetComponent<RectTransform>();
    if (!rt) continue;
    const int col = i % cols, row = i / cols;
    rt->anchorMin = rt->anchorMax = {0, 1};
    rt->sizeDelta = cellSize;
    // Anchored to the top left with y pointing up, so lower rows are more negative. The pivot
    // terms move from the cell's corner to the child's pivot.
    rt->anchoredPosition = {left + float(col) * (cellSize.x + spacing.x) + rt->pivot.x * cellSize.x,
                            -(top + float(row) * (cellSize.y + spacing.y) + (1 - rt->pivot.y) * cellSize.y)};
    ++i;
  }
}
