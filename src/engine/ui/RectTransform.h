#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

// Places a UI object inside its parent's rectangle. Canvas space is reference units with the origin
// at the bottom left and y up (the Input pointer is y down; EventSystem converts). Anchors and
// pivot are fractions, (0,0) = bottom left. The object's Transform carries the pivot position
// (relative to the parent's pivot) plus rotation and scale, so tweens of the transform move,
// turn and scale the element; a move of the transform is folded back into anchoredPosition.
// Every UI object needs one; add it before the graphic or control (RectTransform::Of does that).
class RectTransform : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{};
  Vec2 sizeDelta{100, 100};

  // The rectangle in the object's own space (origin at the pivot), from the current fields.
  Rect rect() const;
  Vec2 Size() const;
  // Sets the size along the anchors (sizeDelta minus the anchored span of the parent).
  void SetSizeWithCurrentAnchors(Vec2 size);
  void SetHeight(float h) { SetSizeWithCurrentAnchors({Size().x, h}); }
  void SetWidth(float w) { SetSizeWithCurrentAnchors({w, Size().y}); }
  // Anchors both corners to the parent's corners with no margin.
  void StretchToParent();

  // Brings the transform and the fields in line (called by the layout pass before raycasts and drawing).
  void Sync();
  void SetAnchoredPosition(Vec2 p);  // applies at once, without waiting for the layout pass

  // Corner points in canvas space (bottom left, top left, top right, bottom right), after the pass.
  void GetWorldCorners(Vec2 out[4]) const;
  Vec2 CanvasCenter() const;

  RectTransform* ParentRect() const;
  static RectTransform* Of(SceneObject& obj);  // its RectTransform, added when missing

  void Awake() override;

 private:
  Vec2 ParentSize() const;
  Vec2 AnchorReference() const;  // where the pivot sits with a zero anchoredPosition
  Vec2 written_{};
  bool hasWritten_ = false;
  // The parent's RectTransform as found when the scene's change count was parentSeen_.
  mutable RectTransform* parentRect_ = nullptr;
  mutable uint64_t parentSeen_ = UINT64_MAX;
};
