/*
 * Checks the quoting of single CSV fields, first with tables for Escape and Unescape and then with
 * random texts sent through both. Texts without a comma, quote or LF pass through Escape
 * unchanged, and Unescape leaves a field alone unless quotes enclose it.
 */
#include "game/data/Csv.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

struct Pair {
  std::string in;
  std::string out;
};

TEST(CsvTest, EscapeQuotesOnlyWhatMustBeQuoted) {
  const Pair cases[] = {
      {"", ""},
      {"plain text", "plain text"},
      {" spaced ", " spaced "},
      {"cr\ralone", "cr\ralone"},
      {"3,5", "\"3,5\""},
      {"line\nfeed", "\"line\nfeed\""},
      {"say \"hi\"", "\"say \"\"hi\"\"\""},
      {"\"", "\"\"\"\""},
  };
  for (const Pair& c : cases) EXPECT_EQ(Csv::Escape(c.in), c.out) << c.in;
}

TEST(CsvTest, UnescapeRemovesEnclosingQuotesOnly) {
  const Pair cases[] = {
      {"", ""},
      {"plain", "plain"},
      {"\"3,5\"", "3,5"},
      {"\"\"", ""},
      {"\"a\"\"b\"", "a\"b"},
      {"\"\"\"\"\"\"", "\"\""},
      {"\"\"\"\"\"", "\"\""},         // odd run inside: pairs from the left, the last quote stays
      {"a\"\"b", "a\"\"b"},           // not enclosed: unchanged
      {" \"x\" ", " \"x\" "},         // spaces outside the quotes: unchanged
      {"\"open", "\"open"},
      {"\"", "\""},                   // a lone quote stays
  };
  for (const Pair& c : cases) EXPECT_EQ(Csv::Unescape(c.in), c.out) << c.in;
}

TEST(CsvTest, UnescapeGivesBackEveryEscapedText) {
  std::mt19937 random(1234);
  // CR is included because these functions keep it; the reader's own round trip has to leave it
  // out.
  const std::string alphabet = ",\"\n\r aZb";
  std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
  std::uniform_int_distribution<int> length(0, 16);
  // Starts with old content to show that the two-argument form replaces what the string held, also
  // when the result is empty or shorter.
  std::string reused = "stale";
  for (int i = 0; i < 20000; ++i) {
    std::string text;
    for (int n = length(random); n > 0; --n) text += alphabet[pick(random)];
    const std::string escaped = Csv::Escape(text);
    ASSERT_EQ(Csv::Unescape(escaped), text) << escaped;
    Csv::Unescape(escaped, reused);
    ASSERT_EQ(reused, text) << escaped;
  }
}

}  // namespace
