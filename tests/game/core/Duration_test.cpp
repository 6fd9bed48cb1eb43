/*
 * Checks the conversion between a count of seconds and its text form, an optional minus sign and
 * day count before hours, minutes and seconds. One table gives Parse both good and refused texts,
 * where nullopt stands for a refusal. The other sends counts through Format and back through
 * Parse, so the two functions have to agree on a single form.
 */
#include "game/core/Duration.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>

namespace {
constexpr int64_t H = Duration::HOUR, M = Duration::MINUTE, D = Duration::DAY;
}

TEST(DurationTest, ParsesTheStoredForms) {
  struct Case {
    const char* text;
    std::optional<int64_t> seconds;
  } cases[] = {
      {"23:59:59", 23 * H + 59 * M + 59},
      {"00:00:00", 0},
      {"-00:20:00", -20 * M},
      {"-00:00:01", -1},
      {"1.00:00:00", D},
      {"2.03:04:05", 2 * D + 3 * H + 4 * M + 5},
      {"-1.23:30:00", -(D + 23 * H + 30 * M)},
      {"10:05:07.1234567", 10 * H + 5 * M + 7},  // a fraction is dropped
      {"1:2:3", H + 2 * M + 3},                   // single digits are read too
      {"24:00:00", std::nullopt},                 // hours beyond a day go in the day count
      {"00:60:00", std::nullopt},
      {"00:00:60", std::nullopt},
      {"", std::nullopt},
      {"-", std::nullopt},
      {"12:00", std::nullopt},
      {"12:00:00 ", std::nullopt},
      {"+12:00:00", std::nullopt},
      {"1.", std::nullopt},
      {"a.00:00:00", std::nullopt},
      {"00:00:00.", std::nullopt},
      {"--00:00:01", std::nullopt},
      {"99999999999.00:00:00", std::nullopt},  // more days than the store's counters hold
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Duration::Parse(c.text), c.seconds);
  }
}

TEST(DurationTest, FormatsAndReadsBackTheSameCount) {
  struct Case {
    int64_t seconds;
    const char* text;
  } cases[] = {
      {0, "00:00:00"},
      {23 * H + 59 * M + 59, "23:59:59"},
      {-20 * M, "-00:20:00"},
      {-1, "-00:00:01"},
      {D, "1.00:00:00"},
      {-(3 * D + 4 * H), "-3.04:00:00"},
      {400 * D + 59, "400.00:00:59"},
  };
  // Comparing the text as well as the round trip matters: a mistake shared by Format and Parse
  // would cancel out in the second check alone.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Duration::Format(c.seconds), c.text);
    EXPECT_EQ(Duration::Parse(Duration::Format(c.seconds)), c.seconds);
  }
}

TEST(DurationTest, ExtremeCountsStillFormat) {
  // A countdown pushed down by years of credited videos must still be written and read.
  int64_t far = -int64_t(std::numeric_limits<int32_t>::max()) * D;
  // The widening to int64_t comes before the multiplication by D, because that product does not
  // fit in 32 bits.
  EXPECT_EQ(Duration::Parse(Duration::Format(far)), far);
  // The lowest int64_t has no positive counterpart, so a plain negation before printing the digits
  // would overflow.
  EXPECT_EQ(Duration::Format(std::numeric_limits<int64_t>::min()).front(), '-');
}
