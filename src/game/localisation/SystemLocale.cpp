/*
 * Maps the first non-empty locale variable to a country name by its prefix.
 */
#include "game/localisation/SystemLocale.h"

#include <cstdlib>
#include <string_view>

std::string SystemLocale::CountryName(const char* lcAll, const char* lcMessages, const char* lang) {
  std::string_view locale;
  // An empty variable counts as unset: LC_ALL="" with LANG="ja_JP.UTF-8" gives Japan, but
  // LC_ALL="C" decides alone and gives no name.
  for (const char* v : {lcAll, lcMessages, lang})
    if (v && *v) {
      locale = v;
      break;
    }
  if (locale.starts_with("ja")) return "Japan";
  if (locale.starts_with("pt_BR")) return "Brazil";
  if (locale.starts_with("vi")) return "Vietnam";
  return "";
}

std::string SystemLocale::CountryNameFromEnvironment() {
  return CountryName(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
}
