#pragma once
#include "engine/core/Component.h"

// Records every frame whether the pointer is over the user interface.
class MyUIHoverListener : public Component {
 public:
  static inline MyUIHoverListener* Instance = nullptr;
  bool isUIOverride = false;

  void Awake() override { Instance = this; }
  void OnDestroy() override {
    if (Instance == this) Instance = nullptr;
  }
  void Update() override;
};
