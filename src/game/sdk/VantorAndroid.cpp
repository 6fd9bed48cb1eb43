/*
 * Passes SDK requests on to a Java plugin class, calling its methods by name through Call and
 * CallBool. Answers that come later do not return through these methods: listeners and init
 * callbacks are handed to VantorCallbackManager. StaticInit must have set the class name before
 * the first call, which the constructor sees to.
 */
#include "game/sdk/VantorAndroid.h"

#include "engine/core/Log.h"
#include "engine/java/JavaClass.h"
#include "game/sdk/VantorCallbackManager.h"

VantorAndroid::VantorAndroid() { StaticInit(); }

void VantorAndroid::StaticInit() {
  // The flag is set before the work, so a repeated call returns at once. A change to
  // configuredClass_ after the first run is not picked up here.
  if (staticInitDone_) return;
  staticInitDone_ = true;
  ANDROID_CLASS_NAME = configuredClass_;
  Log::Info("static VantorAndroid");
  InitCallbackManager();
  Log::Info("static VantorAndroid success");
}

void VantorAndroid::Call(const char* method, const std::vector<JavaArg>& args) {
  // The result of CallVoid is dropped, so a caller cannot tell from here whether the plugin
  // received the request.
  JavaClass cls(ANDROID_CLASS_NAME);
  cls.CallVoid(method, args);
}

bool VantorAndroid::CallBool(const char* method, const std::vector<JavaArg>& args) {
  JavaClass cls(ANDROID_CLASS_NAME);
  // For a caller of HasRewardedVideoAd, a failed call therefore looks the same as having no video.
  return cls.CallBool(method, args).value_or(false);  // a failed call was logged; it answers no
}

void VantorAndroid::Init(InitSuccessCallback success, InitFailedCallback failed) {
  // Both callbacks are stored before the plugin starts. Its init may run on another thread and
  // could answer while Start is still waiting, when an unset callback would miss the result.
  VantorCallbackManager::InitSuccessResultDelegate = std::move(success);
  VantorCallbackManager::InitFailedResultDelegate = std::move(failed);
  LogVersion();
  Log::Info("[VantorAndroid ] _init -1");
  Log::Info("[VantorAndroid ] _init -2");
  // In a threaded build Start waits about 100 ms at most, so init may still be running when this
  // returns. The object is kept so that its state can be asked later.
  pluginInit_ = PluginInit::Start(ANDROID_CLASS_NAME, PLUGIN_SDK_VERSION);
  Log::Info("[VantorAndroid ] _init -3");
}

void VantorAndroid::SetClientListener(std::shared_ptr<VantorClientListener> listener) {
  // The pointer is moved on, so this class keeps no share in the listener.
  VantorCallbackManager::SetVantorClientListener(std::move(listener));
}

void VantorAndroid::SetBannerAdListener(std::shared_ptr<VantorBannerAdListener> listener) {
  VantorCallbackManager::VantorBannerAdListener = std::move(listener);
}

void VantorAndroid::ShowBannerAd(BannerADPosition position) {
  // The position crosses as the enum's number, so reordering BannerADPosition would change what
  // the plugin is told. It goes as a boxed Integer, which Java treats as a different parameter
  // type from a plain int.
  Call("showBannerAd", {JavaArg::BoxedInt(static_cast<int>(position))});
}

void VantorAndroid::DismissBannerAd() { Call("dismissBannerAd"); }

void VantorAndroid::SetInterstitialAdListener(std::shared_ptr<VantorInterstitialAdListener> listener) {
  VantorCallbackManager::VantorInterstitialAdListener = std::move(listener);
}

bool VantorAndroid::HasInterstitialAd(const std::string& gameEntry) {
  return CallBool("hasInterstitialAd", {JavaArg::Text(gameEntry)});
}

void VantorAndroid::ShowInterstitialAd(const std::string& gameEntry) {
  Call("showInterstitialAd", {JavaArg::Text(gameEntry)});
}

void VantorAndroid::SetRewardedVideoAdListener(std::shared_ptr<VantorRewardedVideoAdListener> listener) {
  // Replaces the listener set before; passing null leaves none.
  VantorCallbackManager::VantorRewardedVideoAdListener = std::move(listener);
}

bool VantorAndroid::HasRewardedVideoAd(const std::string& gameEntry) {
  return CallBool("hasRewardedVideoAd", {JavaArg::Text(gameEntry)});
}

void VantorAndroid::ShowRewardedVideoAd(const std::string& gameEntry) {
  // Nothing comes back here about whether a video was shown; the rewarded video listener has the
  // methods for its start, close and reward.
  Call("showRewardedVideoAd", {JavaArg::Text(gameEntry)});
}

void VantorAndroid::LogEvent(const std::string& name) { Call("logEvent", {JavaArg::Text(name)}); }

void VantorAndroid::LogEventStatus(const std::string& name, const std::string& value) {
  Call("logEventStatus", {JavaArg::Text(name), JavaArg::Text(value)});
}

void VantorAndroid::LogEventNormal(const std::string& name, const EventData& data) {
  // The event data is turned into one JSON text, so the plugin method takes two strings whatever
  // the data holds.
  Call("logEventNormal", {JavaArg::Text(name), JavaArg::Text(DataJson(data))});
}

void VantorAndroid::CollectEmail(const std::string& email) { Call("collectEmail", {JavaArg::Text(email)}); }

void VantorAndroid::ReportError(const std::string& msg, const std::string&) {
  Call("reportError", {JavaArg::Text(msg)});  // the plugin takes no title
}

void VantorAndroid::ToStore() { Call("toStore"); }

// The info text is passed on unchanged. The outcome is not returned; the client listener has
// paidSuccess, paidCancel and paidError for it.
void VantorAndroid::DoPay(const std::string& info) { Call("doPay", {JavaArg::Text(info)}); }

void VantorAndroid::DoSub(const std::string& info) { Call("doSub", {JavaArg::Text(info)}); }

// The plugin's method has a different name from this one, so renaming either side must leave the
// string matching the Java name.
bool VantorAndroid::SubsAvailable() { return CallBool("getSubsAvailable", {}); }

void VantorAndroid::PurchaseComplete(const std::string& info) { Call("purchaseComplete", {JavaArg::Text(info)}); }

// Only sends the query; the client listener's incompleteList is the method that takes such a list.
void VantorAndroid::QueryIncomplete() { Call("queryIncomplete"); }
