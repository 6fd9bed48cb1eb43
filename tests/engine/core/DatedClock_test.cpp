/*
 * Wraps a hand-set ManualClock in a DatedClock and checks what each contributes: the calendar date
 * comes from the constructor, the time of day and running seconds from the wrapped clock. The
 * shown date moves on when the wrapped clock passes midnight. Parsing of written dates is checked
 * separately.
 */
#include "engine/core/DatedClock.h"

#include <gtest/gtest.h>

#include <memory>

TEST(DatedClockTest, ShowsTheChosenDateWithTheOtherClocksTimeAndTurnsOverAtItsMidnights) {
  ManualClock inner;
  // Starting at 22:30 puts midnight 5400 seconds in, so 3600 still shows 28 February and 7200
  // already shows 00:30 on the 29th.
  inner.start = {2026, 12, 22, 22, 30, 0};
  DatedClock clock(inner, {2024, 2, 28, 0, 0, 0});
  struct Case {
    double now;
    LocalDateTime want;
  } cases[] = {
      {0, {2024, 2, 28, 22, 30, 0}},
      {3600, {2024, 2, 28, 23, 30, 0}},
      {7200, {2024, 2, 29, 0, 30, 0}},          // past the other clock's midnight: a leap day
      {7200 + 86400, {2024, 3, 1, 0, 30, 0}},   // and on into March
      {86400 * 40, {2024, 4, 8, 22, 30, 0}},    // the other clock crosses a year end
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.now);
    inner.now = c.now;
    LocalDateTime got = clock.LocalNow();
    EXPECT_EQ(got.year, c.want.year);
    EXPECT_EQ(got.month, c.want.month);
    EXPECT_EQ(got.day, c.want.day);
    EXPECT_EQ(got.hour, c.want.hour);
    EXPECT_EQ(got.minute, c.want.minute);
    EXPECT_EQ(clock.Now(), c.now) << "the running seconds stay the other clock's";
  }
}

TEST(DatedClockTest, OwnsTheClockItWrapsWhenGivenIt) {
  auto inner = std::make_unique<ManualClock>();
  // Ownership moves into the DatedClock below, which keeps the object alive, so this pointer can
  // still set the time.
  ManualClock* raw = inner.get();
  DatedClock clock(std::move(inner), {2030, 7, 14, 0, 0, 0});
  raw->now = 12.5;
  EXPECT_EQ(clock.Now(), 12.5);
  EXPECT_EQ(clock.LocalNow().day, 14);
}

TEST(DatedClockTest, ReadsOnlyRealDaysWrittenYearMonthDay) {
  // 1900 and 2100 divide by 100 but not by 400, so they have no 29 February, while 2000 does.
  struct Case {
    const char* text;
    bool valid;
  } cases[] = {
      {"2026-12-23", true},  {"2000-02-29", true},  {"1900-02-29", false}, {"2100-02-29", false},
      {"2026-06-31", false}, {"2026-00-10", false}, {"2026-10-00", false}, {"1969-12-31", false},
      {"9999-12-31", true},  {"2026/12/23", false}, {"+026-12-23", false}, {"2026-12-2", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(DatedClock::ParseDate(c.text).has_value(), c.valid);
  }
}
