#pragma once
#include <cstdint>
#include <vector>

class RectTransform;
class SceneObject;
class UiBehaviour;

// The fit and layout passes of one UI tree, run from a plan of its active objects, their rectangles
// and layout components, kept while the scene's change count holds: a pass then finds nothing by
// type. When a layout component changes the tree, the rest of that pass walks the live tree, as a
// pass without a plan would from that point.
class UiLayoutPlan {
 public:
  // Bottom-up fit pass, then top-down layout pass, over the tree under root.
  void Run(SceneObject& root);

 private:
  struct Node {
    SceneObject* object;
    RectTransform* rect;         // null: none
    uint32_t childIndex;         // its place among its parent's children
    uint32_t behaviourBegin, behaviourEnd;  // in behaviours_
    uint32_t childBegin, childEnd;          // in children_: its active children's nodes
  };
  struct Behaviour {
    UiBehaviour* behaviour;
    uint32_t componentIndex;  // its place among its object's components
  };
  void Build(SceneObject& root);
  uint32_t Add(SceneObject& obj, uint32_t childIndex);
  bool Fit(uint32_t node);     // true: the tree changed on the way, and the rest was walked live
  bool Layout(uint32_t node);  // the same
  std::vector<Node> nodes_;
  std::vector<Behaviour> behaviours_;
  std::vector<uint32_t> children_;
  SceneObject* root_ = nullptr;
  uint64_t seen_ = UINT64_MAX;
};
