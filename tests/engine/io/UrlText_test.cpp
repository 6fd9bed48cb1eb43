#include "engine/io/UrlText.h"

#include <gtest/gtest.h>

namespace {
struct Case {
  const char* in;
  const char* out;
};

TEST(HttpUrlTextTest, EncodeForRequestKeepsValidAddressesAndEscapesTheRest) {
  const Case cases[] = {
      {"http://h/Data/Price List - Main.csv", "http://h/Data/Price%20List%20-%20Main.csv"},
      {"https://h/json/?apikey=1a-2b&x=y#top", "https://h/json/?apikey=1a-2b&x=y#top"},
      {"http://h/a%20b%2Fc", "http://h/a%20b%2Fc"},  // existing escapes stay single
      {"http://h/100%", "http://h/100%25"},          // a lone percent sign is escaped
      {"http://h/%zz%4", "http://h/%25zz%254"},
      {"http://h/\"q\"<>{}|\\^`", "http://h/%22q%22%3C%3E%7B%7D%7C%5C%5E%60"},
      {"file:///d/caf\xC3\xA9.csv", "file:///d/caf%C3%A9.csv"},  // UTF-8 bytes one by one
      {"http://h/\n\t", "http://h/%0A%09"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(UrlText::EncodeForRequest(c.in), c.out) << c.in;
}

TEST(HttpUrlTextTest, ForLogDropsQueryFragmentAndCredentials) {
  const Case cases[] = {
      {"https://geo.example/json/?apikey=SECRET", "https://geo.example/json/"},
      {"http://h/a#frag?x", "http://h/a"},
      {"http://user:pw@h:8080/p?k=v", "http://h:8080/p"},
      {"http://h/mail@box", "http://h/mail@box"},  // an @ in the path is not a credential
      {"http://h/\x1b[31m", "http://h/?[31m"},
      {"no scheme?q", "no scheme"},
  };
  for (const Case& c : cases) EXPECT_EQ(UrlText::ForLog(c.in), c.out) << c.in;
}

TEST(HttpUrlTextTest, ScrubQueryRemovesEveryCopy) {
  std::string url = "http://h/x?apikey=SECRET";
  EXPECT_EQ(UrlText::ScrubQuery("bad apikey=SECRET, again apikey=SECRET", url), "bad ..., again ...");
  EXPECT_EQ(UrlText::ScrubQuery("nothing here", "http://h/x"), "nothing here");
}
}  // namespace
