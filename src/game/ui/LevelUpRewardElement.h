#pragma once
#include "engine/core/Component.h"

// A marker for the reward elements of the level prize popup.
class LevelUpRewardElement : public Component {
 public:
  void Start() override {}
  void Update() override {}
};
