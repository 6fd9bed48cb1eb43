/*
 * Checks the text handling of URLs: escaping one for a request, cutting one down for the log,
 * removing its query from a message, and joining a file name to a base folder. The functions are
 * called directly and share no state here. Escaping and logging are plain input and output tables,
 * while JoinSegment also has an error path, whose rows name a part of the expected message.
 */
#include "engine/io/UrlText.h"

#include <gtest/gtest.h>

namespace {
struct Case {
  const char* in;
  const char* out;
};

// A percent sign survives only when two hex digits follow. In "%zz%4" the first has none and the
// second has just one, so both become %25.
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

// The control byte 0x1B becomes '?', so that a logged URL can't send this escape sequence to a
// terminal.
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
  // The part after '?' is what gets replaced by "...", at both places it occurs; a URL without a
  // query leaves the message unchanged.
  std::string url = "http://h/x?apikey=SECRET";
  EXPECT_EQ(UrlText::ScrubQuery("bad apikey=SECRET, again apikey=SECRET", url), "bad ..., again ...");
  EXPECT_EQ(UrlText::ScrubQuery("nothing here", "http://h/x"), "nothing here");
}
TEST(HttpUrlTextTest, JoinSegmentPutsTheNameInsideTheBaseFolderOrRefusesTheBase) {
  struct Join {
    const char* base;
    const char* name;
    const char* url;        // empty: refused
    const char* errorPart;  // said when refused
  };
  // A name is taken literally, so its '%', '#' and '?' are escaped: "d%e" becomes "d%25e". A base
  // that holds a query or fragment is refused, because the appended name would land behind the '?'
  // or '#' and no longer be part of the path.
  const Join cases[] = {
      {"http://h/PelmoraData/", "LevelsTorvane.csv", "http://h/PelmoraData/LevelsTorvane.csv", ""},
      {"http://h/PelmoraData", "LevelsTorvane.csv", "http://h/PelmoraData/LevelsTorvane.csv", ""},
      {"http://h", "a.csv", "http://h/a.csv", ""},
      {"https://h:8443/my data/PelmoraData/", "DrevanValues - Cash.csv",
       "https://h:8443/my%20data/PelmoraData/DrevanValues%20-%20Cash.csv", ""},
      {"file:///tmp/x/PelmoraData/", "LevelsTorvane.csv", "file:///tmp/x/PelmoraData/LevelsTorvane.csv", ""},
      {"file://localhost/tmp/x/", "a.csv", "file:///tmp/x/a.csv", ""},
      {"http://h/d/", "a#b?c d%e.csv", "http://h/d/a%23b%3fc%20d%25e.csv", ""},
      {"http://h/d/", "caf\xC3\xA9.csv", "http://h/d/caf%c3%a9.csv", ""},
      {"file:///etc/shadow#", "LevelsTorvane.csv", "", "query or fragment"},
      {"file:///etc/shadow#/", "LevelsTorvane.csv", "", "query or fragment"},
      {"file:///etc/shadow?", "LevelsTorvane.csv", "", "query or fragment"},
      {"http://h/PelmoraData/?key=SECRET", "a.csv", "", "query or fragment"},
      {"http://h/PelmoraData/#top", "a.csv", "", "query or fragment"},
      {"ftp://h/PelmoraData/", "a.csv", "", "http://, https:// or file://"},
      {"PelmoraData/", "a.csv", "", "not a usable address"},
      {"file://otherhost/etc/", "a.csv", "", "not a usable address"},
      {"", "a.csv", "", "No data address"},
      {"http://h/d/", "..", "", "not a file name"},
      {"http://h/d/", "", "", "not a file name"},
      {"http://h/d/", "../x.csv", "", "not a file name"},
  };
  for (const Join& c : cases) {
    SCOPED_TRACE(std::string(c.base) + " + " + c.name);
    std::string error;
    auto url = UrlText::JoinSegment(c.base, c.name, &error);
    if (c.url[0] != '\0') {
      ASSERT_TRUE(url.has_value()) << error;
      EXPECT_EQ(*url, c.url);
    } else {
      // The streamed *url is evaluated only if the expectation fails, which is when the optional
      // holds a value.
      EXPECT_FALSE(url.has_value()) << *url;
      EXPECT_NE(error.find(c.errorPart), std::string::npos) << error;
      EXPECT_EQ(error.find("SECRET"), std::string::npos) << error;
    }
  }
}
}  // namespace
