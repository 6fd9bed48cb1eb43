#pragma once
#include <string>

#include "engine/core/Component.h"

class Slider;
class Text;

// The start-up gate: a bar of four reports; at the full bar the game opens, or, with a sheet in error or the
// SDK not initialised, the player is asked to check the connection and offered a retry.
class LoadinScreen : public Component {
 public:
  static inline LoadinScreen* instance = nullptr;
  static constexpr int STEPS_NEEDED = 4;
  static constexpr const char* CONNECTING = "Connecting";
  static constexpr const char* CHECK_CONNECTION = "Please check connection";
  static constexpr float FILL_SECONDS = 0.25f;  // the bar eases to each new report in about this long
  static constexpr float SPIN_DEGREES_PER_SECOND = 90.f;

  // Scene values.
  Ref<Slider> slider;
  Ref<SceneObject> game;     // the game root, hidden until loading ends
  Ref<SceneObject> button;   // the retry button, shown only after a failed check
  Ref<Text> loadingTxt;      // the status line
  Ref<SceneObject> spinner;  // turns while waiting, so a slow start never looks frozen

  bool error = false;  // the last sheet download event was a failure
  int steps = 0;       // reports counted, at most STEPS_NEEDED

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void LoadGame();
  void RetryLoading();
  void Loaded();

 private:
  void SetStatus(const char* english);
};
