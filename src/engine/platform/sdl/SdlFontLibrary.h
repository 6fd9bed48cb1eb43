#pragma once
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/BackgroundJob.h"

struct _TTF_Font;
typedef struct _TTF_Font TTF_Font;

// Fonts by key and whole pixel size, found through fontconfig (the page: its own files): "sans" and "sans-bold" (DejaVu Sans),
// "cjk" and "cjk-bold" (Noto Sans CJK JP, a face inside a .ttc collection). A missing font is
// logged once and falls back to "sans"; without any font, Get answers null. Main thread only; the
// files are looked up on a worker from construction (fontconfig loads its whole cache for it).
class SdlFontLibrary {
 public:
  SdlFontLibrary();
  ~SdlFontLibrary();
  SdlFontLibrary(const SdlFontLibrary&) = delete;
  SdlFontLibrary& operator=(const SdlFontLibrary&) = delete;

  TTF_Font* Get(std::string_view key, int pixelSize);
  // A font that measures as Get's would: Get's own when it is open, else one font per key set to the size,
  // so the sizes a best fit only tries are not each opened (opening a size costs far more than measuring).
  TTF_Font* ForMeasuring(std::string_view key, int pixelSize);
  // The key that draws this text: "sans" text holding ideographs or kana goes to "cjk".
  static std::string_view KeyFor(std::string_view key, std::string_view text);

  struct FontFile {
    std::string path;
    int index = 0;
  };
  static bool Locate(std::string_view key, FontFile& out);  // asks fontconfig, or the page's files
  // Every key's file with one load of fontconfig's configuration; a key that is not found is left out.
  static std::map<std::string, FontFile> LocateAll();

 private:
  const FontFile* FileFor(const std::string& key);
  BackgroundJob locating_;  // fills located_; joined before the first look at it
  std::map<std::string, FontFile> located_;
  std::map<std::string, FontFile> files_;
  std::map<std::string, bool> missing_;
  std::map<std::pair<std::string, int>, TTF_Font*> open_;
  struct Resized {
    TTF_Font* font = nullptr;
    int size = 0;
  };
  std::map<std::string, Resized> measuring_;
};
