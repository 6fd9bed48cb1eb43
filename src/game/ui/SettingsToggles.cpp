/*
 * Keeps the stored choice, the toggle and the sound manager's state in step. Start applies the
 * stored values first, then sets up the toggles; later changes go through SetSound and SetMusic,
 * which save and then apply. Applying a state already in force does nothing.
 */
#include "game/ui/SettingsToggles.h"

#include "engine/audio/AudioListenerVolume.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Toggle.h"
#include "game/core/PrefKeys.h"
#include "game/core/SoundManager.h"

namespace {
constexpr float AUDIBLE = 0.1f;  // the manager's own line between on and off
}

bool SettingsToggles::SoundIsOn() { return AudioListenerVolume::Get() > AUDIBLE; }

// With no manager or music source, music counts as off; so does a volume of exactly 0.1.
bool SettingsToggles::MusicIsOn() {
  SoundManager* sm = SoundManager::instance;
  return sm && sm->musicSource && sm->musicSource->volume > AUDIBLE;
}

void SettingsToggles::Start() {
  const bool soundOn = PrefKeys::SoundOn.Get() != 0, musicOn = PrefKeys::MusicOn.Get() != 0;
  ApplySound(soundOn);
  ApplyMusic(musicOn);
  if (sound) {
    // Shows the stored choice without raising a change event; the listener is added afterwards, so
    // only later changes are saved.
    sound->SetIsOnWithoutNotify(soundOn);
    sound->onValueChanged.AddListener([this](bool on) { SetSound(on); });
  }
  if (music) {
    music->SetIsOnWithoutNotify(musicOn);
    music->onValueChanged.AddListener([this](bool on) { SetMusic(on); });
  }
}

void SettingsToggles::SetSound(bool on) {
  PrefKeys::SoundOn.Set(on ? 1 : 0);
  ApplySound(on);
}

void SettingsToggles::SetMusic(bool on) {
  PrefKeys::MusicOn.Set(on ? 1 : 0);
  ApplyMusic(on);
}

// The manager only flips: flip when the state differs from the choice.
void SettingsToggles::ApplySound(bool on) {
  if (SoundManager* sm = SoundManager::instance; sm && SoundIsOn() != on) sm->ToggleSound();
}

void SettingsToggles::ApplyMusic(bool on) {
  if (SoundManager* sm = SoundManager::instance; sm && MusicIsOn() != on) sm->ToggleMusic();
}
