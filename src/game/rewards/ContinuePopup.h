#pragma once
#include "engine/core/Component.h"

class Text;

// The ten-second countdown of the continue popup; at zero the game goes back to level 1.
class ContinuePopup : public Component {
 public:
  static constexpr int START_COUNT = 10;
  static constexpr float PUNCH = 0.31f, PUNCH_SECONDS = 0.5f;

  Ref<Text> countDownTxt;  // scene
  int countDown = START_COUNT;
  float nextUpdate = 1;  // game time of the next tick; carried over from the last time shown

  void OnEnable() override { countDown = START_COUNT; }
  void Update() override;
};
