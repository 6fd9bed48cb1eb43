#pragma once
#include "engine/core/Component.h"

// Tester's keys: Z PayPal, X Cash, C fragments, V one credited video. Also holds the test switch.
class DebugGame : public Component {
 public:
  static inline DebugGame* Instance = nullptr;
  int paypalAmount = 100;
  int cashAmount = 1000;
  int puzzleAmount = 10;
  bool KeepPressed = false;
  bool TESTING = false;
  bool keysActive = false;  // scene: in a player's run the keys stay silent unless TESTING is set

  void Awake() override { Instance = this; }
  void OnDestroy() override {
    if (Instance == this) Instance = nullptr;
  }
  void Update() override;
};
