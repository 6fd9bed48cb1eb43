#pragma once
#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

class DemoController;

// One thrown knife: waits in hand, flies straight up as a fast dynamic body, sticks in the target
// (kinematic, turning with it) or glances off another knife and drops away.
class DemoKnife : public Component {
 public:
  enum class State { Ready, Flying, Stuck, Falling };
  static constexpr float HALF_LENGTH = 0.72f;  // metres from the pivot to the tip
  static constexpr float FALL_LIFETIME = 1.4f;  // seconds before a dropped knife is gone

  Ref<DemoController> controller;

  // The knife template: a sprite, a fast continuous body without gravity and a thin box collider.
  static Prefab MakePrefab(Vec2 position, const Sprite& skin);

  State state() const { return state_; }
  void SetSkin(const Sprite& skin);
  void Launch(float speed);
  // Bites into a target of this radius centred at centre, from below, and becomes its child.
  void StickInto(SceneObject& target, Vec2 centre, float radius);
  // Leaves the target or the flight: no more contacts, gravity pulls it down and it fades out.
  void Fall(Vec2 velocity, float spinDegreesPerSecond);

  void OnCollisionEnter2D(const Collision2D& c) override;
  void Update() override;

 private:
  State state_ = State::Ready;
};
