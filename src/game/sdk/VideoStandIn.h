#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"

class Slider;
class Text;

// Where no plugin plays videos, the substitute's rewarded video: a full-screen stand-in that takes every
// press and counts a few seconds of game time down, so the player sees the video a prize is paid for;
// its end hands the video's answers on. Game time holds still with the game, as a real video does when
// the game is not in front.
class VideoStandIn : public Component {
 public:
  static inline VideoStandIn* Instance = nullptr;

  Ref<SceneObject> screen;  // scene: what shows while a video plays
  Ref<Text> countdown;      // scene: the whole seconds left
  Ref<Slider> progress;     // scene: how much has played
  Ref<SceneObject> spinner;  // scene: the video's target, turning while it plays
  Ref<SceneObject> thrower;  // scene: the video's knife in hand, thrown up at the target now and then
  std::vector<Ref<SceneObject>> stuck;  // scene: hidden under the spinner, shown one a throw where it lands
  float seconds = 5;                    // scene
  float spinDegreesPerSecond = 120;     // scene
  float throwEvery = 1.1f;              // scene: seconds from one throw to the next
  float flightSeconds = 0.12f;          // scene
  float restY = 0, hitY = 0;            // scene: the knife's local y in hand and as it lands

  void Awake() override;
  void OnDestroy() override;
  void Update() override;

  // Shows the stand-in and runs atEnd once it has played; a video asked for while one plays follows it.
  void Play(std::function<void()> atEnd);
  bool IsPlaying() const { return !queue_.empty(); }
  float SecondsLeft() const { return left_; }

 private:
  void Begin();
  void ShowTime();
  void Animate(float dt);
  std::vector<std::function<void()>> queue_;  // the one playing first
  float left_ = 0;
  float played_ = 0;  // seconds of the current video
  size_t landed_ = 0;
};
