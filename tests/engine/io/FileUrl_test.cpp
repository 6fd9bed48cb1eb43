#include "engine/io/FileUrl.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "engine/io/CurlLibrary.h"
#include "engine/io/Http.h"
#include "engine/io/UrlText.h"
#include "support/ClosedPort.h"
#include "support/TempDir.h"

namespace {
TEST(FileUrlTest, PlainFileAddressesAreTakenApartAndTheRestLeftToCurl) {
  struct Case {
    const char* url;
    const char* path;  // nullptr: left to curl
  };
  const Case cases[] = {
      {"file:///tmp/PelmoraData/Levels.csv", "/tmp/PelmoraData/Levels.csv"},
      {"FILE://LocalHost/tmp/a.csv", "/tmp/a.csv"},
      {"file:///d/Price%20List%20-%20Main.csv", "/d/Price List - Main.csv"},
      {"file:///d/caf%C3%A9%2Fx", "/d/caf\xC3\xA9/x"},
      {"file:///d/x.csv?apikey=SECRET#top", "/d/x.csv"},
      {"file:///d/100%25%zz", "/d/100%%zz"},  // a broken escape stays as it is
      {"file:///", "/"},
      {"file:///d/../etc/passwd", nullptr},  // dot segments: curl resolves them
      {"file:///d/%2e%2E/etc", nullptr},
      {"file:///d/.", nullptr},
      {"file://otherhost/etc/", nullptr},
      {"file:/tmp/a.csv", nullptr},
      {"file://", nullptr},
      {"http://h/a.csv", nullptr},
  };
  for (const Case& c : cases) {
    auto path = FileUrl::Path(c.url);
    if (!c.path) {
      EXPECT_FALSE(path) << c.url;
    } else {
      ASSERT_TRUE(path) << c.url;
      EXPECT_EQ(*path, c.path) << c.url;
    }
  }
  EXPECT_EQ(FileUrl::Path(std::string("file:///a%00b", 13)), std::string("/a\0b", 4));
}

TEST(FileUrlTest, JoinsASegmentIntoThePlainFolderOnly) {
  EXPECT_EQ(FileUrl::Join("file:///d/Data/", "a%20b.csv"), "file:///d/Data/a%20b.csv");
  EXPECT_EQ(FileUrl::Join("file://localhost/d/Data", "a.csv"), "file:///d/Data/a.csv");
  EXPECT_FALSE(FileUrl::Join("file:///d/Data/?x", "a.csv"));
  EXPECT_FALSE(FileUrl::Join("file:///d/Data#", "a.csv"));
  EXPECT_FALSE(FileUrl::Join("file:///d/./Data/", "a.csv"));
  EXPECT_FALSE(FileUrl::Join("https://h/Data/", "a.csv"));
}

// In a child process of its own, so what other tests of this binary loaded cannot count.
TEST(FileUrlDeathTest, ReadingFileAddressesLeavesLibcurlUnloadedTillTheFirstNetworkRequest) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  TempDir dir;
  std::ofstream(dir / "Main.csv") << "limit,pp\n";
  auto child = [&] {
    Http http;
    auto url = UrlText::JoinSegment("file://" + dir.path + "/", "Main.csv");
    auto local = http.Get(url.value_or(""));
    http.WaitForInFlight();
    if (local->result != HttpResult::Success || local->body != "limit,pp\n" || CurlLibrary::Loaded()) std::_Exit(1);
    http.SetTimeouts(1, 1);
    auto remote = http.Get("http://127.0.0.1:" + std::to_string(ClosedPort()) + "/x.csv");
    http.WaitForInFlight();
    std::_Exit(CurlLibrary::Loaded() && remote->result == HttpResult::ConnectionError ? 0 : 2);
  };
  EXPECT_EXIT(child(), testing::ExitedWithCode(0), "");
}
}  // namespace
