#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/java/JavaArg.h"
#include "game/sdk/PluginInit.h"
#include "game/sdk/VantorBase.h"

// Every operation as a static call into the plugin's Java class, on the calling thread (init on one of
// its own, see PluginInit); the plugin answers with messages to the receiver object.
class VantorAndroid : public VantorBase {
 public:
  // The plugin's class, dotted; set at the class's first use from the run's setting.
  static inline std::string ANDROID_CLASS_NAME;

  // The class's first use: the class name, then the receiver object. Runs once per run.
  static void StaticInit();
  static bool StaticInitDone() { return staticInitDone_; }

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

 protected:
  VantorAndroid();
  static void ForgetStaticInit() { staticInitDone_ = false; }
  static inline std::string configuredClass_;  // what StaticInit copies into ANDROID_CLASS_NAME
  std::shared_ptr<PluginInit> pluginInit_;      // the last init call, running or done

 private:
  static void Call(const char* method, const std::vector<JavaArg>& args = {});
  static bool CallBool(const char* method, const std::vector<JavaArg>& args);
  static inline bool staticInitDone_ = false;
};
