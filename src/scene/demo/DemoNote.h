#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

class Collider2D;
class DemoController;
class ParticleSystem;
class SpriteRenderer;

// A banknote floating in the knife's path. A knife passing through it (a trigger) collects it with a
// burst; it comes back a moment later in the other look.
class DemoNote : public Component {
 public:
  Ref<DemoController> controller;
  Ref<SpriteRenderer> face;
  Ref<Collider2D> trigger;
  Ref<ParticleSystem> burst;
  std::vector<Sprite> looks;  // shown in turn
  float respawnDelay = 1.1f;  // seconds
  float bob = 0.08f;          // metres up and down while waiting

  bool IsShown() const { return shown_; }
  int Look() const { return look_; }

  void Start() override;
  void OnTriggerEnter2D(const Collision2D& c) override;

 private:
  void Respawn();
  bool shown_ = true;
  int look_ = 0;
};
