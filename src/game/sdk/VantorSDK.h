#pragma once
#include <atomic>
#include <memory>
#include <string>

#include "game/sdk/VantorAndroid.h"

class VantorEditor;

// The game's one bridge object. It calls the Java plugin when the run has one; otherwise the
// substitute answers behind it, so the game plays the same without a JVM.
class VantorSDK : public VantorAndroid {
 public:
  // Made on the first call, on the main thread.
  static VantorSDK* GetInstance();
  static bool IsCreated();
  // The bridge for a thread other than the main one: kept alive while the caller holds it.
  static std::shared_ptr<VantorSDK> Shared();

  // Owner, before the first GetInstance: the plugin's Java class, reachable in the running JVM.
  // Empty (the default) puts the substitute behind the bridge.
  static void UseAndroidPlugin(const std::string& className);
  // Owner, at the end of a run: the bridge, its first-use state and the receiver's class-wide state go.
  static void Shutdown();

  bool RunsAndroid() const { return !editor_.load(); }
  // The plugin cannot be initialised (why, in words): one error, then the substitute answers from now on
  // and its init runs with these callbacks. Main thread.
  void UseSubstitute(const std::string& why, InitSuccessCallback success, InitFailedCallback failed);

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

  ~VantorSDK() override;

 private:
  VantorSDK();
  std::unique_ptr<VantorEditor> owned_;
  std::atomic<VantorEditor*> editor_{nullptr};  // set: the substitute answers; read from any thread
};
