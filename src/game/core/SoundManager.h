#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

class AudioSource;

// Plays the short effects (each on its own temporary source) and holds the music source.
class SoundManager : public Component {
 public:
  static inline SoundManager* instance = nullptr;
  static constexpr float EFFECT_SOURCE_LIFETIME = 3.f;

  AudioClip shoot, collected, singletick, win, knives, fragments, click, earnCash, error, settlement,
      crediting, metalHit, woodHit, bossHit, lastHit;
  Ref<AudioSource> musicSource;  // scene

  void Start() override;
  void OnDestroy() override;

  void playSound(const AudioClip& audio);
  void playLoop(const AudioClip& audio);
  void ToggleSound();
  // A hit's short pulse, a failure's stronger one, where the device vibrates; none with the sound off.
  void vibrate(bool failure);
  static constexpr int HIT_VIBRATION_MS = 25, FAILURE_VIBRATION_MS = 120;
  void ToggleMusic();

  // Plays through the manager once it has run; before that there is nothing to play on.
  static void Play(const AudioClip& audio) {
    if (instance) instance->playSound(audio);
  }
};
