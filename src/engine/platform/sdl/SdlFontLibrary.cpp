#include "engine/platform/sdl/SdlFontLibrary.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Utf8.h"

namespace {

struct Query {
  const char* key;
  const char* pattern;
  const char* familyWanted;  // the match must be this family, or fontconfig gave a stand-in
};
constexpr Query QUERIES[] = {
    {"sans", "DejaVu Sans:style=Book", "DejaVu Sans"},
    {"sans-bold", "DejaVu Sans:style=Bold", "DejaVu Sans"},
    {"cjk", "Noto Sans CJK JP:style=Regular:lang=ja", "Noto Sans CJK JP"},
    {"cjk-bold", "Noto Sans CJK JP:style=Bold:lang=ja", "Noto Sans CJK JP"},
};

constexpr size_t MAX_OPEN_FONTS = 48;

bool Find(FcConfig* config, const Query* q, SdlFontLibrary::FontFile& out);
}  // namespace

SdlFontLibrary::SdlFontLibrary() {
  locating_ = std::thread([this] { located_ = LocateAll(); });
}

SdlFontLibrary::~SdlFontLibrary() {
  if (locating_.joinable()) locating_.join();
  for (auto& [k, f] : open_) TTF_CloseFont(f);
}

bool SdlFontLibrary::Locate(std::string_view key, FontFile& out) {
  const Query* q = nullptr;
  for (auto& e : QUERIES)
    if (key == e.key) q = &e;
  if (!q) return false;
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (!config) return false;
  bool ok = Find(config, q, out);
  FcConfigDestroy(config);
  return ok;
}

std::map<std::string, SdlFontLibrary::FontFile> SdlFontLibrary::LocateAll() {
  std::map<std::string, FontFile> found;
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (!config) return found;
  for (const Query& q : QUERIES) {
    FontFile f;
    if (Find(config, &q, f)) found[q.key] = f;
  }
  FcConfigDestroy(config);
  return found;
}

namespace {
bool Find(FcConfig* config, const Query* q, SdlFontLibrary::FontFile& out) {
  bool ok = false;
  if (FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(q->pattern))) {
    FcConfigSubstitute(config, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(config, pat, &result)) {
      FcChar8* file = nullptr;
      FcChar8* family = nullptr;
      int index = 0;
      if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
          FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch) {
        // A collection holds several faces; FC_INDEX says which one is the Japanese face.
        if (FcPatternGetInteger(match, FC_INDEX, 0, &index) != FcResultMatch) index = 0;
        bool familyOk = false;
        for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &family) == FcResultMatch; ++i)
          familyOk = familyOk || std::string_view(reinterpret_cast<const char*>(family)) == q->familyWanted;
        if (familyOk) {
          out.path = reinterpret_cast<const char*>(file);
          out.index = index;
          ok = true;
        }
      }
      FcPatternDestroy(match);
    }
    FcPatternDestroy(pat);
  }
  return ok;
}
}  // namespace

const SdlFontLibrary::FontFile* SdlFontLibrary::FileFor(const std::string& key) {
  if (auto it = files_.find(key); it != files_.end()) return &it->second;
  if (missing_.count(key)) return nullptr;
  if (locating_.joinable()) locating_.join();
  if (auto it = located_.find(key); it != located_.end()) return &(files_[key] = it->second);
  missing_[key] = true;
  Log::Error("font not found through fontconfig: \"" + key + "\"");
  return nullptr;
}

std::string_view SdlFontLibrary::KeyFor(std::string_view key, std::string_view text) {
  bool known = false;
  for (auto& e : QUERIES) known = known || key == e.key;
  if (!known) key = "sans";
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
  if (!file) return key == "sans" ? nullptr : Get("sans", pixelSize);
  TTF_Font* font = TTF_OpenFontIndex(file->path.c_str(), pixelSize, file->index);
  if (!font) {
    Log::Error("cannot open font " + file->path + ": " + TTF_GetError());
    files_.erase(key);
    missing_[key] = true;
    return key == "sans" ? nullptr : Get("sans", pixelSize);
  }
  if (open_.size() >= MAX_OPEN_FONTS) {
    // Many sizes in use (a text being scaled): start over rather than grow without bound.
    for (auto& [k, f] : open_) TTF_CloseFont(f);
    open_.clear();
  }
  open_[slot] = font;
  return font;
}
