#pragma once
#include "engine/core/Component.h"

class Toggle;

// The sound and music switches of the settings popup, remembered across runs. The stored choice is
// applied when the game first runs, whether or not the popup is ever opened.
class SettingsToggles : public Component {
 public:
  Ref<Toggle> sound, music;  // scene

  void Start() override;
  void SetSound(bool on);
  void SetMusic(bool on);

  static bool SoundIsOn();
  static bool MusicIsOn();

 private:
  static void ApplySound(bool on);
  static void ApplyMusic(bool on);
};
