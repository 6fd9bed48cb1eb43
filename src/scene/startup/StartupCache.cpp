#include "scene/startup/StartupCache.h"

#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "scene/art/GameArt.h"
#include "scene/sounds/GameSounds.h"
#include "scene/startup/ArtArchive.h"
#include "scene/startup/CacheFile.h"
#include "scene/startup/SoundArchive.h"

namespace {
// Opens and decodes one file; a file that is there but unusable is said once, at info level.
template <class Decode>
auto Read(const std::string& path, const std::string& key, Decode decode)
    -> decltype(decode(std::shared_ptr<const ByteSource>())) {
  decltype(decode(std::shared_ptr<const ByteSource>())) decoded;
  if (!Files::Exists(path)) return decoded;
  std::string why;
  if (std::shared_ptr<const ByteSource> payload = CacheFile::Open(path, key, &why)) {
    decoded = decode(payload);
    if (!decoded) why = "does not hold what this build expects";
  }
  if (!decoded) Log::Info("cache: " + path + " not used (" + why + "); building it again");
  return decoded;
}

// The pictures keep the file open and read their pixels when first drawn: those never drawn never come in.
std::optional<GameArt> DecodeArt(const std::shared_ptr<const ByteSource>& payload) {
  return ArtArchive::Decode(payload);
}

std::optional<GameSounds> DecodeSounds(const std::shared_ptr<const ByteSource>& payload) {
  // The samples are copied out whole: the audio backend converts them all when it opens anyway.
  std::string bytes(size_t(payload->Size()), '\0');
  if (!payload->Read(0, bytes.data(), bytes.size())) return std::nullopt;
  return SoundArchive::Decode(bytes);
}

void Write(const std::string& dir, const std::string& path, const std::string& key, const std::string& payload) {
  std::string error;
  if (!Files::EnsureDirectory(dir, &error)) {
    Log::Info("cache: " + error);
    return;
  }
  // A killed write leaves a temporary as large as the file; one that another game is writing right now
  // goes too, and that game's rename then fails harmlessly: its next start writes the file again.
  Files::RemoveStaleTemporaries(dir);
  if (!CacheFile::Save(path, key, payload, &error)) Log::Info("cache: " + error);
}
}  // namespace

StartupCache::StartupCache(std::string dir, std::string key) : state_(std::make_shared<State>()) {
  state_->dir = std::move(dir);
  state_->key = std::move(key);
}

void StartupCache::Install() {
  std::shared_ptr<State> s = state_;
  std::string art = ArtPath(), sounds = SoundsPath();
  GameArt::SetSource([s, art] {
    auto kept = Read(art, s->key, DecodeArt);
    s->artMissed = !kept;
    return kept;
  });
  GameSounds::SetSource([s, sounds] {
    auto kept = Read(sounds, s->key, DecodeSounds);
    s->soundsMissed = !kept;
    return kept;
  });
}

void StartupCache::WarmArt() {
  const GameArt& art = GameArt::Get();
  if (state_->artMissed.exchange(false)) Write(state_->dir, ArtPath(), state_->key, ArtArchive::Encode(art));
}

void StartupCache::WarmSounds() {
  const GameSounds& sounds = GameSounds::Get();
  if (state_->soundsMissed.exchange(false)) Write(state_->dir, SoundsPath(), state_->key, SoundArchive::Encode(sounds));
}
