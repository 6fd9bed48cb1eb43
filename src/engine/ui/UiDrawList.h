#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"

class ParticleSystem;
class RectTransform;
class SceneObject;
class UiGraphic;

// One UI element as the layout pass found it, in draw order: a graphic or a particle system.
struct UiDrawEntry {
  UiGraphic* graphic = nullptr;
  const ParticleSystem* particles = nullptr;
  Affine2 canvasMatrix;  // element space (y up, origin at its pivot) -> canvas space (y up)
  Rect rect;             // element rectangle in element space
  bool clipped = false;
  Rect clip;  // canvas space (y up), when clipped
};

// The draw list of one UI tree, kept from frame to frame. While the tree stays as it was (the scene's
// change count), only the objects whose pose or rectangle fields read differently, bit for bit, are
// walked again, with what lies below them; a moving shine leaves the rest of its screen alone.
class UiDrawList {
 public:
  // The elements of the tree under root (its canvas object), in draw order.
  const std::vector<UiDrawEntry>& Of(const SceneObject& root);

 private:
  // What the walk read from one object, and where it came in and what it left.
  struct Reading {
    const SceneObject* object;
    const RectTransform* rect;  // null: the object has none
    float values[13];           // its pose and rectangle fields when read
    Affine2 parentMatrix;       // the matrix it was placed under (unused for the root)
    Rect clip;                  // the clip it inherited
    bool clipped;
    bool root;   // the canvas object: its own matrix is its local one
    bool above;  // an object above the canvas, read for the rectangle sizes only
    uint32_t entryBegin, entryEnd, readingEnd;  // its own and its subtree's entries and readings
    void Read(float* out) const;
  };
  void Walk(const SceneObject& obj, const Affine2& parentMatrix, bool root, bool clipped, Rect clip,
            std::vector<UiDrawEntry>& out, std::vector<Reading>& readings);
  bool Update();  // false: the tree changed, or something above the canvas: walk it all anew
  std::vector<UiDrawEntry> entries_, redoEntries_;
  std::vector<Reading> readings_, redoReadings_;
  const SceneObject* root_ = nullptr;
  uint64_t seen_ = UINT64_MAX;
};
