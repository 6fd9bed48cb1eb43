/*
 * Opens fonts on demand and keeps them by key and pixel size, while a background job started in
 * the constructor finds the files. The first key looked up waits for that job; its outcome then
 * stays in files_ or missing_, so a failure is logged once. Drawing and measuring fonts are kept
 * apart, since a measuring font changes size from call to call.
 */
#include "engine/platform/sdl/SdlFontLibrary.h"

#include <SDL_ttf.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Utf8.h"

namespace {

// The keys there are; where each one's file is comes from the build's locator (fontconfig, or the page's files).
constexpr const char* KEYS[] = {"sans", "sans-bold", "cjk", "cjk-bold"};

constexpr size_t MAX_OPEN_FONTS = 48;
}  // namespace

SdlFontLibrary::SdlFontLibrary() {
  locating_ = BackgroundJob([this] { located_ = LocateAll(); });
}

SdlFontLibrary::~SdlFontLibrary() {
  // The worker writes located_, so it must finish before the members go.
  locating_.Join();
  for (auto& [k, f] : open_) TTF_CloseFont(f);
  for (auto& [k, m] : measuring_) TTF_CloseFont(m.font);
}

const SdlFontLibrary::FontFile* SdlFontLibrary::FileFor(const std::string& key) {
  if (auto it = files_.find(key); it != files_.end()) return &it->second;
  if (missing_.count(key)) return nullptr;
  locating_.Join();
  // Map nodes do not move, so the returned pointer stays valid until Get erases the key.
  if (auto it = located_.find(key); it != located_.end()) return &(files_[key] = it->second);
  missing_[key] = true;
  Log::Error("font not found: \"" + key + "\"");
  return nullptr;
}

std::string_view SdlFontLibrary::KeyFor(std::string_view key, std::string_view text) {
  bool known = false;
  for (const char* k : KEYS) known = known || key == k;
  if (!known) key = "sans";
  // Only the sans keys are scanned: "sans-bold" with one wide character becomes "cjk-bold", while
  // an explicit cjk key is kept.
  if (key.substr(0, 4) != "sans") return key;
  for (size_t i = 0; i < text.size(); i += utf8::CharLength(text, i))
    if (utf8::IsWide(utf8::Decode(text, i))) return key == "sans-bold" ? "cjk-bold" : "cjk";
  return key;
}

TTF_Font* SdlFontLibrary::Get(std::string_view keyView, int pixelSize) {
  pixelSize = std::clamp(pixelSize, 1, 1024);
  std::string key(keyView);
  auto slot = std::make_pair(key, pixelSize);
  if (auto it = open_.find(slot); it != open_.end()) return it->second;
  const FontFile* file = FileFor(key);
  // The fallback recurses at most once, because a failing "sans" ends with null.
  if (!file) return key == "sans" ? nullptr : Get("sans", pixelSize);
  TTF_Font* font = TTF_OpenFontIndex(file->path.c_str(), pixelSize, file->index);
  if (!font) {
    Log::Error("cannot open font " + file->path + ": " + TTF_GetError());
    files_.erase(key);
    // Without this mark, FileFor would take the same bad file from located_ again and each call
    // would retry it.
    missing_[key] = true;
    return key == "sans" ? nullptr : Get("sans", pixelSize);
  }
  if (open_.size() >= MAX_OPEN_FONTS) {
    // Many sizes in use (a text being scaled): start over rather than grow without bound.
    for (auto& [k, f] : open_) TTF_CloseFont(f);
    // Every font handed out earlier is closed here, so a caller must not keep a pointer across a
    // later Get.
    open_.clear();
  }
  open_[slot] = font;
  return font;
}

TTF_Font* SdlFontLibrary::ForMeasuring(std::string_view keyView, int pixelSize) {
  pixelSize = std::clamp(pixelSize, 1, 1024);
  std::string key(keyView);
  if (auto it = open_.find({key, pixelSize}); it != open_.end()) return it->second;
  Resized& m = measuring_[key];
  if (!m.font) {
    const FontFile* file = FileFor(key);
    if (!file) return key == "sans" ? nullptr : ForMeasuring("sans", pixelSize);
    m.font = TTF_OpenFontIndex(file->path.c_str(), pixelSize, file->index);
    if (!m.font) return Get(key, pixelSize);  // which tells why and falls back
    m.size = pixelSize;
  }
  // The one font per key is resized in place, so an earlier pointer for this key now measures at
  // the new size.
  if (m.size != pixelSize) {
    if (TTF_SetFontSize(m.font, pixelSize) != 0) return Get(key, pixelSize);
    m.size = pixelSize;
  }
  return m.font;
}
