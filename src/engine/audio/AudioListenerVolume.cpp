#include "engine/audio/AudioListenerVolume.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Math.h"

void AudioListenerVolume::Set(float volume) {
  volume_ = volume == volume ? math::Clamp01(volume) : 0.f;  // NaN mutes rather than poisons the mix
  if (AudioSystem* system = AudioSystem::Current()) system->ApplyVolumes();
}
