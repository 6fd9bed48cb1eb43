#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/TweenHandle.h"
#include "scene/art/TargetArt.h"

class CircleCollider2D;
class DemoKnife;
class ParticleSystem;
class SpriteRenderer;

// The turning target: a kinematic circle that keeps the knives stuck in it. After enough knives it
// breaks into its four pieces, drops the knives, and comes back in the next look.
class DemoTarget : public Component {
 public:
  enum class Spin { Calm, Brisk, Wild };

  std::vector<TargetArt> looks;  // wood first, then the boss targets
  Ref<SpriteRenderer> face;     // on a child, so hits jolt the picture and not the collider
  Ref<CircleCollider2D> circle;
  Ref<ParticleSystem> chips;     // flung from the point of each hit
  Ref<ParticleSystem> dust;      // the burst when it breaks
  float radius = 1.25f;          // metres
  int knivesToBreak = 6;
  float rebuildDelay = 0.8f;     // seconds from breaking to the next look
  std::function<void()> onRebuilt;

  void SetSpin(Spin spin);
  Spin spin() const { return spin_; }
  // Keeps a knife that bit in at point; answers true when it was the knife that broke the target.
  bool TakeKnife(DemoKnife& knife, Vec2 point);
  bool IsBroken() const { return broken_; }
  int Look() const { return look_; }
  bool IsBoss() const { return look_ > 0; }
  size_t StuckCount() const { return stuck_.size(); }

  void Start() override;

 private:
  void Break();
  void Rebuild();
  std::vector<Ref<DemoKnife>> stuck_;
  TweenHandle spinTween_;
  Spin spin_ = Spin::Calm;
  int look_ = 0;
  bool broken_ = false;
};
