#pragma once
#include "engine/core/Component.h"

// Shows and hides the popups. For now only the continue popup exists; the prize popups are
// logged and play goes on without them (the cash features are off).
class Navigation : public Component {
 public:
  static inline Navigation* Instance = nullptr;

  Ref<SceneObject> continuePopup;  // scene

  void Awake() override { Instance = this; }
  void OnDestroy() override {
    if (Instance == this) Instance = nullptr;
  }

  void OpenPayalPrizePopup();
  void OpenLevelPrizePopup();
  void OpenCashPrizePopup();
  void OpenContinuePopup();
  void CloseContinuePopup();
  void OpenRatePopup();
};
