/*
 * Keeps baked copies in a recency list, with a map from each draw's key bytes to its list node and
 * a running byte total; the three must change together. Steady counts sightings of a draw until
 * the owner bakes it, Insert stores the copy and evicts from the back, and Find moves a hit to the
 * front.
 */
#include "engine/platform/sdl/SdlScaledCache.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

std::string SdlScaledCache::KeyBytes(const Key& k) {
  // Field by field: the struct's padding must not reach the key.
  std::string s;
  // With 8-byte pointers that is 8 + 36 + 32 = 76 bytes. All four slots of each array count even
  // when n is 2, so unused ones must match too.
  s.reserve(sizeof(k.source) + sizeof(int) * 9 + sizeof(float) * 8);
  auto put = [&s](const void* p, size_t n) { s.append(static_cast<const char*>(p), n); };
  put(&k.source, sizeof(k.source));
  put(&k.n, sizeof(k.n));
  put(k.gx, sizeof(k.gx));
  put(k.gy, sizeof(k.gy));
  put(k.us, sizeof(k.us));
  put(k.vs, sizeof(k.vs));
  return s;
}

const SdlScaledCache::Entry* SdlScaledCache::Find(const Key& key, uint64_t frame) {
  auto it = map_.find(KeyBytes(key));
  if (it == map_.end()) return nullptr;
  // Splicing relinks the node without moving it, so the iterator in map_ and entry pointers stay
  // valid.
  lru_.splice(lru_.begin(), lru_, it->second);
  it->second->entry.lastFrame = frame;
  return &it->second->entry;
}

bool SdlScaledCache::Steady(const Key& key, uint64_t frame) {
  return sightings_.Seen(KeyBytes(key), frame);
}

void SdlScaledCache::Insert(const Key& key, const Entry& e) {
  std::string k = KeyBytes(key);
  sightings_.Forget(k);
  if (auto it = map_.find(k); it != map_.end()) Erase(it->second);
  lru_.push_front({k, key.source, e});
  map_[k] = lru_.begin();
  bytes_ += size_t(e.width) * e.height * 4;
  while (lru_.size() > 1 && bytes_ > maxBytes_) Erase(std::prev(lru_.end()));
}

void SdlScaledCache::SetMaxBytes(size_t maxBytes) {
  maxBytes_ = maxBytes;
  while (lru_.size() > 1 && bytes_ > maxBytes_) Erase(std::prev(lru_.end()));
}

size_t SdlScaledCache::BudgetFor(int w, int h) {
  // A popup's panel, its pictures and the screen behind it take about three screens of copies; fewer
  // evicts and re-bakes some of them every frame.
  constexpr size_t SCREENS = 4, FLOOR = size_t(16) << 20;
  // 1920 x 1080 gives 33,177,600 bytes; 1024 x 768 gives 12,582,912 and is raised to the floor.
  return std::max(FLOOR, SCREENS * size_t(std::max(w, 0)) * size_t(std::max(h, 0)) * 4);
}

void SdlScaledCache::Erase(std::list<Node>::iterator it) {
  bytes_ -= size_t(it->entry.width) * it->entry.height * 4;
  if (it->entry.texture) SDL_DestroyTexture(it->entry.texture);
  // The key lives in the node, so the map entry goes before the node is freed.
  map_.erase(it->key);
  lru_.erase(it);
}

void SdlScaledCache::Forget(SDL_Texture* source) {
  for (auto it = lru_.begin(); it != lru_.end();) {
    auto next = std::next(it);
    if (it->source == source) Erase(it);
    it = next;
  }
  sightings_.Clear();  // cheap to rebuild; keeps stale keys out
}

void SdlScaledCache::Sweep(uint64_t frame, uint64_t idleFrames) {
  for (auto it = lru_.begin(); it != lru_.end();) {
    auto next = std::next(it);
    // Insert keeps the caller's lastFrame, so list order need not follow age and the whole list is
    // walked.
    if (frame - it->entry.lastFrame > idleFrames) Erase(it);
    it = next;
  }
}

void SdlScaledCache::Clear() {
  for (auto& n : lru_)
    if (n.entry.texture) SDL_DestroyTexture(n.entry.texture);
  lru_.clear();
  map_.clear();
  sightings_.Clear();
  bytes_ = 0;
}
