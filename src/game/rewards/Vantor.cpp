/*
 * Starts the ad SDK, listens to it and pays the prizes that the game requests. ShowRewardedAd
 * either calls Reward directly or shows a video, in which case the video listener's onReward calls
 * Reward later. Reward takes the prize from GameHandler at the moment of payment, so the id and
 * amount must still be those of the request when the video ends. The SDK callbacks reach the
 * component through Instance and do nothing to it when there is none.
 */
#include "game/rewards/Vantor.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/core/DebugGame.h"
#include "game/core/GameHandler.h"
#include "game/core/PrefKeys.h"
#include "game/data/GoogleSheetsDataLoad.h"
#include "game/rewards/LevelCompletePopup.h"
#include "game/sdk/VantorSDK.h"
#include "game/sdk/VantorSDKUtils.h"
#include "game/ui/Shop.h"

namespace {
bool Testing() { return DebugGame::Instance && DebugGame::Instance->TESTING; }

void NotImplemented(const char* what) {
  Log::Error(std::string("Vantor: the SDK notification ") + what + " is not implemented");
}
}  // namespace

void Vantor::Awake() {
  // The first instance stays; a later one removes itself without touching the slot.
  if (Instance && Instance != this) {
    Destroy(this);
    return;
  }
  Instance = this;  // the scene holds it for the whole run
}

void Vantor::Start() {
  // A rejected duplicate must not initialise the SDK again or replace the listeners.
  if (Instance != this) return;
  VantorSDK* sdk = VantorSDK::GetInstance();
  // The callbacks capture nothing and look Instance up when they run, so an answer that comes
  // after the component is destroyed finds null and not a dangling pointer.
  sdk->Init([](const InitSuccessResult&) {
        if (Instance) Instance->isInitialized = true;
      },
      [](const InitFailedResult&) {
        if (Instance) Instance->isInitialized = false;
      });
  sdk->SetClientListener(std::make_shared<DemoVantorClientListener>());
  sdk->SetRewardedVideoAdListener(std::make_shared<DemoVantorRewardedVideoAdListener>());
  IsRewardedAvailable();
}

void Vantor::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

bool Vantor::IsRewardedAvailable() { return VantorSDK::GetInstance()->HasRewardedVideoAd(GAME_ENTRY); }

void Vantor::ShowRewarded() { VantorSDK::GetInstance()->ShowRewardedVideoAd(GAME_ENTRY); }

void Vantor::ShowRewardedAd() {
  // In testing the prize is paid without a video, whatever the id or balance.
  if (Testing()) {
    Reward();
    return;
  }
  GameHandler* gh = GameHandler::Instance;
  int id = gh ? gh->videoRewardId : 0;
  // Ids 5 and 6 need a video at any balance, the others only from VIDEO_BALANCE on: with reward 2,
  // a score of 499 is paid at once and 500 asks for a video.
  if (id == 5 || id == 6 || PrefKeys::PayPalScore.Get() >= VIDEO_BALANCE) {
    // No video to show: the request is dropped, as the player sees nothing to watch.
    if (IsRewardedAvailable()) ShowRewarded();
    return;
  }
  Reward();
}

void Vantor::Reward() {
  GameHandler* gh = GameHandler::Instance;
  if (!gh) {
    Log::Error("Vantor: no GameHandler to pay the prize");
    return;
  }
  switch (gh->videoRewardId) {
    case 1:
    case 2: gh->EarnPayPalCurrency(gh->videoPrize, false, nullptr); break;
    case 3: gh->EarnCashCurrency(gh->videoPrize, false, nullptr); break;
    case 4:
      // The amount comes from the popup, not from videoPrize, so it matches the number shown on
      // the card.
      if (LevelCompletePopup::Instance) gh->GiveFragments(LevelCompletePopup::Instance->fragmentsToGive);
      else Log::Error("Vantor: no level prize popup in the scene, so no fragments to give for reward 4");
      break;
    case 5: gh->Give3Knives(); break;
    case 6:
      if (Shop::Instance) Shop::Instance->UnlockRandomWeapon();
      else Log::Error("Vantor: no shop to unlock a knife for reward 6");
      break;
    default: break;
  }
}

void Vantor::DemoVantorClientListener::onStuffTurnChanged(bool isOpen) {
  // The banner and the two reports belong to opening only; a switch to off does not dismiss a
  // banner here.
  if (isOpen) {
    VantorSDKUtils::GetInstance().PpClientOpen();
    VantorSDK::GetInstance()->ShowBannerAd(BannerADPosition::bottomCenter);
    VantorSDKUtils::GetInstance().PpHomePageImpression();
  }
  // Testing forces the features on, but the block above still follows the SDK's own value: a false
  // then shows no banner and yet turns the features on.
  bool on = Testing() ? true : isOpen;
  Log::Info(std::string("Vantor: cash features ") + (on ? "on" : "off"));
  // Stored as well as passed on, so the value can still be read here if no loader exists yet.
  if (Instance) Instance->featureSwitch = on;
  if (GoogleSheetsDataLoad::instance) GoogleSheetsDataLoad::instance->TurnFeatureOnOff(on);
}

// These notifications are only logged as errors; their arguments are dropped and no game state
// changes.
void Vantor::DemoVantorClientListener::abVersion(const std::string&) { NotImplemented("abVersion"); }
void Vantor::DemoVantorClientListener::paidSuccess(const std::string&) { NotImplemented("paidSuccess"); }
void Vantor::DemoVantorClientListener::paidCancel() { NotImplemented("paidCancel"); }
void Vantor::DemoVantorClientListener::paidError(const std::string&) { NotImplemented("paidError"); }
void Vantor::DemoVantorClientListener::incompleteList(const std::string&) { NotImplemented("incompleteList"); }
void Vantor::DemoVantorClientListener::subsAvailable(bool) { NotImplemented("subsAvailable"); }
void Vantor::DemoVantorClientListener::startTime(const std::string&) { NotImplemented("startTime"); }

// Starting, closing or clicking a video pays nothing. Only onReward does, so a video closed
// without that message leaves the prize unpaid.
void Vantor::DemoVantorRewardedVideoAdListener::onRewardedVideoAdPlayStart(const std::string&) {}
void Vantor::DemoVantorRewardedVideoAdListener::onRewardedVideoAdClosed(const std::string&) {}
void Vantor::DemoVantorRewardedVideoAdListener::onRewardedVideoAdPlayClicked(const std::string&) {}
void Vantor::DemoVantorRewardedVideoAdListener::onReward(const std::string&) {
  if (Instance) Instance->Reward();
}
