#include "game/ui/Navigation.h"

#include "engine/core/Log.h"
#include "game/core/GameHandler.h"

// Until the prize popups are built, opening one declines its offer at once, so a finished stage
// moves on instead of waiting for a popup the player cannot see.
void Navigation::OpenPayalPrizePopup() {
  Log::Info("PayPal prize popup (not built yet): offer declined");
  ClosePaypalPopup(true);
}

void Navigation::OpenLevelPrizePopup() {
  Log::Info("Level prize popup (not built yet): offer declined");
  CloseLevelPrizePopup();
}

void Navigation::OpenCashPrizePopup() { Log::Info("Cash prize popup (not built yet)"); }
void Navigation::OpenRatePopup() { Log::Info("Rate popup"); }

void Navigation::ClosePaypalPopup(bool NoThanks) {
  GameHandler* gh = GameHandler::Instance;
  if (!gh) return;
  if (NoThanks) {
    gh->GainStage(true);
  } else {
    gh->PlayVideoAd(gh->blockGainStage ? 2 : 1);
    if (!gh->blockGainStage) gh->GainStage(false);
  }
  gh->blockGainStage = false;
}

void Navigation::CloseLevelPrizePopup() {
  if (GameHandler* gh = GameHandler::Instance) gh->GainStage(true);
}

void Navigation::OpenContinuePopup() {
  if (continuePopup) continuePopup->SetActive(true);
}

void Navigation::CloseContinuePopup() {
  if (continuePopup) continuePopup->SetActive(false);
}
