#pragma once
#include "engine/core/Component.h"

// Shows and hides the popups. For now only the continue popup exists; a prize popup that is not
// built yet declines its offer, so play goes on.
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
  void ClosePaypalPopup(bool NoThanks);
  void CloseLevelPrizePopup();
  void OpenContinuePopup();
  void CloseContinuePopup();
  void OpenRatePopup();
};
