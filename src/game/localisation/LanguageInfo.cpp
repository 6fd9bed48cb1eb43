#include "game/localisation/LanguageInfo.h"

const LanguageInfo& LanguageInfo::Of(Language language) {
  for (const LanguageInfo& l : LANGUAGES)
    if (l.language == language) return l;
  return LANGUAGES[0];  // not reached: every language has a row (checked where the table is)
}

const LanguageInfo* LanguageInfo::ForCode(std::string_view code) {
  for (const LanguageInfo& l : LANGUAGES)
    if (code == l.code) return &l;
  return nullptr;
}

const LanguageInfo* LanguageInfo::ForCountry(std::string_view countryName) {
  for (const LanguageInfo& l : LANGUAGES)
    if (*l.country && countryName.find(l.country) != std::string_view::npos) return &l;
  return nullptr;
}

const LanguageInfo* LanguageInfo::ForLocale(std::string_view locale) {
  for (const LanguageInfo& l : LANGUAGES)
    if (*l.localePrefix && locale.starts_with(l.localePrefix)) return &l;
  return nullptr;
}

std::vector<std::string> LanguageInfo::Codes() {
  std::vector<std::string> codes(LANGUAGE_COUNT);
  for (const LanguageInfo& l : LANGUAGES) codes[l.column] = l.code;
  return codes;
}

std::string LanguageInfo::JoinedCodes(std::string_view last) {
  const std::vector<std::string> codes = Codes();
  std::string out;
  for (size_t i = 0; i < codes.size(); ++i)
    out += (i == 0 ? "" : i + 1 == codes.size() ? std::string(last) : std::string(", ")) + codes[i];
  return out;
}
