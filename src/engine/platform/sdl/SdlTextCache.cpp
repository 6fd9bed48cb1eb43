/*
 * Stores text runs in a recency list indexed by a map of joined string keys, while bytes_ tracks
 * what the entries hold. Find and Insert stamp a run with the frame last set and put it at the
 * front, so both eviction and Sweep can work from the back. Steady counts sightings per key, and
 * Insert forgets them.
 */
#include "engine/platform/sdl/SdlTextCache.h"

#include <algorithm>

#include <SDL.h>

std::string SdlTextCache::Key(const std::string& font, int size, const std::string& text, uint32_t rgb) {
  // The text goes last, so a separator inside it cannot shift the fields before it.
  return font + '\x1f' + std::to_string(size) + '\x1f' + std::to_string(rgb & 0xFFFFFFu) + '\x1f' + text;
}

size_t SdlTextCache::BytesOf(const Entry& e) {
  size_t copies = size_t(e.texture != nullptr) + size_t(e.pixels != nullptr);
  // A 100 x 20 run counts 8000 bytes with a texture or pixels alone, 16000 with both.
  return size_t(e.width) * size_t(e.height) * 4 * (copies ? copies : 1);
}

void SdlTextCache::AttachTexture(Entry& e, SDL_Texture* texture) {
  // BytesOf depends on whether a texture is set, so the old size comes off before the change and
  // the new one goes on after.
  bytes_ -= BytesOf(e);
  if (e.texture) SDL_DestroyTexture(e.texture);
  e.texture = texture;
  bytes_ += BytesOf(e);
}

size_t SdlTextCache::BudgetFor(int w, int h) {
  constexpr size_t SCREENS = 2, FLOOR = size_t(8) << 20, CEILING = size_t(48) << 20;
  // 1920 x 1080 gives 16,588,800 bytes, between the bounds; 3840 x 2160 gives 66,355,200 and is
  // cut to the ceiling.
  return std::clamp(SCREENS * size_t(std::max(w, 0)) * size_t(std::max(h, 0)) * 4, FLOOR, CEILING);
}

void SdlTextCache::SetMaxBytes(size_t maxBytes) {
  maxBytes_ = maxBytes;
  EvictToBounds();
}

void SdlTextCache::DropLeastRecent() {
  // The list must not be empty here; both callers check.
  Node& old = lru_.back();
  bytes_ -= BytesOf(old.entry);
  SDL_DestroyTexture(old.entry.texture);
  map_.erase(old.key);
  lru_.pop_back();
}

void SdlTextCache::EvictToBounds() {
  while (lru_.size() > 1 && (lru_.size() > maxEntries_ || bytes_ > maxBytes_)) DropLeastRecent();
}

SdlTextCache::Entry* SdlTextCache::Find(const std::string& font, int size, const std::string& text, uint32_t rgb) {
  auto it = map_.find(Key(font, size, text, rgb));
  if (it == map_.end()) return nullptr;
  lru_.splice(lru_.begin(), lru_, it->second);
  it->second->lastUsed = frame_;
  return &it->second->entry;
}

SdlTextCache::Entry* SdlTextCache::Insert(const std::string& font, int size, const std::string& text, const Entry& e,
                                          uint32_t rgb) {
  std::string key = Key(font, size, text, rgb);
  if (auto it = map_.find(key); it != map_.end()) {
    bytes_ -= BytesOf(it->second->entry);
    SDL_DestroyTexture(it->second->entry.texture);
    lru_.erase(it->second);
    map_.erase(it);
  }
  sightings_.Forget(key);
  lru_.push_front({key, e, frame_});
  map_[key] = lru_.begin();
  bytes_ += BytesOf(e);
  EvictToBounds();
  // Eviction stops at one run, so the front node just added is still there to point to.
  return &lru_.front().entry;
}

bool SdlTextCache::Steady(const std::string& font, int size, const std::string& text, uint32_t rgb,
                          uint64_t frame) {
  return sightings_.Seen(Key(font, size, text, rgb), frame);
}

// Unlike EvictToBounds, this may empty the cache.
void SdlTextCache::Sweep(uint64_t idleFrames) {
  // Least recently used last: the idle ones are all at the back.
  while (!lru_.empty() && frame_ - lru_.back().lastUsed > idleFrames) DropLeastRecent();
}

void SdlTextCache::Clear() {
  for (auto& n : lru_) SDL_DestroyTexture(n.entry.texture);
  lru_.clear();
  map_.clear();
  sightings_.Clear();
  bytes_ = 0;
}
