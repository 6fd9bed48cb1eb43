/*
 * Starts a whole game on damaged level sheets and checks that it copes. Sheets that still pass as
 * a sheet must open the game, put a knife in hand and outlast a throw. Answers that do not must
 * leave GameRoot inactive with the loading screen's error set. Each case builds its own game, and
 * both tests cap the number of logged errors at 20.
 */
#include <gtest/gtest.h>

#include <random>

#include "game/startup/LoadinScreen.h"
#include "integration/GameFixture.h"
#include "support/LogCapture.h"

namespace {
std::string RandomBytes(size_t n) {
  // The fixed seed gives the same bytes on every run, so a failure can be repeated.
  std::mt19937 rng(99);
  std::string s(n, '\0');
  for (auto& c : s) c = char(rng() & 0xff);
  return s;
}
}  // namespace

TEST(BadSheet, PlayGoesOnAndTheLogSaysWhat) {
  struct Case {
    const char* name;
    std::string sheet;
    const char* logged;  // a part of the error line expected; nullptr: nothing is wrong
  };
  const std::string H = GameFixture::HEADER;
  const std::vector<Case> cases = {
      {"header only", H, nullptr},
      {"short rows", H + "5,1\n5,2,\"3,4\"\n", "amountOfKnives"},
      {"non-numeric cells", H + "five,1,\"a,b\",\"x,y\",up,R\n", "level"},
      {"min above max", H + "5,1,\"9,2\",\"3,1\",1,Full\n", nullptr},
      {"missing comma in a pair", H + "5,1,\"34\",\"2.5\",1,Full\n", "amountOfKnives"},
      {"unbalanced quotes", H + "5,1,\"3,4,\"2,3\",1,Full\n5,2,\"3,4\",\"2,3\",1,R\n", nullptr},
      {"byte-order mark", "\xEF\xBB\xBF" + GameFixture::Sheet(2), nullptr},
      {"CR LF", [] {
         // Every line feed becomes a CR LF pair; the lambda is called on the spot to fill the
         // table entry.
         std::string s = GameFixture::Sheet(2), out;
         for (char c : s) out += c == '\n' ? std::string("\r\n") : std::string(1, c);
         return out;
       }(), nullptr},
      {"lone CR", [] {
         std::string s = GameFixture::Sheet(2);
         for (auto& c : s)
           if (c == '\n') c = '\r';
         return s;
       }(), nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Capturing starts before the fixture is built, because the sheet is already loaded by the
    // time the constructor returns.
    LogCapture log;
    GameFixture f(c.sheet);
    ASSERT_TRUE(GameHandler::Instance) << "the game opened";
    EXPECT_TRUE(f.gh().currentKnife) << "a knife is in hand";
    // The default of -1 makes a key that was never written fail as well as a negative count.
    EXPECT_GE(Prefs::GetInt("Knives3", -1), 0);
    f.HoldTarget();
    f.Throw();
    f.Seconds(2.5f);
    EXPECT_TRUE(f.gh().currentKnife) << "play goes on after a throw";
    // Only cases with a name require an error; for the others the cap below is the sole check on
    // the log.
    if (c.logged) {
      EXPECT_TRUE(log.Mentions(c.logged, LogLevel::Error)) << "expected an error naming " << c.logged;
    }
    EXPECT_LE(log.Errors().size(), 20u) << "a bad sheet is reported, not flooded";
  }
}

// An answer with no row of the sheet's columns is no sheet: a failed download, retried, with the
// loading screen's error shown meanwhile; the game neither crashes nor floods the log.
TEST(BadSheet, AnAnswerWithoutTheSheetsColumnsIsAFailedDownload) {
  struct Case {
    const char* name;
    std::string sheet;
    const char* reason;
  } cases[] = {
      {"empty", "", "is empty"},
      {"5 MB of random bytes", RandomBytes(5 << 20), "has no row of the sheet's 6 columns"},
      {"a login page saved as the sheet", "<html><body>Login required</body></html>\n", "has no row"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    GameFixture f(c.sheet);
    EXPECT_FALSE(f.Find("GameRoot")->activeSelf()) << "no level rows: the game does not open on them";
    ASSERT_TRUE(LoadinScreen::instance);
    EXPECT_TRUE(LoadinScreen::instance->error);
    EXPECT_TRUE(log.Mentions(c.reason, LogLevel::Error)) << log.All();
    EXPECT_LE(log.Errors().size(), 20u) << "retried, not flooded";
  }
}
