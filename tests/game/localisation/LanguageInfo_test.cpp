/*
 * Holds the language table and its lookups against each other. Each row is looked up by its own
 * code, country and locale prefix and must come back as that same row, compared by address. Inputs
 * that fit several rows or none follow, where the answer is the first match or null. Last come the
 * joined and listed codes, which go by column number.
 */
#include "game/localisation/LanguageInfo.h"

#include <gtest/gtest.h>

#include <set>

#include "game/localisation/Translations.h"

TEST(LanguageInfo, EveryRowIsFoundByItsCodeCountryAndLocale) {
  // A row shadowed by an earlier one (a country or locale prefix the earlier one's contains) is never picked.
  std::set<std::string> codes, coins;
  for (const LanguageInfo& l : LANGUAGES) {
    SCOPED_TRACE(l.code);
    EXPECT_EQ(&LanguageInfo::Of(l.language), &l);
    EXPECT_EQ(LanguageInfo::ForCode(l.code), &l);
    // Starts as English, so for the English row the comparison below holds even if nothing is
    // parsed; there the returned true is the real check.
    Translations::Language parsed = Translations::Language::English;
    EXPECT_TRUE(Translations::ParseLanguage(l.code, parsed));
    EXPECT_EQ(parsed, l.language);
    // English has an empty country, for which ForCountry gives null, so its row is left out here.
    if (*l.country) {
      EXPECT_EQ(LanguageInfo::ForCountry(l.country), &l);
    }
    // The appended _XX is made up, so the match has to rest on the prefix alone, whatever follows
    // it.
    EXPECT_EQ(LanguageInfo::ForLocale(std::string(l.localePrefix) + "_XX.UTF-8"), &l);
    EXPECT_TRUE(*l.symbol && *l.font && l.multiplier > 0);
    EXPECT_TRUE(codes.insert(l.code).second) << "code twice";
    EXPECT_TRUE(coins.insert(l.coin).second) << "coin picture twice";
  }
  // English is the scene's own: no country switches to it, and it multiplies by one.
  EXPECT_EQ(LanguageInfo::Of(Language::English).country, std::string());
  EXPECT_EQ(LanguageInfo::Of(Language::English).multiplier, 1);
}

TEST(LanguageInfo, LookupsThatFindTheFirstRowOrNone) {
  struct Case {
    const LanguageInfo* found;
    const LanguageInfo* expected;
    const char* what;
  };
  const LanguageInfo* ja = &LanguageInfo::Of(Language::Japanese);
  const LanguageInfo* vi = &LanguageInfo::Of(Language::Vietnamese);
  for (const Case& c : {
           Case{LanguageInfo::ForCountry("Brazil, Japan"), ja, "Japan is tried before Brazil"},
           Case{LanguageInfo::ForCountry("Socialist Republic of Vietnam"), vi, "a name containing the country"},
           Case{LanguageInfo::ForCountry("brazil"), nullptr, "case-sensitive"},
           Case{LanguageInfo::ForCountry(""), nullptr, "no name: not English's empty country"},
           Case{LanguageInfo::ForCountry("France"), nullptr, "another country"},
           Case{LanguageInfo::ForCode("pt"), nullptr, "a code is whole"},
           Case{LanguageInfo::ForCode("JA"), nullptr, "codes are case-sensitive"},
           Case{LanguageInfo::ForCode(""), nullptr, "no code"},
           Case{LanguageInfo::ForLocale("pt_PT.UTF-8"), nullptr, "Portugal's Portuguese is not Brazil's"},
           Case{LanguageInfo::ForLocale(""), nullptr, "no locale"},
       })
    EXPECT_EQ(c.found, c.expected) << c.what;
}

TEST(LanguageInfo, CodesAreListedInTheTablesColumnOrder) {
  EXPECT_EQ(LanguageInfo::JoinedCodes(" or "), "en, pt-BR, vi or ja");
  EXPECT_EQ(LanguageInfo::JoinedCodes(", "), "en, pt-BR, vi, ja");
  const std::vector<std::string> codes = LanguageInfo::Codes();
  ASSERT_EQ(codes.size(), LANGUAGE_COUNT);
  // column is the row's index into the list of codes, so the two must agree whatever order
  // LANGUAGES has.
  for (const LanguageInfo& l : LANGUAGES) EXPECT_EQ(codes[l.column], l.code);
}
