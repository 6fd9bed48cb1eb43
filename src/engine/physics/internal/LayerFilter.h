#pragma once
#include <box2d/box2d.h>

#include <cstdint>

// Which object layers meet: a symmetric 32x32 matrix, read whenever Box2D pairs two fixtures.
class LayerFilter : public b2ContactFilter {
 public:
  static constexpr int LAYER_COUNT = 32;

  LayerFilter();
  static bool Valid(int layer) { return layer >= 0 && layer < LAYER_COUNT; }
  void Set(int a, int b, bool collide);  // layers must be Valid
  bool Get(int a, int b) const;
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
  // Layer test alone, for queries and the swept trigger test.
  bool Allows(const b2Fixture* a, const b2Fixture* b) const;
  // The layer bit set that layer meets.
  uint32_t Mask(int layer) const { return Valid(layer) ? masks_[layer] : 0u; }

 private:
  uint32_t masks_[LAYER_COUNT];
};
