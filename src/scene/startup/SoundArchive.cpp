/*
 * Turns the clips into one flat byte string and back, by position and not by name. After the clip
 * count, each slot has a presence byte and, when that is 1, the clip's fields and its raw 16-bit
 * samples. Encode walks All() and Decode walks Slots(), so the two must list the clips in the same
 * order.
 */
#include "scene/startup/SoundArchive.h"

#include <vector>

#include "scene/startup/ByteReader.h"
#include "scene/startup/ByteWriter.h"

namespace {
// Decode alone applies these limits, so allowing clips beyond them means raising them here too.
constexpr size_t MAX_NAME = 256;
constexpr int32_t MAX_RATE = 384000, MAX_CHANNELS = 8;
}  // namespace

std::string SoundArchive::Encode(const GameSounds& sounds) {
  std::vector<AudioClip> clips = sounds.All();
  ByteWriter w;
  w.Put(uint32_t(clips.size()));
  for (const AudioClip& c : clips) {
    w.Put(uint8_t(c ? 1 : 0));
    // An empty slot is still written as its zero byte, which keeps later clips in their places.
    if (!c) continue;
    w.String(c->name);
    w.Put(int32_t(c->sampleRate));
    w.Put(int32_t(c->channels));
    w.Put(uint64_t(c->samples.size()));
    w.Raw(c->samples.data(), c->samples.size() * sizeof(int16_t));
  }
  return std::move(w.bytes());
}

std::optional<GameSounds> SoundArchive::Decode(std::string_view bytes) {
  ByteReader r(bytes);
  GameSounds sounds;
  std::vector<AudioClip*> slots = sounds.Slots();
  uint32_t count = 0;
  if (!r.Get(count) || count != slots.size()) return std::nullopt;
  for (AudioClip* slot : slots) {
    uint8_t present = 0;
    if (!r.Get(present) || present > 1) return std::nullopt;
    if (!present) continue;
    auto c = std::make_shared<AudioClipData>();
    int32_t rate = 0, channels = 0;
    uint64_t samples = 0;
    if (!r.String(c->name, MAX_NAME) || !r.Get(rate) || !r.Get(channels) || !r.Get(samples)) return std::nullopt;
    if (rate <= 0 || rate > MAX_RATE || channels <= 0 || channels > MAX_CHANNELS) return std::nullopt;
    // Dividing avoids the overflow that samples * 2 could have: with 11 bytes left, at most 5
    // samples pass. It must come before the resize, or a damaged count could ask for a huge
    // allocation.
    if (samples > r.Left() / sizeof(int16_t)) return std::nullopt;
    c->sampleRate = rate;
    c->channels = channels;
    c->samples.resize(size_t(samples));
    if (!r.Raw(c->samples.data(), size_t(samples) * sizeof(int16_t))) return std::nullopt;
    *slot = std::move(c);
  }
  if (r.Left() != 0) return std::nullopt;
  return sounds;
}
