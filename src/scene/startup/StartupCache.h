#pragma once
#include <atomic>
#include <memory>
#include <string>

// Keeps the built art and sounds on disk between runs of one build (art.cache and sounds.cache in its
// folder), so a start reads them instead of drawing and synthesizing them again. A file that is
// missing, from another build, cut short or damaged is ignored and written anew.
class StartupCache {
 public:
  // dir: the cache folder; key: names the build, so no other build's files are read.
  StartupCache(std::string dir, std::string key);

  // Points GameArt::Get and GameSounds::Get at the files; call before either is first asked for.
  void Install();
  // On a worker: take the art / the sounds, and write the file when they had to be made here.
  void WarmArt();
  void WarmSounds();

  // Writes one file of the folder under its lock; false (said at info level) when it cannot, or when
  // another game holds the folder and writes it meanwhile.
  static bool Save(const std::string& dir, const std::string& path, const std::string& key, const std::string& payload);
  // At start: the temporaries a killed write left, when no other game is writing the folder.
  static int RemoveStale(const std::string& dir);

  std::string ArtPath() const { return state_->dir + "/art.cache"; }
  std::string SoundsPath() const { return state_->dir + "/sounds.cache"; }

 private:
  struct State {
    std::string dir, key;
    std::atomic<bool> artMissed{false}, soundsMissed{false};  // asked, and not found usable
  };
  std::shared_ptr<State> state_;  // the sources keep it, since Get's first call may come later
};
