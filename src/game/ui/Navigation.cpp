#include "game/ui/Navigation.h"

#include "engine/core/Log.h"

void Navigation::OpenPayalPrizePopup() { Log::Info("PayPal prize popup"); }
void Navigation::OpenLevelPrizePopup() { Log::Info("Level prize popup"); }
void Navigation::OpenCashPrizePopup() { Log::Info("Cash prize popup"); }
void Navigation::OpenRatePopup() { Log::Info("Rate popup"); }

void Navigation::OpenContinuePopup() {
  if (continuePopup) continuePopup->SetActive(true);
}

void Navigation::CloseContinuePopup() {
  if (continuePopup) continuePopup->SetActive(false);
}
