#pragma once
#include "engine/core/Component.h"

// Language switch. Until translations exist the game shows English amounts unmultiplied.
class Translations : public Component {
 public:
  static inline Translations* Instance = nullptr;
  int currentMultiplier = 1;

  void Awake() override { Instance = this; }
  void OnDestroy() override {
    if (Instance == this) Instance = nullptr;
  }
  static int Multiplier() { return Instance ? Instance->currentMultiplier : 1; }
};
