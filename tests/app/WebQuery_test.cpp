/*
 * Checks how a web page's address and query are turned into the arguments of the ordinary command
 * line. Most tests compare the argument list built from a query, or the folder and locale worked
 * out beside it. The last one passes such a list on to CommandLine::Parse, because values like
 * dates and languages are judged there.
 */
#include "app/WebQuery.h"

#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace {
const std::string PAGE = "https://games.example/pelmora/index.html";

std::vector<std::string> Words(const std::string& query, const std::string& location = PAGE) {
  return WebQuery::ToArguments({query, location, "fr-FR"}, "/data").argv;
}

// The program name and data folder come first in every list, matching the "/data" that Words
// passes in.
std::vector<std::string> Expected(std::initializer_list<std::string> words) {
  std::vector<std::string> out = {"pelmora", "--data-dir", "/data"};
  out.insert(out.end(), words);
  return out;
}
}  // namespace

TEST(WebQuery, QueryNamesBecomeTheCommandLinesOptions) {
  struct Case {
    const char* query;
    std::vector<std::string> argv;
  };
  // The folder of PAGE with PelmoraData/ added; it is expected wherever the query gives no
  // data_url.
  const std::string sheets = "https://games.example/pelmora/PelmoraData/";
  // Unknown names and empty parts are skipped, a switch set to 0 is left out, and text after # is
  // ignored. In "a+b%2Bc" the plain plus becomes a space and the escaped one stays a plus, giving
  // "a b+c".
  const Case cases[] = {
      {"", Expected({"--data-url", sheets})},
      {"?language=ja", Expected({"--language", "ja", "--data-url", sheets})},
      {"language=ja&testing=1&date=2026-02-03",
       Expected({"--language", "ja", "--testing", "--date", "2026-02-03", "--data-url", sheets})},
      {"?testing", Expected({"--testing", "--data-url", sheets})},
      {"?testing=0", Expected({"--data-url", sheets})},
      {"?data_url=http%3A%2F%2F127.0.0.1%3A9%2FPelmoraData%2F", Expected({"--data-url", "http://127.0.0.1:9/PelmoraData/"})},
      {"?geo_url=https://geo.example/&geo_key=a+b%2Bc",
       Expected({"--geo-url", "https://geo.example/", "--geo-key", "a b+c", "--data-url", sheets})},
      {"?utm_source=mail&&language=en#top", Expected({"--language", "en", "--data-url", sheets})},
  };
  for (const Case& c : cases) EXPECT_EQ(Words(c.query), c.argv) << c.query;
}

// Slashes after ? or # do not count: "/a/b.html?x=/y#/z" gives "/a/". An address with no path gets
// a slash added.
TEST(WebQuery, TheSheetsDefaultToTheFolderBesideThePage) {
  EXPECT_EQ(WebQuery::PageFolder("http://127.0.0.1:8080/"), "http://127.0.0.1:8080/");
  EXPECT_EQ(WebQuery::PageFolder("http://127.0.0.1:8080/?language=ja"), "http://127.0.0.1:8080/");
  EXPECT_EQ(WebQuery::PageFolder("http://127.0.0.1:8080/a/b.html?x=/y#/z"), "http://127.0.0.1:8080/a/");
  EXPECT_EQ(WebQuery::PageFolder("http://127.0.0.1:8080"), "http://127.0.0.1:8080/");
}

TEST(WebQuery, BrowserLanguageIsTheFallbackOnlyWithoutLanguageOrLookup) {
  EXPECT_EQ(WebQuery::ToArguments({"", PAGE, "ja-JP"}, "/data").locale, "ja_JP");
  EXPECT_EQ(WebQuery::ToArguments({"?language=en", PAGE, "ja-JP"}, "/data").locale, "");
  EXPECT_EQ(WebQuery::ToArguments({"?geo_url=https://geo.example/", PAGE, "ja-JP"}, "/data").locale, "");
}

// A percent sign without two hex digits after it is kept as it is, and decoding goes on: in "%zz+"
// the plus still becomes a space.
TEST(WebQuery, DecodingKeepsBrokenEscapes) {
  EXPECT_EQ(WebQuery::Decode("%E3%81%82"), "\xE3\x81\x82");
  EXPECT_EQ(WebQuery::Decode("100%"), "100%");
  EXPECT_EQ(WebQuery::Decode("%4"), "%4");
  EXPECT_EQ(WebQuery::Decode("%zz+"), "%zz ");
}

// The query goes through the command line's own checks: a bad value is refused with its message.
TEST(WebQuery, BadValuesMeetTheCommandLinesMessages) {
  // A switch's value is refused by ToArguments itself, as the command line's switch takes no
  // value.
  EXPECT_FALSE(WebQuery::ToArguments({"?testing=maybe", PAGE, ""}, "/data").error.empty());
  for (const char* query : {"?language=xx", "?date=2026-13-40"}) {
    std::vector<std::string> words = Words(query);
    // These pointers lead into words, which must stay alive and unchanged until Parse returns.
    std::vector<const char*> argv;
    for (const std::string& w : words) argv.push_back(w.c_str());
    CommandLineOptions options;
    CommandLine::Result r = CommandLine::Parse(int(argv.size()), argv.data(), options);
    EXPECT_FALSE(r.run) << query;
    // The text after the equals sign, "xx" for the first query; the message has to quote it.
    const std::string value = std::string(query).substr(std::string(query).find('=') + 1);
    EXPECT_NE(r.err.find(value), std::string::npos) << r.err;
  }
}
