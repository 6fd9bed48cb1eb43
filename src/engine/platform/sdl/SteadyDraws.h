#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>

// Tells when the same draw (by key) has been asked for on `frames` consecutive frames, so a cache
// bakes a copy only for what holds still. Animated draws leave one sighting each; they are all
// forgotten once there are too many.
class SteadyDraws {
 public:
  static constexpr size_t MAX_SIGHTINGS = 1024;
  explicit SteadyDraws(uint64_t frames) : frames_(frames) {}

  bool Seen(std::string key, uint64_t frame) {
    auto it = sightings_.find(key);
    if (it == sightings_.end()) {
      if (sightings_.size() >= MAX_SIGHTINGS) sightings_.clear();
      sightings_.emplace(std::move(key), Sighting{frame, frame});
      return frames_ <= 1;
    }
    Sighting& s = it->second;
    if (frame > s.last + 1) s.first = frame;  // a gap starts the count again
    s.last = frame;
    return frame + 1 - s.first >= frames_;
  }
  void Forget(const std::string& key) { sightings_.erase(key); }
  void Clear() { sightings_.clear(); }

 private:
  struct Sighting {
    uint64_t first = 0, last = 0;
  };
  uint64_t frames_;
  std::unordered_map<std::string, Sighting> sightings_;
};
