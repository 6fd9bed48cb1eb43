#pragma once
#include "engine/core/Component.h"

// Advertising wrapper. Until the SDK bridge exists it reports itself initialised and pays every
// requested video at once.
class Vantor : public Component {
 public:
  static inline Vantor* Instance = nullptr;
  bool isInitialized = true;

  void Awake() override { Instance = this; }
  void OnDestroy() override {
    if (Instance == this) Instance = nullptr;
  }
};
