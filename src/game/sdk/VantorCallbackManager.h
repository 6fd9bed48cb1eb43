#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "game/sdk/VantorBase.h"

class VantorBannerAdListener;
class VantorClientListener;
class VantorInterstitialAdListener;
class VantorRewardedVideoAdListener;

struct ClientData {
  bool stuffTurn = false;          // the last feature-switch value received
  std::string inviteCode;          // nothing uses it
  bool needCallStuffTurn = false;  // a switch value arrived while no client listener was registered
  bool needCallInviteCode = false;  // nothing uses it
};

// Receives the plugin's messages on the scene object "VantorCallbackManager" and hands them to the
// registered listeners; forwards every engine error and exception to the SDK. All its state is
// class-wide and main-thread only, except the error forwarding, which runs on the logging thread.
class VantorCallbackManager : public Component {
 public:
  static inline const std::string TAG = "[VantorCallbackManager] ";
  static constexpr const char* OBJECT_NAME = "VantorCallbackManager";

  static inline VantorCallbackManager* Instance = nullptr;
  static inline ::ClientData ClientData{};
  static inline InitSuccessCallback InitSuccessResultDelegate;
  static inline InitFailedCallback InitFailedResultDelegate;
  static inline std::shared_ptr<::VantorClientListener> VantorClientListener;
  static inline std::shared_ptr<::VantorBannerAdListener> VantorBannerAdListener;
  static inline std::shared_ptr<::VantorInterstitialAdListener> VantorInterstitialAdListener;
  static inline std::shared_ptr<::VantorRewardedVideoAdListener> VantorRewardedVideoAdListener;

  // Stores the listener and hands it the last switch value if one found no listener.
  static void SetVantorClientListener(std::shared_ptr<::VantorClientListener> listener);

  // Errors and exceptions become the SDK's error reports; any thread. A report that fails and logs
  // an error of its own is not reported again from the same thread.
  static void OnLogReceivedCallback(const std::string& condition, const std::string& stackTrace, LogLevel type);

  static void SdkLog(const std::string& text);

  // Runs action once after the given seconds of game time, as a routine of this component.
  void RunAfter(double seconds, std::function<void()> action);

  // Whether any message came from the plugin yet; after IgnorePlugin its messages are dropped (the
  // substitute answers instead). Main thread.
  static bool HeardFromPlugin() { return heardFromPlugin_; }
  static void IgnorePlugin() { ignorePlugin_ = true; }

  // Owner: forgets every listener, callback and switch value, for a fresh run in the same process.
  static void ResetClassState();

  void Awake() override;
  void OnDestroy() override;

  // The plugin's messages, named as the plugin sends them.
  void onPluginInitSuccess(const std::string& args);
  void onPluginInitFailed(const std::string& args);
  void onStuffTurnChanged(const std::string& args);
  void abVersion(const std::string& args);
  void paidSuccess(const std::string& args);
  void paidCancel(const std::string& args);
  void paidError(const std::string& args);
  void incompleteList(const std::string& args);
  void subsAvailable(const std::string& args);
  void startTime(const std::string& args);
  void onBannerShow(const std::string& args);
  void onBannerClicked(const std::string& args);
  void onBannerClose(const std::string& args);
  void onInterstitialAdShow(const std::string& args);
  void onInterstitialAdClicked(const std::string& args);
  void onInterstitialAdClose(const std::string& args);
  void onRewardedVideoAdPlayStart(const std::string& args);
  void onRewardedVideoAdPlayClicked(const std::string& args);
  void onReward(const std::string& args);
  void onRewardedVideoAdClosed(const std::string& args);

  // Every message operation by the name the plugin uses, in the order above.
  using Operation = void (VantorCallbackManager::*)(const std::string&);
  struct NamedOperation {
    const char* name;
    Operation op;
  };
  static const std::vector<NamedOperation>& Operations();

 private:
  static inline bool heardFromPlugin_ = false;
  static inline bool ignorePlugin_ = false;
  int logListener_ = 0;
};
