/*
 * Simulates playback by bookkeeping alone: Start enters a voice with a countdown, Update runs it
 * down and erases it, and the playing queries read whatever is still in that map.
 */
#include "engine/audio/null/NullAudioBackend.h"

#include <algorithm>

int NullAudioBackend::Start(const AudioClip& clip, float volume, bool loop, float pitch) {
  // The result 0 can't be mistaken for a voice, since ids begin at 1; the pitch test also keeps
  // the division below valid.
  if (!clip || clip->samples.empty() || clip->channels <= 0 || clip->sampleRate <= 0 || pitch <= 0) return 0;
  int id = nextVoice_++;
  voices_[id] = {clip->name, clip->Length() / pitch, volume, loop};
  // At 4096 records the oldest 2048 go in one erase, so later starts needn't shift the vector each
  // time; counts_ still includes them.
  if (started_.size() >= MAX_RECORDS) started_.erase(started_.begin(), started_.begin() + MAX_RECORDS / 2);
  started_.push_back({id, clip->name, volume, loop, pitch});
  ++counts_[clip->name];
  return id;
}

void NullAudioBackend::SetVolume(int voice, float volume) {
  if (auto it = voices_.find(voice); it != voices_.end()) it->second.volume = volume;
}

void NullAudioBackend::Update(float realDelta) {
  if (paused_) return;
  for (auto it = voices_.begin(); it != voices_.end();) {
    Voice& v = it->second;
    if (!v.loop) v.remaining -= realDelta;
    it = !v.loop && v.remaining <= 0 ? voices_.erase(it) : std::next(it);
  }
}

int NullAudioBackend::StartCount(const std::string& clipName) const {
  auto it = counts_.find(clipName);
  return it == counts_.end() ? 0 : it->second;
}

int NullAudioBackend::PlayingCount(const std::string& clipName) const {
  return int(std::count_if(voices_.begin(), voices_.end(),
                           [&](const auto& kv) { return kv.second.clipName == clipName; }));
}

float NullAudioBackend::Volume(int voice) const {
  auto it = voices_.find(voice);
  return it == voices_.end() ? -1.f : it->second.volume;
}
