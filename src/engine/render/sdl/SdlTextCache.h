#pragma once
#include <cstddef>
#include <list>
#include <string>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;

// Rendered text runs as textures, keyed by (font key, pixel size, text), least recently used
// evicted first. Text is rendered white; the draw tints it, so a colour change costs nothing.
class SdlTextCache {
 public:
  struct Entry {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
  };

  explicit SdlTextCache(size_t maxEntries = 768, size_t maxBytes = size_t(96) << 20)
      : maxEntries_(maxEntries), maxBytes_(maxBytes) {}
  ~SdlTextCache() { Clear(); }
  SdlTextCache(const SdlTextCache&) = delete;
  SdlTextCache& operator=(const SdlTextCache&) = delete;

  // Null when absent; a hit becomes the most recently used.
  const Entry* Find(const std::string& font, int pixelSize, const std::string& text);
  // Takes ownership of texture; evicts as needed.
  const Entry* Insert(const std::string& font, int pixelSize, const std::string& text, const Entry& e);
  void Clear();
  size_t Size() const { return map_.size(); }
  size_t Bytes() const { return bytes_; }

 private:
  static std::string Key(const std::string& font, int size, const std::string& text);
  struct Node {
    std::string key;
    Entry entry;
  };
  std::list<Node> lru_;  // front = most recent
  std::unordered_map<std::string, std::list<Node>::iterator> map_;
  size_t maxEntries_, maxBytes_, bytes_ = 0;
};
