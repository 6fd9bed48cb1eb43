#pragma once
#include <vector>

#include "engine/ui/TextAlignment.h"
#include "engine/ui/UiBehaviour.h"

class SceneObject;

// Stacks its active children from the top with spacing and padding. Lays out again when asked
// (SetLayoutDirty / Rebuild) and, on its own, when the set of children or one's height changes.
// Children are anchored to the top left; their heights are their own unless controlChildHeight
// (then a child with a Text takes the text's preferred height).
class VerticalLayoutGroup : public UiBehaviour {
 public:
  struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
  };
  Padding padding;
  float spacing = 0;
  TextAlignment childAlignment = TextAlignment::UpperLeft;
  bool controlChildWidth = true;  // children take the inner width
  bool controlChildHeight = false;
  bool fitHeightToContent = false;  // the group's own height follows its content

  void SetLayoutDirty() { dirty_ = true; }
  void Rebuild();               // lays out now
  float ContentHeight() const;  // padding, children and spacing, from the last layout

  void OnFitPass() override;
  void OnLayoutPass() override;
  void OnEnable() override { dirty_ = true; }

 private:
  struct Item {
    SceneObject* child;
    float height;
  };
  std::vector<Item> Measure() const;
  std::vector<Item> last_;
  bool dirty_ = true;
  float contentHeight_ = 0;
};
