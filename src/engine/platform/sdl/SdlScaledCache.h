#pragma once
#include "engine/platform/sdl/SteadyDraws.h"
#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct SDL_Texture;

// Resampled copies of axis-aligned sprite draws for the software renderer: a picture drawn at the
// same output size frame after frame is scaled (and nine-sliced) once, then copied pixel for pixel.
// Bounded by texture bytes, least recently used evicted first. Holds no renderer; the owner bakes.
class SdlScaledCache {
 public:
  static constexpr uint64_t STEADY_FRAMES = 3;  // consecutive frames a draw holds before it is baked

  // One draw: its source texture and the grid it maps (output pixels relative to the first corner).
  struct Key {
    SDL_Texture* source = nullptr;
    int n = 0;  // corners per side: 2 (a quad) or 4 (nine cells)
    int gx[4] = {}, gy[4] = {};
    float us[4] = {}, vs[4] = {};
  };
  struct Entry {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    uint64_t lastFrame = 0;
    // The copy's ARGB pixels when the owner blits them itself (then it may hold no texture).
    std::shared_ptr<const std::vector<uint32_t>> pixels;
  };

  explicit SdlScaledCache(size_t maxBytes = size_t(16) << 20) : maxBytes_(maxBytes) {}
  // A new bound (the output grew or shrank); evicts down to it.
  void SetMaxBytes(size_t maxBytes);
  // What a canvas of w x h output pixels needs: room for a few full-screen copies, at least 16 MiB.
  static size_t BudgetFor(int w, int h);
  ~SdlScaledCache() { Clear(); }
  SdlScaledCache(const SdlScaledCache&) = delete;
  SdlScaledCache& operator=(const SdlScaledCache&) = delete;

  // Null when absent; a hit becomes the most recently used.
  const Entry* Find(const Key& key, uint64_t frame);
  // Notes the draw on this frame; true once it has been asked for on STEADY_FRAMES consecutive frames.
  bool Steady(const Key& key, uint64_t frame);
  // Takes ownership of texture (may be null: the draw then stays unbaked); evicts as needed.
  void Insert(const Key& key, const Entry& e);
  // Drops every copy made from source (it changed or is going away).
  void Forget(SDL_Texture* source);
  // Drops copies unused for more than idleFrames.
  void Sweep(uint64_t frame, uint64_t idleFrames);
  void Clear();
  size_t Size() const { return map_.size(); }
  size_t Bytes() const { return bytes_; }

 private:
  static std::string KeyBytes(const Key& key);
  struct Node {
    std::string key;
    SDL_Texture* source;
    Entry entry;
  };
  void Erase(std::list<Node>::iterator it);
  std::list<Node> lru_;  // front = most recent
  std::unordered_map<std::string, std::list<Node>::iterator> map_;
  SteadyDraws sightings_{STEADY_FRAMES};
  size_t maxBytes_, bytes_ = 0;
};
