/*
 * Holds the one SDK object and decides, call by call, whether the Java plugin or the built-in
 * substitute answers. The substitute is chosen at construction when no plugin class is named, or
 * later by WatchPluginInit when the plugin's init fails or stays unanswered. That change goes one
 * way for the life of the object. UseAndroidPlugin has to come before the first use, and Shutdown
 * clears the class-wide state for another run.
 */
#include "game/sdk/VantorSDK.h"

#include <atomic>
#include <chrono>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "game/sdk/VantorCallbackManager.h"
#include "game/sdk/VantorEditor.h"

namespace {
// Read from any thread by the error forwarding; written on the main thread. A lock, as
// std::atomic<std::shared_ptr> is (the browser build's libc++ has none of its own).
std::mutex instanceLock;
std::shared_ptr<VantorSDK> instance;

std::shared_ptr<VantorSDK> Load() {
  std::lock_guard lock(instanceLock);
  return instance;
}

// The one replaced lets go outside the lock, so its destructor may look at the instance again.
void Store(std::shared_ptr<VantorSDK> s) {
  {
    std::lock_guard lock(instanceLock);
    instance.swap(s);
  }
}

// Gives the plugin up for the substitute when its init failed, or when it stays silent too long.
Routine WatchPluginInit(std::shared_ptr<PluginInit> init, InitSuccessCallback success, InitFailedCallback failed) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(PluginInit::answerSeconds);
  Wait settled = WaitUntil([init, deadline] {
    return init->state() == PluginInit::State::Failed || VantorCallbackManager::HeardFromPlugin() ||
           std::chrono::steady_clock::now() > deadline;
  });
  co_await settled;
  // A failed init wins over any message received. Otherwise one message is enough to keep the
  // plugin, even if the deadline has passed too.
  if (init->state() != PluginInit::State::Failed && VantorCallbackManager::HeardFromPlugin()) co_return;
  const std::string why = init->state() == PluginInit::State::Failed
                              ? "its init failed"
                              : "it sent nothing in the " + std::to_string(int(PluginInit::answerSeconds)) +
                                    " s after init";
  // Fetched anew, since the SDK may have been shut down during the wait; then there is nothing to
  // switch.
  if (std::shared_ptr<VantorSDK> sdk = Load()) sdk->UseSubstitute(why, std::move(success), std::move(failed));
}
}  // namespace

VantorSDK::VantorSDK() {
  if (ANDROID_CLASS_NAME.empty()) {
    owned_ = std::make_unique<VantorEditor>();
    editor_ = owned_.get();
  }
}

void VantorSDK::UseSubstitute(const std::string& why, InitSuccessCallback success, InitFailedCallback failed) {
  if (editor_) return;
  Log::Error("SDK: the plugin " + ANDROID_CLASS_NAME + " cannot be initialised (" + why +
             "); the game plays on with the built-in SDK substitute");
  // Comes before the substitute's Init, which reports success at once; a late plugin answer would
  // otherwise call the game's callback a second time.
  VantorCallbackManager::IgnorePlugin();
  owned_ = std::make_unique<VantorEditor>();
  // Published only once the object is fully built, because other threads read editor_ without a
  // lock.
  editor_ = owned_.get();
  editor_.load()->Init(std::move(success), std::move(failed));
}

VantorSDK::~VantorSDK() = default;

// The raw pointer is good only until Shutdown lets the object go. Load and Store lock separately,
// so creation must stay on one thread, or two callers could each make an SDK.
VantorSDK* VantorSDK::GetInstance() {
  std::shared_ptr<VantorSDK> s = Load();
  if (!s) {
    s.reset(new VantorSDK());
    Store(s);
  }
  return s.get();
}

bool VantorSDK::IsCreated() { return Load() != nullptr; }

std::shared_ptr<VantorSDK> VantorSDK::Shared() { return Load(); }

// Takes effect when StaticInit next copies it, so a call after the first use changes nothing until
// Shutdown has run.
void VantorSDK::UseAndroidPlugin(const std::string& className) { configuredClass_ = className; }

void VantorSDK::Shutdown() {
  Store(nullptr);
  ForgetStaticInit();
  VantorCallbackManager::ResetClassState();
}

