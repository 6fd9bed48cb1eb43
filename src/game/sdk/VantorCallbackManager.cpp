/*
 * Turns the plugin's text messages into calls on the game's listeners. Awake subscribes one
 * handler per row of the Operations table; a handler logs its text, then passes it to the listener
 * or init callback concerned, if one is set. Listeners, callbacks and the switch value are
 * class-wide, so they outlast the component until ResetClassState clears them. Separately, a log
 * listener turns engine errors and exceptions into SDK reports, on the thread that logged them.
 */
#include "game/sdk/VantorCallbackManager.h"

#include <cctype>

#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/java/MessageChannel.h"
#include "game/sdk/VantorBannerAdListener.h"
#include "game/sdk/VantorClientListener.h"
#include "game/sdk/VantorInterstitialAdListener.h"
#include "game/sdk/VantorRewardedVideoAdListener.h"
#include "game/sdk/VantorSDK.h"

namespace {
// Compares the whole text without regard to case: "True" gives true, while "1", " true" and an
// empty text give false.
bool IsTrue(const std::string& args) {
  std::string lower = args;
  for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
  return lower == "true";
}

// Both parameters are taken by value so that the routine owns them while it waits; a reference
// could outlive what it points at.
Routine WaitThen(double seconds, std::function<void()> action) {
  co_await WaitForSeconds(seconds);
  action();
}

// Set while this thread forwards an error: the report's own failure must not report itself.
thread_local bool forwarding = false;
}  // namespace

// Awake subscribes from this table, so a new message needs a row here as well as a method. The
// list is built on the first call and then shared.
const std::vector<VantorCallbackManager::NamedOperation>& VantorCallbackManager::Operations() {
  using M = VantorCallbackManager;
  static const std::vector<NamedOperation> ops = {
      {"onPluginInitSuccess", &M::onPluginInitSuccess},
      {"onPluginInitFailed", &M::onPluginInitFailed},
      {"onStuffTurnChanged", &M::onStuffTurnChanged},
      {"abVersion", &M::abVersion},
      {"paidSuccess", &M::paidSuccess},
      {"paidCancel", &M::paidCancel},
      {"paidError", &M::paidError},
      {"incompleteList", &M::incompleteList},
      {"subsAvailable", &M::subsAvailable},
      {"startTime", &M::startTime},
      {"onBannerShow", &M::onBannerShow},
      {"onBannerClicked", &M::onBannerClicked},
      {"onBannerClose", &M::onBannerClose},
      {"onInterstitialAdShow", &M::onInterstitialAdShow},
      {"onInterstitialAdClicked", &M::onInterstitialAdClicked},
      {"onInterstitialAdClose", &M::onInterstitialAdClose},
      {"onRewardedVideoAdPlayStart", &M::onRewardedVideoAdPlayStart},
      {"onRewardedVideoAdPlayClicked", &M::onRewardedVideoAdPlayClicked},
      {"onReward", &M::onReward},
      {"onRewardedVideoAdClosed", &M::onRewardedVideoAdClosed},
  };
  return ops;
}

void VantorCallbackManager::Awake() {
  if (!Instance) {
    Instance = this;  // one scene holds it for the whole run
  } else {
    Object().scene->Destroy(this);
  }
  logListener_ = Log::AddThreadedListener([](LogLevel level, const std::string& text, const std::string& detail) {
    OnLogReceivedCallback(text, detail, level);
  });
  // Destroy does not end this method, so a duplicate has to leave here; if it subscribed too, one
  // message could be handled twice.
  if (Instance != this) return;
  if (MessageChannel* channel = MessageChannel::Current()) {
    for (const NamedOperation& n : Operations())
      channel->Listen(*this, n.name, [this, op = n.op](const std::string& args) {
        if (ignorePlugin_) return;  // given up for the substitute: a late answer must not play twice
        // Set for any message, a failure included: this is what ends the wait in WatchPluginInit.
        heardFromPlugin_ = true;
        (this->*op)(args);
      });
  }
}

void VantorCallbackManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
  Log::RemoveListener(logListener_);
}

// Instance is left to Awake and OnDestroy. Both plugin flags must go back to false: a leftover
// ignorePlugin_ would drop the next run's messages, and a leftover heardFromPlugin_ would end its
// init watch at once.
void VantorCallbackManager::ResetClassState() {
  ClientData = ::ClientData{};
  InitSuccessResultDelegate = nullptr;
  InitFailedResultDelegate = nullptr;
  heardFromPlugin_ = false;
  ignorePlugin_ = false;
  VantorClientListener.reset();
  VantorBannerAdListener.reset();
  VantorInterstitialAdListener.reset();
  VantorRewardedVideoAdListener.reset();
}

// If "true" arrives with no listener, stuffTurn and needCallStuffTurn both become true, and the
// next listener set here hears true before this call returns. A null listener unregisters and is
// told nothing.
void VantorCallbackManager::SetVantorClientListener(std::shared_ptr<::VantorClientListener> listener) {
  VantorClientListener = listener;
  // needCallStuffTurn stays set: a listener registered again later hears the value again.
  if (listener && ClientData.needCallStuffTurn) listener->onStuffTurnChanged(ClientData.stuffTurn);
}

void VantorCallbackManager::OnLogReceivedCallback(const std::string& condition, const std::string& stackTrace,
                                                  LogLevel type) {
  if (forwarding) return;
  if (type != LogLevel::Error && type != LogLevel::Exception) return;
  // Shared, not GetInstance: a logged error must not create the SDK, and the pointer held here
  // keeps it alive through the report even if Shutdown runs meanwhile.
  std::shared_ptr<VantorSDK> sdk = VantorSDK::Shared();
  if (!sdk) return;
  forwarding = true;
  // Clears the flag even if ReportError throws; left set, it would silence this thread's later
  // errors.
  struct Clear {
    ~Clear() { forwarding = false; }
  } clear;
  // Condition "boom" with stack "at f" goes out as "ERROR: boom", a line break, then "at
  // f|->EndReportError".
  std::string text = condition + "\n" + stackTrace + "|->EndReportError";
  if (type == LogLevel::Error)
    sdk->ReportError("ERROR: " + text, "ERROR");
  else
    sdk->ReportError("EXCEPTION: " + text, "EXCEPTION");
}

void VantorCallbackManager::SdkLog(const std::string& text) { Log::Info(text); }

void VantorCallbackManager::RunAfter(double seconds, std::function<void()> action) {
  StartRoutine(WaitThen(seconds, std::move(action)));
}

void VantorCallbackManager::onPluginInitSuccess(const std::string& args) {
  SdkLog(TAG + " onPluginInitSuccess..." + args);
  if (InitSuccessResultDelegate) InitSuccessResultDelegate(InitSuccessResult{});
}

// The plugin sends only text, so the code is fixed at 100. The message also counts as an answer:
// the init watch then leaves the plugin in charge, unless the init state itself is Failed.
void VantorCallbackManager::onPluginInitFailed(const std::string& args) {
  SdkLog(TAG + " onPluginInitFailed..." + args);
  if (InitFailedResultDelegate) InitFailedResultDelegate(InitFailedResult(100, args));
}

void VantorCallbackManager::onStuffTurnChanged(const std::string& args) {
  SdkLog(TAG + " onStuffTurnChanged..." + args);
  bool isOpen = IsTrue(args);
  ClientData.stuffTurn = isOpen;
  if (auto l = VantorClientListener) {  // a copy: the listener may replace itself while it runs
    l->onStuffTurnChanged(isOpen);
    ClientData.needCallStuffTurn = false;
  } else {
    ClientData.needCallStuffTurn = true;
  }
  // Sent whether or not a listener was there. GetInstance creates the SDK if none exists, so this
  // belongs on the main thread.
  VantorSDK::GetInstance()->LogEventStatus("PayPal_turn_on", isOpen ? "1" : "0");
}

