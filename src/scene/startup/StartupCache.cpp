#include "scene/startup/StartupCache.h"

#include <filesystem>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/io/DirectoryLock.h"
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

}  // namespace

bool StartupCache::Save(const std::string& dir, const std::string& path, const std::string& key,
                        const std::string& payload) {
  // The art and the sounds are written by two workers: one at a time, each under the folder's lock.
  static std::mutex writing;
  std::lock_guard hold(writing);
  std::string error;
  if (!Files::EnsureDirectory(dir, &error)) {
    Log::Info("cache: " + error);
    return false;
  }
  DirectoryLock lock;
  if (lock.Acquire(dir, &error) == DirectoryLock::Result::HeldElsewhere) {
    // The other game writes the same bytes; writing beside it would only undo one of the two renames.
    Log::Info("cache: another game is writing " + dir + "; " + path + " is left to it");
    return false;
  }
  if (!CacheFile::Save(path, key, payload, &error)) {
    Log::Info("cache: " + error);
    return false;
  }
  return true;
}

int StartupCache::RemoveStale(const std::string& dir) {
  DirectoryLock lock;
  std::error_code ec;
  if (!std::filesystem::is_directory(dir, ec) || lock.Acquire(dir) != DirectoryLock::Result::Locked) return 0;
  // Held, so no other game is writing here: a temporary is what a killed write left, as large as the file.
  return Files::RemoveStaleTemporaries(dir);
}

StartupCache::StartupCache(std::string dir, std::string key) : state_(std::make_shared<State>()) {
  state_->dir = std::move(dir);
  state_->key = std::move(key);
}

void StartupCache::Install() {
  RemoveStale(state_->dir);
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
  if (state_->artMissed.exchange(false)) Save(state_->dir, ArtPath(), state_->key, ArtArchive::Encode(art));
}

void StartupCache::WarmSounds() {
  const GameSounds& sounds = GameSounds::Get();
  if (state_->soundsMissed.exchange(false)) Save(state_->dir, SoundsPath(), state_->key, SoundArchive::Encode(sounds));
}
