/*
 * Starts a component's clips as voices on the current AudioSystem's backend and tracks their ids.
 * Play and PlayOneShot both go through StartVoice, which registers the source with the system on
 * first use; from then on the system calls Refresh to forget finished voices and send changed
 * volumes. Stop, disabling and destruction silence the voices, while Detach cuts the link when the
 * system goes first.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioListenerVolume.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"

namespace {
constexpr float MIN_PITCH = 0.05f, MAX_PITCH = 8.f;

float Effective(float volume, float scale) {
  // NaN is the one value unequal to itself; it counts as silence here.
  float v = volume == volume ? volume : 0.f;
  // Clamped after multiplying: volume 0.8, scale 0.5 and listener 0.5 give 0.2, while 0.8 with
  // scale 2 and listener 1 gives 1.
  return math::Clamp01(v * scale * AudioListenerVolume::Get());
}
}  // namespace

AudioSource::~AudioSource() {
  if (system_) {
    Stop();
    // The system holds a raw pointer to this source, which must be gone from its list before the
    // memory is.
    system_->Unregister(this);
  }
}

int AudioSource::StartVoice(const AudioClip& c, float scale, bool looping) {
  if (!c || c->samples.empty()) return 0;
  if (!IsActiveAndEnabled()) {
    Log::Warning("AudioSource on " + Object().Path() + ": cannot play while inactive");
    return 0;
  }
  AudioSystem* system = AudioSystem::Current();
  if (!system) return 0;  // no sound installed (tests, tools): silence
  if (system_ != system) {
    if (system_) system_->Unregister(this);
    system_ = system;
    system_->Register(this);
  }
  float p = pitch == pitch ? std::clamp(pitch, MIN_PITCH, MAX_PITCH) : 1.f;
  return system_->Backend().Start(c, Effective(volume, scale), looping, p);
}

void AudioSource::Play() {
  if (system_ && main_.id) system_->Backend().Stop(main_.id);
  main_ = {};
  int id = StartVoice(clip, 1, loop);
  if (id) main_ = {id, 1, Effective(volume, 1)};
}

void AudioSource::PlayOneShot(const AudioClip& oneShot, float volumeScale) {
  float scale = volumeScale == volumeScale ? std::max(0.f, volumeScale) : 0.f;
  int id = StartVoice(oneShot, scale, false);
  if (id) oneShots_.push_back({id, scale, Effective(volume, scale)});
}

void AudioSource::Stop() {
  if (system_) {
    if (main_.id) system_->Backend().Stop(main_.id);
    for (const Voice& v : oneShots_) system_->Backend().Stop(v.id);
  }
  main_ = {};
  oneShots_.clear();
}

bool AudioSource::isPlaying() const {
  if (!system_) return false;
  AudioBackend& b = system_->Backend();
  if (main_.id && b.IsPlaying(main_.id)) return true;
  return std::any_of(oneShots_.begin(), oneShots_.end(), [&](const Voice& v) { return b.IsPlaying(v.id); });
}

void AudioSource::Start() {
  if (playOnStart) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

void AudioSource::Refresh() {
  AudioBackend& b = system_->Backend();
  auto push = [&](Voice& v) {
    float want = Effective(volume, v.scale);
    // applied is the volume last sent, so an unchanged voice costs no backend call.
    if (want != v.applied) {
      b.SetVolume(v.id, want);
      v.applied = want;
    }
  };
  if (main_.id) {
    if (b.IsPlaying(main_.id)) push(main_);
    else main_ = {};
  }
  std::erase_if(oneShots_, [&](const Voice& v) { return !b.IsPlaying(v.id); });
  for (Voice& v : oneShots_) push(v);
}

void AudioSource::Detach() {
  // No Stop here: the system halts all voices itself right after detaching its sources.
  system_ = nullptr;
  main_ = {};
  oneShots_.clear();
}
