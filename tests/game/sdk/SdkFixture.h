/*
 * Gives the SDK tests a fresh bridge and a listener that writes down what it hears. The
 * constructor drops a bridge left from before, picks the plugin class and installs the message
 * channel; the bridge itself is made when a test first asks for it through Sdk() or Receiver().
 * Messages posted to the channel are handed over as the engine runs frames, go to the receiver
 * object and from there to the RecordingListener. Bridge, plugin class and current channel belong
 * to the whole process, so the destructor resets all three.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/java/MessageChannel.h"
#include "game/sdk/VantorBannerAdListener.h"
#include "game/sdk/VantorCallbackManager.h"
#include "game/sdk/VantorClientListener.h"
#include "game/sdk/VantorInterstitialAdListener.h"
#include "game/sdk/VantorRewardedVideoAdListener.h"
#include "game/sdk/VantorSDK.h"
#include "support/LogCapture.h"

// One listener of every kind, recording "method(argument)" and the thread of each call.
struct RecordingListener : VantorClientListener,
                           VantorBannerAdListener,
                           VantorInterstitialAdListener,
                           VantorRewardedVideoAdListener {
  // Runs in step with threads: calls[i] was made on threads[i]. A test that compares threads after
  // an earlier phase has to clear both.
  std::vector<std::string> calls;
  std::vector<std::thread::id> threads;
  // Runs on the thread that delivers the message and takes no lock, so the lists rely on delivery
  // and test sharing one thread.
  void Note(std::string s) {
    calls.push_back(std::move(s));
    threads.push_back(std::this_thread::get_id());
  }
  void onStuffTurnChanged(bool isOpen) override { Note(std::string("onStuffTurnChanged(") + (isOpen ? "true" : "false") + ")"); }
  void abVersion(const std::string& v) override { Note("abVersion(" + v + ")"); }
  void paidSuccess(const std::string& i) override { Note("paidSuccess(" + i + ")"); }
  void paidCancel() override { Note("paidCancel()"); }
  void paidError(const std::string& e) override { Note("paidError(" + e + ")"); }
  void incompleteList(const std::string& i) override { Note("incompleteList(" + i + ")"); }
  void subsAvailable(bool a) override { Note(std::string("subsAvailable(") + (a ? "true" : "false") + ")"); }
  void startTime(const std::string& t) override { Note("startTime(" + t + ")"); }
  void onBannerShow(const std::string& g) override { Note("onBannerShow(" + g + ")"); }
  void onBannerClicked(const std::string& g) override { Note("onBannerClicked(" + g + ")"); }
  void onBannerClose(const std::string& g) override { Note("onBannerClose(" + g + ")"); }
  void onInterstitialAdShow(const std::string& g) override { Note("onInterstitialAdShow(" + g + ")"); }
  void onInterstitialAdClicked(const std::string& g) override { Note("onInterstitialAdClicked(" + g + ")"); }
  void onInterstitialAdClose(const std::string& g) override { Note("onInterstitialAdClose(" + g + ")"); }
  void onRewardedVideoAdPlayStart(const std::string& g) override { Note("onRewardedVideoAdPlayStart(" + g + ")"); }
  void onRewardedVideoAdClosed(const std::string& g) override { Note("onRewardedVideoAdClosed(" + g + ")"); }
  void onRewardedVideoAdPlayClicked(const std::string& g) override { Note("onRewardedVideoAdPlayClicked(" + g + ")"); }
  void onReward(const std::string& g) override { Note("onReward(" + g + ")"); }
};

// A fresh bridge on an engine with a manual clock (0.25 s per frame) and the message channel. The
// plugin class is chosen before the bridge is made; empty: the substitute answers.
struct SdkFixture : ::testing::Test {
  static constexpr float FRAME = 0.25f;
  ManualClock clock;
  Engine engine{clock, FRAME};
  MessageChannel channel;
  LogCapture log;
  // One object serves as all four kinds of listener, so calls from different kinds land in a
  // single list and their order can be compared.
  std::shared_ptr<RecordingListener> listener = std::make_shared<RecordingListener>();

  explicit SdkFixture(const std::string& pluginClass = "") {
    // Has to come before the choice of plugin class: a bridge that already exists was made with
    // the earlier choice.
    VantorSDK::Shutdown();
    VantorSDK::UseAndroidPlugin(pluginClass);
    channel.Install(engine);
    MessageChannel::SetCurrent(&channel);
  }
  ~SdkFixture() override {
    // The body runs before the members are destroyed, so the bridge is shut down while engine,
    // channel and listener still exist. Clearing the current channel here keeps the global pointer
    // from outliving the channel.
    VantorSDK::Shutdown();
    VantorSDK::UseAndroidPlugin("");
    MessageChannel::SetCurrent(nullptr);
  }
  VantorSDK& Sdk() { return *VantorSDK::GetInstance(); }
  VantorCallbackManager& Receiver() {
    // Making the bridge is what creates the receiver object, so this call has to come before
    // Instance is read.
    Sdk();
    return *VantorCallbackManager::Instance;
  }
  // Setting the client listener can replay a remembered switch at once, so calls may already hold
  // an entry when this returns.
  void RegisterAll() {
    VantorCallbackManager::SetVantorClientListener(listener);
    Sdk().SetBannerAdListener(listener);
    Sdk().SetInterstitialAdListener(listener);
    Sdk().SetRewardedVideoAdListener(listener);
  }
  // Compares whole texts at Info level: a line that merely contains the wanted text does not
  // count, nor does a warning or an error.
  bool Logged(const std::string& exact) const {
    for (const std::string& t : log.Texts(LogLevel::Info))
      if (t == exact) return true;
    return false;
  }
  int CountLogged(const std::string& exact) const {
    int n = 0;
    // The comparison adds 1 for a match and 0 otherwise.
    for (const std::string& t : log.Texts(LogLevel::Info)) n += t == exact;
    return n;
  }
};