void VantorCallbackManager::abVersion(const std::string& args) {
  SdkLog(TAG + " adVersion..." + args);
  if (auto l = VantorClientListener) l->abVersion(args);
}

// Unlike the switch value, a payment message is not kept: with no listener it ends as a log line.
// The local copy keeps the listener alive if it unregisters itself during the call.
void VantorCallbackManager::paidSuccess(const std::string& args) {
  SdkLog(TAG + " paidSuccess..." + args);
  if (auto l = VantorClientListener) l->paidSuccess(args);
}

void VantorCallbackManager::paidCancel(const std::string& args) {
  SdkLog(TAG + " paidCancel..." + args);
  if (auto l = VantorClientListener) l->paidCancel();
}

void VantorCallbackManager::paidError(const std::string& args) {
  SdkLog(TAG + " paidError..." + args);
  if (auto l = VantorClientListener) l->paidError(args);
}

void VantorCallbackManager::incompleteList(const std::string& args) {
  SdkLog(TAG + " incompleteList..." + args);
  if (auto l = VantorClientListener) l->incompleteList(args);
}

void VantorCallbackManager::subsAvailable(const std::string& args) {
  SdkLog(TAG + " subsAvailable..." + args);
  if (auto l = VantorClientListener) l->subsAvailable(IsTrue(args));
}

void VantorCallbackManager::startTime(const std::string& args) {
  SdkLog(TAG + " startTime..." + args);
  if (auto l = VantorClientListener) l->startTime(args);
}

void VantorCallbackManager::onBannerShow(const std::string& args) {
  SdkLog(TAG + " onBannerShow..." + args);
  if (auto l = VantorBannerAdListener) l->onBannerShow(args);
}

void VantorCallbackManager::onBannerClicked(const std::string& args) {
  SdkLog(TAG + " onBannerClicked..." + args);
  if (auto l = VantorBannerAdListener) l->onBannerClicked(args);
}

void VantorCallbackManager::onBannerClose(const std::string& args) {
  SdkLog(TAG + " onBannerClose..." + args);
  if (auto l = VantorBannerAdListener) l->onBannerClose(args);
}

void VantorCallbackManager::onInterstitialAdShow(const std::string& args) {
  SdkLog(TAG + " onInterstitialAdShow..." + args);
  if (auto l = VantorInterstitialAdListener) l->onInterstitialAdShow(args);
}

void VantorCallbackManager::onInterstitialAdClicked(const std::string& args) {
  SdkLog(TAG + " onInterstitialAdClicked..." + args);
  if (auto l = VantorInterstitialAdListener) l->onInterstitialAdClicked(args);
}

void VantorCallbackManager::onInterstitialAdClose(const std::string& args) {
  SdkLog(TAG + " onInterstitialAdClose..." + args);
  if (auto l = VantorInterstitialAdListener) l->onInterstitialAdClose(args);
}

void VantorCallbackManager::onRewardedVideoAdPlayStart(const std::string& args) {
  SdkLog(TAG + " onRewardedVideoAdPlayStart..." + args);
  if (auto l = VantorRewardedVideoAdListener) l->onRewardedVideoAdPlayStart(args);
}

void VantorCallbackManager::onRewardedVideoAdPlayClicked(const std::string& args) {
  SdkLog(TAG + " onRewardedVideoAdPlayClicked..." + args);
  if (auto l = VantorRewardedVideoAdListener) l->onRewardedVideoAdPlayClicked(args);
}

// Passes each reward on as it comes, without pairing it with a start or a close. Once the
// substitute has taken over, the check in Awake stops a late one before it gets here.
void VantorCallbackManager::onReward(const std::string& args) {
  SdkLog(TAG + " onReward..." + args);
  if (auto l = VantorRewardedVideoAdListener) l->onReward(args);
}

void VantorCallbackManager::onRewardedVideoAdClosed(const std::string& args) {
  SdkLog(TAG + " onRewardedVideoAdClosed..." + args);
  if (auto l = VantorRewardedVideoAdListener) l->onRewardedVideoAdClosed(args);
}
