#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"

class Slider;
class Text;

// The start-up gate: a bar of four reports; at the full bar the game opens, or, with a sheet in error or the
// SDK not initialised, the player is asked to check the connection and offered a retry. A sheet still
// missing after OFFLINE_AFTER_SECONDS, with a copy on the device, lets the player play offline with it.
class LoadinScreen : public Component {
 public:
  static inline LoadinScreen* instance = nullptr;
  static constexpr int STEPS_NEEDED = 4;
  static constexpr const char* CONNECTING = "Connecting";
  static constexpr const char* CHECK_CONNECTION = "Please check connection";
  static constexpr float FILL_SECONDS = 0.25f;  // the bar eases to each new report in about this long
  static constexpr float SPIN_DEGREES_PER_SECOND = 90.f;
  static constexpr float OFFLINE_AFTER_SECONDS = 10.f;  // real time from the start
  static constexpr const char* PLAY_OFFLINE = "Play offline";

  // A sheet the start waits for, as its loader and this screen share it.
  struct Sheet {
    std::string copy;      // the file to play with offline; empty: none on the device
    bool in = false;       // downloaded, or read from the copy
    bool offline = false;  // the player chose the copy: the loader stops trying and reads it
  };

  // Scene values.
  Ref<Slider> slider;
  Ref<SceneObject> game;     // the game root, hidden until loading ends
  Ref<SceneObject> button;   // the retry button, shown only after a failed check
  Ref<Text> loadingTxt;      // the status line
  Ref<SceneObject> spinner;  // turns while waiting, so a slow start never looks frozen
  Ref<SceneObject> offlineButton;  // "Play offline", shown while offline play is possible

  bool error = false;  // the last sheet download event was a failure
  int steps = 0;       // reports counted, at most STEPS_NEEDED

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void LoadGame();
  void RetryLoading();
  void Loaded();
  // A loader announces its sheet; `copy` is the file it would play with offline, or empty.
  std::shared_ptr<Sheet> ExpectSheet(std::string copy);
  bool OfflinePossible() const;  // a sheet is still missing, and every missing one has its copy
  void PlayOffline();            // the offline button's action

 private:
  void SetStatus(const char* english);
  bool AllSheetsIn() const;
  std::vector<std::shared_ptr<Sheet>> sheets_;
  float waited_ = 0;      // real seconds since the first run
  bool offline_ = false;  // the player chose to play offline
};
