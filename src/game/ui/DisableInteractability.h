#pragma once
#include "engine/core/Component.h"

// A marker for buttons of the scene; it leaves its button as it is.
class DisableInteractability : public Component {
 public:
  static constexpr float SETTRUE_DELAY = 0.1f;

  void OnEnable() override { Invoke(&DisableInteractability::Settrue, SETTRUE_DELAY); }
  void Settrue() {}
};