// Each operation goes to the substitute when it answers, else to the plugin.
#define VANTOR_FORWARD(call) (editor_.load() ? editor_.load()->call : VantorAndroid::call)

void VantorSDK::Init(InitSuccessCallback success, InitFailedCallback failed) {
  if (VantorEditor* substitute = editor_.load()) {
    substitute->Init(std::move(success), std::move(failed));
    return;
  }
  // Passes copies, because the watch below needs both callbacks again in case the substitute must
  // run its own Init. Without a receiver component no watch starts, and the plugin stays in
  // charge.
  VantorAndroid::Init(success, failed);
  if (VantorCallbackManager* receiver = VantorCallbackManager::Instance) {
    receiver->StartRoutine(WatchPluginInit(pluginInit_, std::move(success), std::move(failed)));
  }
}
void VantorSDK::SetClientListener(std::shared_ptr<VantorClientListener> listener) {
  // Only the chosen branch is evaluated, so the listener is moved once. Naming VantorAndroid::
  // bypasses virtual dispatch, which would lead straight back here. The macro may load editor_
  // twice because it never returns to null once set.
  VANTOR_FORWARD(SetClientListener(std::move(listener)));
}
void VantorSDK::SetBannerAdListener(std::shared_ptr<VantorBannerAdListener> listener) {
  VANTOR_FORWARD(SetBannerAdListener(std::move(listener)));
}
void VantorSDK::ShowBannerAd(BannerADPosition position) { VANTOR_FORWARD(ShowBannerAd(position)); }
void VantorSDK::DismissBannerAd() { VANTOR_FORWARD(DismissBannerAd()); }
void VantorSDK::SetInterstitialAdListener(std::shared_ptr<VantorInterstitialAdListener> listener) {
  VANTOR_FORWARD(SetInterstitialAdListener(std::move(listener)));
}
bool VantorSDK::HasInterstitialAd(const std::string& gameEntry) { return VANTOR_FORWARD(HasInterstitialAd(gameEntry)); }
void VantorSDK::ShowInterstitialAd(const std::string& gameEntry) { VANTOR_FORWARD(ShowInterstitialAd(gameEntry)); }
void VantorSDK::SetRewardedVideoAdListener(std::shared_ptr<VantorRewardedVideoAdListener> listener) {
  VANTOR_FORWARD(SetRewardedVideoAdListener(std::move(listener)));
}
bool VantorSDK::HasRewardedVideoAd(const std::string& gameEntry) { return VANTOR_FORWARD(HasRewardedVideoAd(gameEntry)); }
// The choice is made anew here, so the substitute may show a video that the plugin had reported as
// available.
void VantorSDK::ShowRewardedVideoAd(const std::string& gameEntry) { VANTOR_FORWARD(ShowRewardedVideoAd(gameEntry)); }
void VantorSDK::LogEvent(const std::string& name) { VANTOR_FORWARD(LogEvent(name)); }
void VantorSDK::LogEventStatus(const std::string& name, const std::string& value) {
  VANTOR_FORWARD(LogEventStatus(name, value));
}
void VantorSDK::LogEventNormal(const std::string& name, const EventData& data) {
  VANTOR_FORWARD(LogEventNormal(name, data));
}
void VantorSDK::CollectEmail(const std::string& email) { VANTOR_FORWARD(CollectEmail(email)); }
// Reached from any thread through the error forwarding, which is why editor_ is read atomically.
void VantorSDK::ReportError(const std::string& msg, const std::string& title) { VANTOR_FORWARD(ReportError(msg, title)); }
void VantorSDK::ToStore() { VANTOR_FORWARD(ToStore()); }
void VantorSDK::DoPay(const std::string& info) { VANTOR_FORWARD(DoPay(info)); }
void VantorSDK::DoSub(const std::string& info) { VANTOR_FORWARD(DoSub(info)); }
bool VantorSDK::SubsAvailable() { return VANTOR_FORWARD(SubsAvailable()); }
void VantorSDK::PurchaseComplete(const std::string& info) { VANTOR_FORWARD(PurchaseComplete(info)); }
void VantorSDK::QueryIncomplete() { VANTOR_FORWARD(QueryIncomplete()); }

#undef VANTOR_FORWARD
