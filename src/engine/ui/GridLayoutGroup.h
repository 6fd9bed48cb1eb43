#pragma once
#include "engine/core/Math.h"
#include "engine/ui/UiBehaviour.h"

// Places its active children in rows of `columns` cells, left to right from the top, the rows
// centred across the object's width and starting `top` below its top edge; each child takes cellSize.
class GridLayoutGroup : public UiBehaviour {
 public:
  Vec2 cellSize{100, 100};
  Vec2 spacing{0, 0};
  int columns = 4;
  float top = 0;

  void OnLayoutPass() override;
};
