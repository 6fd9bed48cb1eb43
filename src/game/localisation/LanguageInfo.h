#pragma once
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

enum class Language { English, Brazilian, Vietnamese, Japanese };

// One language of the game: everything that differs between languages is read from its row below.
struct LanguageInfo {
  Language language;
  const char* code;          // as the settings and the command line write it
  const char* country;       // the geolocation's country name containing it picks the language; "": none
  const char* localePrefix;  // a system locale starting with it stands for country when no service is set
  const char* symbol;        // the currency sign put in front of amounts
  const char* font;          // the texts' font once the language is applied
  int32_t multiplier;        // turns the game's dollars' worth into the currency
  size_t column;             // the column of the translation table; also the language's place in per-language lists
  const char* stored;        // the value stored under "CurrentTranslation" when applied
  const char* coin;          // the name of the Cash coin's picture, struck with the symbol

  static const LanguageInfo& Of(Language language);
  static const LanguageInfo* ForCode(std::string_view code);
  // The first row, in the table's order, whose country the name contains (case-sensitive).
  static const LanguageInfo* ForCountry(std::string_view countryName);
  static const LanguageInfo* ForLocale(std::string_view locale);
  // Every code in column order, joined by ", " with last before the last one ("en, pt-BR, vi or ja").
  static std::string JoinedCodes(std::string_view last);
  static std::vector<std::string> Codes();  // in column order
};

// In the order the country lookup tries them: a name containing both "Japan" and "Brazil" is Japanese.
// English is the scene's own language: it has no country and is never applied over another.
inline constexpr LanguageInfo LANGUAGES[] = {
    {Language::Japanese, "ja", "Japan", "ja", "¥", "cjk", 150, 3, "Jap", "coin_yen"},
    {Language::Brazilian, "pt-BR", "Brazil", "pt_BR", "R$", "sans", 5, 1, "Braz", "coin_real"},
    {Language::Vietnamese, "vi", "Vietnam", "vi", "₫", "sans", 25000, 2, "Viet", "coin_dong"},
    {Language::English, "en", "", "en", "$", "sans", 1, 0, "Eng", "coin_dollar"},
};
inline constexpr size_t LANGUAGE_COUNT = std::size(LANGUAGES);

namespace language_table {
constexpr bool ColumnsAreEachUsedOnce() {
  for (size_t c = 0; c < LANGUAGE_COUNT; ++c) {
    size_t uses = 0;
    for (const LanguageInfo& l : LANGUAGES) uses += l.column == c;
    if (uses != 1) return false;
  }
  return true;
}
constexpr bool EachLanguageHasOneRow() {
  for (const LanguageInfo& a : LANGUAGES) {
    if (size_t(a.language) >= LANGUAGE_COUNT) return false;
    for (const LanguageInfo& b : LANGUAGES)
      if (&a != &b && a.language == b.language) return false;
  }
  return true;
}
}  // namespace language_table
static_assert(language_table::ColumnsAreEachUsedOnce(), "the table's columns must be 0 to LANGUAGE_COUNT-1, once each");
static_assert(language_table::EachLanguageHasOneRow(), "every language has one row");
