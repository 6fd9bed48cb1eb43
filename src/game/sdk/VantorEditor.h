#pragma once
#include "game/sdk/VantorBase.h"

// The substitute where no plugin runs: every operation writes a log line instead of calling Java,
// and the plugin's answers are faked at once, by the receiver's timers, or at the end of the video
// stand-in when the scene has one.
class VantorEditor : public VantorBase {
 public:
  static constexpr double SWITCH_OFF_SECONDS = 1.5;  // the client listener first hears false,
  static constexpr double SWITCH_ON_SECONDS = 8.0;   // then true

  void Init(InitSuccessCallback success, InitFailedCallback failed) override;
  void SetClientListener(std::shared_ptr<VantorClientListener> listener) override;
  void SetBannerAdListener(std::shared_ptr<VantorBannerAdListener> listener) override;
  void ShowBannerAd(BannerADPosition position) override;
  void DismissBannerAd() override;
  void SetInterstitialAdListener(std::shared_ptr<VantorInterstitialAdListener> listener) override;
  bool HasInterstitialAd(const std::string& gameEntry) override;
  void ShowInterstitialAd(const std::string& gameEntry) override;
  void SetRewardedVideoAdListener(std::shared_ptr<VantorRewardedVideoAdListener> listener) override;
  bool HasRewardedVideoAd(const std::string& gameEntry) override;
  void ShowRewardedVideoAd(const std::string& gameEntry) override;
  void LogEvent(const std::string& name) override;
  void LogEventStatus(const std::string& name, const std::string& value) override;
  void LogEventNormal(const std::string& name, const EventData& data) override;
  void CollectEmail(const std::string& email) override;
  void ReportError(const std::string& msg, const std::string& title) override;
  void ToStore() override;
  void DoPay(const std::string& info) override;
  void DoSub(const std::string& info) override;
  bool SubsAvailable() override;
  void PurchaseComplete(const std::string& info) override;
  void QueryIncomplete() override;
};
