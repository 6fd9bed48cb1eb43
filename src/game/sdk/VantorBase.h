#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>

class VantorBannerAdListener;
class VantorClientListener;
class VantorInterstitialAdListener;
class VantorRewardedVideoAdListener;

enum class BannerADPosition { bottomCenter = 1, topCenter = 2 };

struct InitSuccessResult {};

struct InitFailedResult {
  InitFailedResult(int failureCode, std::string failureMessage)
      : code(failureCode), message(std::move(failureMessage)) {}
  int code;
  std::string message;
};

using InitSuccessCallback = std::function<void(const InitSuccessResult&)>;
using InitFailedCallback = std::function<void(const InitFailedResult&)>;
using EventData = std::map<std::string, std::string>;

// The SDK's operations as the game sees them, whichever implementation answers.
class VantorBase {
 public:
  static constexpr const char* PLUGIN_SDK_VERSION = "1.0.8";
  static constexpr const char* VERSION_EVENT = "marrowby_lib_ver";
  static constexpr const char* BRIDGE_TAG = "pelmora_sdk_bridge";  // "name" of the bridge's version event
  static constexpr const char* ENGINE_TAG = "pelmora_engine";      // "name" of the engine's version event

  virtual ~VantorBase() = default;

  virtual void Init(InitSuccessCallback success, InitFailedCallback failed) = 0;
  virtual void SetClientListener(std::shared_ptr<VantorClientListener> listener) = 0;
  virtual void SetBannerAdListener(std::shared_ptr<VantorBannerAdListener> listener) = 0;
  virtual void ShowBannerAd(BannerADPosition position) = 0;
  virtual void DismissBannerAd() = 0;
  virtual void SetInterstitialAdListener(std::shared_ptr<VantorInterstitialAdListener> listener) = 0;
  virtual bool HasInterstitialAd(const std::string& gameEntry) = 0;
  virtual void ShowInterstitialAd(const std::string& gameEntry) = 0;
  virtual void SetRewardedVideoAdListener(std::shared_ptr<VantorRewardedVideoAdListener> listener) = 0;
  virtual bool HasRewardedVideoAd(const std::string& gameEntry) = 0;
  virtual void ShowRewardedVideoAd(const std::string& gameEntry) = 0;
  virtual void LogEvent(const std::string& name) = 0;
  virtual void LogEventStatus(const std::string& name, const std::string& value) = 0;
  virtual void LogEventNormal(const std::string& name, const EventData& data) = 0;
  virtual void CollectEmail(const std::string& email) = 0;
  virtual void ReportError(const std::string& msg, const std::string& title) = 0;
  virtual void ToStore() = 0;
  virtual void DoPay(const std::string& info) = 0;
  virtual void DoSub(const std::string& info) = 0;
  virtual bool SubsAvailable() = 0;
  virtual void PurchaseComplete(const std::string& info) = 0;
  virtual void QueryIncomplete() = 0;

  // Makes the scene object "VantorCallbackManager" that receives the plugin's messages.
  static void InitCallbackManager();
  // Two version events: the bridge's and the engine's.
  void LogVersion();

  // The event data as one JSON object of strings; ill-formed UTF-8 becomes U+FFFD.
  static std::string DataJson(const EventData& data);
  static std::string EngineVersion();
};
