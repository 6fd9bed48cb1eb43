#pragma once
#include "engine/platform/sdl/SteadyDraws.h"
#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

// Rendered text runs as textures, keyed by (font key, pixel size, text, colour), least recently
// used evicted first. A run is first drawn from its white copy tinted at draw time; a colour that
// holds for a few frames gets its own copy, since an untinted copy is much cheaper to draw.
class SdlTextCache {
 public:
  static constexpr uint32_t WHITE = 0xFFFFFFu;  // 0xRRGGBB of the run every colour starts from
  static constexpr uint64_t STEADY_FRAMES = 3;  // consecutive frames a colour holds before its own copy

  struct Entry {
    SDL_Texture* texture = nullptr;  // may come later (AttachTexture) when the owner blits the pixels itself
    int width = 0, height = 0;
    // The run's ARGB pixels (width x height) when the owner blits them itself.
    std::shared_ptr<const std::vector<uint32_t>> pixels;
  };
  // What an entry holds: a copy each for its texture and its pixels (one is counted when it has neither).
  static size_t BytesOf(const Entry& e);

  explicit SdlTextCache(size_t maxEntries = 768, size_t maxBytes = size_t(48) << 20)
      : maxEntries_(maxEntries), maxBytes_(maxBytes) {}
  // What a canvas of w x h output pixels needs: two screens of runs, between 8 and 48 MiB. The runs on one
  // screen take a fraction of a screen; a balance that counts up leaves a run per number it showed, so a
  // tight bound is reached in the first seconds of play and held from then on.
  static size_t BudgetFor(int w, int h);
  // A new bound (the output grew or shrank); evicts down to it.
  void SetMaxBytes(size_t maxBytes);
  ~SdlTextCache() { Clear(); }
  SdlTextCache(const SdlTextCache&) = delete;
  SdlTextCache& operator=(const SdlTextCache&) = delete;

  // Null when absent; a hit becomes the most recently used.
  Entry* Find(const std::string& font, int pixelSize, const std::string& text, uint32_t rgb = WHITE);
  // Takes ownership of texture; evicts as needed.
  Entry* Insert(const std::string& font, int pixelSize, const std::string& text, const Entry& e,
                uint32_t rgb = WHITE);
  // Gives an entry found or inserted here the texture it lacked (owned from now on); the next insert evicts
  // down to the bounds.
  void AttachTexture(Entry& e, SDL_Texture* texture);
  // Notes that the run was asked for in rgb on this frame; true once that has happened on
  // STEADY_FRAMES consecutive frames (an animated colour never gets there).
  bool Steady(const std::string& font, int pixelSize, const std::string& text, uint32_t rgb, uint64_t frame);
  // The frame that finds and inserts from now on are stamped with.
  void SetFrame(uint64_t frame) { frame_ = frame; }
  // Drops the runs not asked for in more than idleFrames: a number that changed is not drawn again.
  void Sweep(uint64_t idleFrames);
  void Clear();
  size_t Size() const { return map_.size(); }
  size_t Bytes() const { return bytes_; }

 private:
  static std::string Key(const std::string& font, int size, const std::string& text, uint32_t rgb);
  void EvictToBounds();  // the least recently used first, always keeping the newest
  void DropLeastRecent();  // the run at the back, with its texture
  struct Node {
    std::string key;
    Entry entry;
    uint64_t lastUsed = 0;
  };
  std::list<Node> lru_;  // front = most recent
  std::unordered_map<std::string, std::list<Node>::iterator> map_;
  SteadyDraws sightings_{STEADY_FRAMES};
  size_t maxEntries_, maxBytes_, bytes_ = 0;
  uint64_t frame_ = 0;
};
