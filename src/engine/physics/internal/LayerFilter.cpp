/*
 * Answers whether two fixtures may meet from one 32-bit mask per layer, with Set writing both
 * halves so that the order of the two never matters.
 */
#include "engine/physics/internal/LayerFilter.h"

#include "engine/physics/Collider2D.h"

namespace {
int LayerOf(const b2Fixture* f) {
  auto* c = reinterpret_cast<const Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
  // A fixture without a collider is treated as layer 0.
  return c ? c->filterLayer() : 0;
}
}  // namespace

LayerFilter::LayerFilter() {
  for (auto& m : masks_) m = ~0u;
}

void LayerFilter::Set(int a, int b, bool collide) {
  if (!Valid(a) || !Valid(b)) return;
  if (collide) {
    masks_[a] |= 1u << b;
    masks_[b] |= 1u << a;
  } else {
    masks_[a] &= ~(1u << b);
    masks_[b] &= ~(1u << a);
  }
}

bool LayerFilter::Get(int a, int b) const { return Valid(a) && Valid(b) && (masks_[a] >> b & 1u) != 0; }

bool LayerFilter::Allows(const b2Fixture* a, const b2Fixture* b) const { return Get(LayerOf(a), LayerOf(b)); }

bool LayerFilter::ShouldCollide(b2Fixture* a, b2Fixture* b) {
  // Box2D's own group and category test has to pass too.
  return b2ContactFilter::ShouldCollide(a, b) && Allows(a, b);
}
