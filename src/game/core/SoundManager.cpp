#include "game/core/SoundManager.h"

#include "engine/audio/AudioListenerVolume.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/core/Vibration.h"

void SoundManager::Start() { instance = this; }

void SoundManager::OnDestroy() {
  // A later manager may have taken over instance, which must then stay set.
  if (instance == this) instance = nullptr;
}

void SoundManager::playSound(const AudioClip& audio) {
  auto* source = Object().AddComponent<AudioSource>();
  source->clip = audio;
  source->Play();
  source->loop = false;
  Destroy(source, EFFECT_SOURCE_LIFETIME);
}

void SoundManager::playLoop(const AudioClip& audio) {
  auto* source = GetComponent<AudioSource>();
  if (!source) source = Object().AddComponent<AudioSource>();
  source->clip = audio;
  source->loop = true;
  source->Play();
}

void SoundManager::vibrate(bool failure) {
  if (AudioListenerVolume::Get() > 0.1f) Vibration::Pulse(failure ? FAILURE_VIBRATION_MS : HIT_VIBRATION_MS);
}

// Any volume above 0.1 counts as on: 0.5 goes to 0, and 0 goes to 1.
void SoundManager::ToggleSound() { AudioListenerVolume::Set(AudioListenerVolume::Get() > 0.1f ? 0.f : 1.f); }

void SoundManager::ToggleMusic() {
  if (musicSource) musicSource->volume = musicSource->volume > 0.1f ? 0.f : 1.f;
}
