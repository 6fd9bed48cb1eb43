#include <cstdio>
#include <string_view>

#include "engine/platform/sdl/SdlFontLibrary.h"
#include "engine/platform/web/WebBackend.h"

// Where the page's fonts are: the files its build preloads (DejaVu Sans, and the Japanese face cut to
// the characters the game writes).
namespace {
struct PageFont {
  const char* key;
  const char* file;
};
constexpr PageFont FONTS[] = {
    {"sans", "DejaVuSans.ttf"},
    {"sans-bold", "DejaVuSans-Bold.ttf"},
    {"cjk", "NotoSansCJK-Regular.otf"},
    {"cjk-bold", "NotoSansCJK-Bold.otf"},
};

bool Exists(const std::string& path) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (f) std::fclose(f);
  return f != nullptr;
}
}  // namespace

bool SdlFontLibrary::Locate(std::string_view key, FontFile& out) {
  for (const PageFont& f : FONTS) {
    if (key != f.key) continue;
    std::string path = std::string(WebBackend::FONT_DIR) + "/" + f.file;
    if (!Exists(path)) return false;
    out.path = path;
    out.index = 0;
    return true;
  }
  return false;
}

std::map<std::string, SdlFontLibrary::FontFile> SdlFontLibrary::LocateAll() {
  std::map<std::string, FontFile> found;
  for (const PageFont& f : FONTS) {
    FontFile file;
    if (Locate(f.key, file)) found[f.key] = file;
  }
  return found;
}
