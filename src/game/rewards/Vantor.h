#pragma once
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "game/sdk/VantorClientListener.h"
#include "game/sdk/VantorRewardedVideoAdListener.h"

class LoadinScreen;

// The game's wrapper over the SDK bridge: initialises it, registers the game's listeners, and
// decides for each requested prize whether a rewarded video is shown or the prize paid at once.
// One per run, made with the scene.
class Vantor : public Component {
 public:
  static inline Vantor* Instance = nullptr;
  static constexpr const char* GAME_ENTRY = "game";
  static constexpr int VIDEO_BALANCE = 500;  // from this PayPal balance on, prizes wait for a video

  Ref<LoadinScreen> loading;  // scene; nothing reads it
  bool isInitialized = false;
  // The last feature switch passed on to the settings loader; empty until the SDK sent one.
  std::optional<bool> featureSwitch;

  class DemoVantorClientListener : public VantorClientListener {
   public:
    void onStuffTurnChanged(bool isOpen) override;
    void abVersion(const std::string& version) override;
    void paidSuccess(const std::string& info) override;
    void paidCancel() override;
    void paidError(const std::string& error) override;
    void incompleteList(const std::string& info) override;
    void subsAvailable(bool available) override;
    void startTime(const std::string& time) override;
  };

  class DemoVantorRewardedVideoAdListener : public VantorRewardedVideoAdListener {
   public:
    void onRewardedVideoAdPlayStart(const std::string& gameEntry) override;
    void onRewardedVideoAdClosed(const std::string& gameEntry) override;
    void onRewardedVideoAdPlayClicked(const std::string& gameEntry) override;
    void onReward(const std::string& gameEntry) override;
  };

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  bool IsRewardedAvailable();
  void ShowRewarded();
  // Pays at once, shows a video, or (no video to show) does nothing; reads GameHandler.videoRewardId.
  void ShowRewardedAd();
  // Pays the prize that GameHandler.videoRewardId names (ids 1 to 3 the amount fixed when it was
  // requested, GameHandler.videoPrize); any id outside 1 to 6 pays nothing.
  void Reward();
};
