#include "engine/platform/sdl/SdlTextCache.h"

#include <SDL.h>

std::string SdlTextCache::Key(const std::string& font, int size, const std::string& text, uint32_t rgb) {
  return font + '\x1f' + std::to_string(size) + '\x1f' + std::to_string(rgb & 0xFFFFFFu) + '\x1f' + text;
}

const SdlTextCache::Entry* SdlTextCache::Find(const std::string& font, int size, const std::string& text,
                                              uint32_t rgb) {
  auto it = map_.find(Key(font, size, text, rgb));
  if (it == map_.end()) return nullptr;
  lru_.splice(lru_.begin(), lru_, it->second);
  it->second->lastUsed = frame_;
  return &it->second->entry;
}

const SdlTextCache::Entry* SdlTextCache::Insert(const std::string& font, int size, const std::string& text,
                                                const Entry& e, uint32_t rgb) {
  std::string key = Key(font, size, text, rgb);
  if (auto it = map_.find(key); it != map_.end()) {
    bytes_ -= size_t(it->second->entry.width) * it->second->entry.height * 4;
    SDL_DestroyTexture(it->second->entry.texture);
    lru_.erase(it->second);
    map_.erase(it);
  }
  sightings_.Forget(key);
  lru_.push_front({key, e, frame_});
  map_[key] = lru_.begin();
  bytes_ += size_t(e.width) * e.height * 4;
  while (lru_.size() > 1 && (lru_.size() > maxEntries_ || bytes_ > maxBytes_)) {
    Node& old = lru_.back();
    bytes_ -= size_t(old.entry.width) * old.entry.height * 4;
    SDL_DestroyTexture(old.entry.texture);
    map_.erase(old.key);
    lru_.pop_back();
  }
  return &lru_.front().entry;
}

bool SdlTextCache::Steady(const std::string& font, int size, const std::string& text, uint32_t rgb,
                          uint64_t frame) {
  return sightings_.Seen(Key(font, size, text, rgb), frame);
}

void SdlTextCache::Sweep(uint64_t idleFrames) {
  // Least recently used last: the idle ones are all at the back.
  while (!lru_.empty() && frame_ - lru_.back().lastUsed > idleFrames) {
    Node& old = lru_.back();
    bytes_ -= size_t(old.entry.width) * old.entry.height * 4;
    SDL_DestroyTexture(old.entry.texture);
    map_.erase(old.key);
    lru_.pop_back();
  }
}

void SdlTextCache::Clear() {
  for (auto& n : lru_) SDL_DestroyTexture(n.entry.texture);
  lru_.clear();
  map_.clear();
  sightings_.Clear();
  bytes_ = 0;
}
