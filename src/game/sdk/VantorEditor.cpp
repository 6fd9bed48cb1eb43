#include "game/sdk/VantorEditor.h"

#include "engine/core/Log.h"
#include "game/sdk/VantorBannerAdListener.h"
#include "game/sdk/VantorCallbackManager.h"
#include "game/sdk/VantorClientListener.h"
#include "game/sdk/VantorInterstitialAdListener.h"
#include "game/sdk/VantorRewardedVideoAdListener.h"
#include "game/sdk/VideoStandIn.h"

namespace {
using CM = VantorCallbackManager;

// The listener is looked up when the time is up, so one registered after Init still hears the
// switch. If none is there by then the value is lost, as ClientData is not touched.
void SwitchAfter(double seconds, bool isOpen) {
  CM* receiver = CM::Instance;
  if (!receiver) {
    Log::Warning(CM::TAG + "no receiver component: the substitute's feature switch will not arrive");
    return;
  }
  receiver->RunAfter(seconds, [isOpen] {
    if (auto l = CM::VantorClientListener) l->onStuffTurnChanged(isOpen);
  });
}
}  // namespace

// Success is reported before Init returns, and the failure callback is never used. Both timers
// start together, so false comes at 1.5 s and true at 8 s, 6.5 s later.
void VantorEditor::Init(InitSuccessCallback success, InitFailedCallback) {
  Log::Info("Init");
  if (success) success(InitSuccessResult{});
  SwitchAfter(SWITCH_OFF_SECONDS, false);
  SwitchAfter(SWITCH_ON_SECONDS, true);
  LogVersion();
}

// Sets the field directly instead of through SetVantorClientListener, so no earlier switch value
// is replayed on registering.
void VantorEditor::SetClientListener(std::shared_ptr<VantorClientListener> listener) {
  Log::Info("SetClientListener");
  CM::VantorClientListener = std::move(listener);
}

void VantorEditor::SetBannerAdListener(std::shared_ptr<VantorBannerAdListener> listener) {
  Log::Info("SetBannerAdListener");
  CM::VantorBannerAdListener = std::move(listener);
}

void VantorEditor::ShowBannerAd(BannerADPosition) {
  Log::Info("ShowBannerAd");
  if (auto l = CM::VantorBannerAdListener) {
    l->onBannerShow("editor");
    l->onBannerClicked("editor");
  }
}

void VantorEditor::DismissBannerAd() {
  Log::Info("ShowBannerAd");  // the dismissal logs the same line as the show
  if (auto l = CM::VantorBannerAdListener) l->onBannerClose("editor");
}

void VantorEditor::SetInterstitialAdListener(std::shared_ptr<VantorInterstitialAdListener> listener) {
  Log::Info("SetInterstitialAdListener");
  CM::VantorInterstitialAdListener = std::move(listener);
}

bool VantorEditor::HasInterstitialAd(const std::string&) { return true; }

void VantorEditor::ShowInterstitialAd(const std::string& gameEntry) {
  Log::Info("ShowInterstitialAd");
  // One copy serves all three calls, so a listener that replaces itself on the show still gets the
  // close.
  if (auto l = CM::VantorInterstitialAdListener) {
    l->onInterstitialAdShow(gameEntry);
    l->onInterstitialAdClicked(gameEntry);
    l->onInterstitialAdClose(gameEntry);
  }
}

void VantorEditor::SetRewardedVideoAdListener(std::shared_ptr<VantorRewardedVideoAdListener> listener) {
  Log::Info("SetRewardedVideoAdListener");
  CM::VantorRewardedVideoAdListener = std::move(listener);
}

bool VantorEditor::HasRewardedVideoAd(const std::string&) { return true; }

void VantorEditor::ShowRewardedVideoAd(const std::string& gameEntry) {
  Log::Info("<color=green>ShowRewardVideoAd</color>");
  if (auto l = CM::VantorRewardedVideoAdListener) l->onRewardedVideoAdPlayStart(gameEntry);
  // The rest answers when the video has played, to the listener registered then, as the plugin's messages do.
  auto played = [gameEntry] {
    // Works on its own copy of gameEntry, as the caller's string may be gone when the video ends.
    // The reward comes before the close.
    if (auto l = CM::VantorRewardedVideoAdListener) {
      l->onRewardedVideoAdPlayClicked(gameEntry);
      l->onReward(gameEntry);
      l->onRewardedVideoAdClosed(gameEntry);
    }
  };
  if (VideoStandIn* video = VideoStandIn::Instance)
    video->Play(std::move(played));
  else
    played();  // no screen to play it on: answered at once
}

void VantorEditor::LogEvent(const std::string& name) { Log::Info("LogEvent name " + name); }

void VantorEditor::LogEventStatus(const std::string& name, const std::string& value) {
  Log::Info("LogEventStatus name: " + name + " value: " + value);
}

void VantorEditor::LogEventNormal(const std::string& name, const EventData& data) {
  Log::Info("LogEventNormal name: " + name + " value: " + DataJson(data));
}

void VantorEditor::CollectEmail(const std::string& email) { Log::Info("CollectEmail email " + email); }

// Logged as Info on purpose of the forwarding rule: only Error and Exception lines become reports,
// so this line cannot cause another.
void VantorEditor::ReportError(const std::string& msg, const std::string& title) {
  Log::Info("ReportError msg: " + msg + " title: " + title);
}

void VantorEditor::ToStore() { Log::Info("toStore"); }

// Only logs: no paidSuccess, paidCancel or paidError follows, so a caller must not count on an
// answer here.
void VantorEditor::DoPay(const std::string& info) { Log::Info("DoPay::" + info); }

void VantorEditor::DoSub(const std::string& info) { Log::Info("DoSub::" + info); }

bool VantorEditor::SubsAvailable() {
  Log::Info("SubsAvailable");
  return true;
}

void VantorEditor::PurchaseComplete(const std::string& info) { Log::Info("PurchaseComplete::" + info); }

void VantorEditor::QueryIncomplete() { Log::Info("QueryIncomplete"); }
