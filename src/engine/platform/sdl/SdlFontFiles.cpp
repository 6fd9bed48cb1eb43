/*
 * Maps four fixed font keys to a file path and face index by asking fontconfig for a set pattern
 * and refusing a substitute family. Each public call loads its own configuration, passes it to the
 * shared Find and destroys it before returning. Nothing is cached here, so looking up several keys
 * is cheaper through the call that loads the configuration once.
 */
#include <fontconfig/fontconfig.h>

#include <string_view>

#include "engine/platform/sdl/SdlFontLibrary.h"

// Where the desktop's fonts are: asked of fontconfig.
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

bool Find(FcConfig* config, const Query* q, SdlFontLibrary::FontFile& out);
}  // namespace

bool SdlFontLibrary::Locate(std::string_view key, FontFile& out) {
  const Query* q = nullptr;
  for (auto& e : QUERIES)
    if (key == e.key) q = &e;
  // An unknown key is refused before the costly configuration load.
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
    // Both substitutions have to run before FcFontMatch: they add the configured rules and the
    // defaults for whatever the pattern leaves unset.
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
        // A font may list several family names, for instance one per language, so a match on one
        // of them is enough.
        for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &family) == FcResultMatch; ++i)
          familyOk = familyOk || std::string_view(reinterpret_cast<const char*>(family)) == q->familyWanted;
        if (familyOk) {
          // The path string belongs to match, so it is copied before match is destroyed below.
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

