#include "scene/startup/StartupCache.h"

#include "engine/core/Log.h"
#include "engine/io/FileReader.h"
#include "engine/io/Files.h"
#include "scene/art/GameArt.h"
#include "scene/sounds/GameSounds.h"
#include "scene/startup/ArtArchive.h"
#include "scene/startup/CacheFile.h"
#include "scene/startup/SoundArchive.h"

namespace {
// Several times what this build writes (about 17 MB and 2 MB): a larger file is not ours and is not read.
constexpr uint64_t MAX_ART_BYTES = uint64_t{256} << 20;
constexpr size_t MAX_SOUND_BYTES = size_t{64} << 20;

// Loads one file with load, which says in why what is wrong with it; a file that is there but unusable
// is said once, at info level.
template <class T>
std::optional<T> Read(const std::string& path, const std::string& key,
                      std::optional<T> (*load)(const std::string&, const std::string&, std::string&)) {
  std::optional<T> kept;
  if (!Files::Exists(path)) return kept;
  std::string why = "does not hold what this build expects";
  kept = load(path, key, why);
  if (!kept) Log::Info("cache: " + path + " not used (" + why + "); building it again");
  return kept;
}

// The pictures keep the file open and read their pixels when first drawn: those never drawn never come in.
std::optional<GameArt> ReadArt(const std::string& path, const std::string& key, std::string& why) {
  std::shared_ptr<const ByteSource> payload = CacheFile::Open(path, key, &why, MAX_ART_BYTES);
  return payload ? ArtArchive::Decode(payload) : std::nullopt;
}

// The samples are all copied out, so the file is read whole once and checked where it lies.
std::optional<GameSounds> ReadSounds(const std::string& path, const std::string& key, std::string& why) {
  std::optional<std::string> file = FileReader::Read(path, MAX_SOUND_BYTES, &why);
  std::optional<std::string_view> payload = file ? CacheFile::Unwrap(*file, key, &why) : std::nullopt;
  return payload ? SoundArchive::Decode(*payload) : std::nullopt;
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
    auto kept = Read(art, s->key, ReadArt);
    s->artMissed = !kept;
    return kept;
  });
  GameSounds::SetSource([s, sounds] {
    auto kept = Read(sounds, s->key, ReadSounds);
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
