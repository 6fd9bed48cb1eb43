#include "game/localisation/SystemLocale.h"

#include <cstdlib>
#include <string_view>

#include "game/localisation/LanguageInfo.h"

std::string SystemLocale::CountryName(const char* lcAll, const char* lcMessages, const char* lang) {
  std::string_view locale;
  for (const char* v : {lcAll, lcMessages, lang})
    if (v && *v) {
      locale = v;
      break;
    }
  const LanguageInfo* language = LanguageInfo::ForLocale(locale);
  return language ? language->country : "";
}

std::string SystemLocale::CountryNameFromEnvironment() {
  return CountryName(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
}
