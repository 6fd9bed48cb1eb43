#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/tween/Ease.h"

// Shows and hides every popup of the game screen; the prize popups' closes turn the player's choice
// into a video request and the next stage.
class Navigation : public Component {
 public:
  static inline Navigation* Instance = nullptr;

  // The popups, set by the scene.
  Ref<SceneObject> withDrawPopup;
  Ref<SceneObject> crazyCashPopup;
  Ref<SceneObject> bindPopup;
  Ref<SceneObject> paypalPrizePopup;
  Ref<SceneObject> cashPrizepopup;
  Ref<SceneObject> levelPopup;
  Ref<SceneObject> continuePopup;
  Ref<SceneObject> iPhoneRewardedPopup;
  Ref<SceneObject> iPhonePopup;
  Ref<SceneObject> knivesPopup;
  Ref<SceneObject> shopPopup;
  Ref<SceneObject> settingsPopup;
  Ref<SceneObject> ratePopup;
  Ease popupsOpenEase = Ease::OutBack;
  Ease popupsCloseEase = Ease::InQuad;
  float popupsAnimationDuration = 0.25f;

  // Looked up when the component first runs.
  Ref<SceneObject> cashprizeVideoBtn;
  Ref<SceneObject> ppVideoBtn;

  void Awake() override { Instance = this; }
  void Start() override;
  void OnDestroy() override {
    if (Instance == this) Instance = nullptr;
  }

  void OpenWithDraw();
  void HideWithDraw();
  void OpenCrazy();
  void HideCrazy();
  void OpenBind();
  void HideBind();

  void OpenPayalPrizePopup();
  void ClosePaypalPopup(bool NoThanks);
  void OpenCashPrizePopup();
  void CloseCashPrizePopup(bool NoThanks);
  void OpenLevelPrizePopup();
  void CloseLevelPrizePopup();
  void OpenContinuePopup();
  void CloseContinuePopup();
  void OpeniPhoneRewardedPopup();
  void CloseiPhoneRewardedPopup();
  void OpeniPhonePopup();
  void CloseiPhonePopup();
  void OpenKnivesPopup();
  void CloseKnivesPopup();
  void OpenChancesPopup();
  void CloseChancesPopup(bool NoThanks);
  void OpenShopPopup();
  void CloseShopPopup();
  void OpenSettingsPopup();
  void CloseSettingsPopup();
  void OpenRatePopup();
  void CloseRatePopup();
  void OpenUrl(const std::string& url);
  // Raises what a popup that has just opened holds up from below into its place, as a prize arrives after a stage.
  void SlideIn(const Ref<SceneObject>& popup);
 private:
  bool levelMovedOn_ = false;  // the card game's close has moved the game on since the popup opened
};
