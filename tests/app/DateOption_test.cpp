/*
 * Builds a command line in memory, parses it, and checks that `--date` takes a zero-padded
 * YYYY-MM-DD day that exists in the calendar. A refused value must stop the run, leave the option
 * empty and name the expected format; with no flag at all the option also stays empty.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace {
CommandLine::Result ParseArgs(std::vector<std::string> args, CommandLineOptions& o) {
  std::vector<const char*> argv{"pelmora"};
  // The pointers borrow from `args`, a by-value parameter that stays alive and unchanged until
  // Parse has returned.
  for (auto& a : args) argv.push_back(a.c_str());
  return CommandLine::Parse(int(argv.size()), argv.data(), o);
}
}  // namespace

TEST(appDateOption, TakesARealDayAndRefusesAnythingElse) {
  struct Case {
    const char* value;
    bool taken;
    int year, month, day;
  } cases[] = {
      {"2026-12-23", true, 2026, 12, 23}, {"2028-02-29", true, 2028, 2, 29}, {"1970-01-01", true, 1970, 1, 1},
      {"2027-02-29", false, 0, 0, 0},     {"2026-04-31", false, 0, 0, 0},    {"2026-13-01", false, 0, 0, 0},
      {"2026-1-05", false, 0, 0, 0},      {"23.12.2026", false, 0, 0, 0},    {"", false, 0, 0, 0},
      {"2026-12-23x", false, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    CommandLineOptions o;
    CommandLine::Result r = ParseArgs({"--date", c.value}, o);
    EXPECT_EQ(r.run, c.taken) << r.err;
    // Must be an ASSERT: the branch below dereferences the optional, which is undefined when it is
    // empty.
    ASSERT_EQ(o.date.has_value(), c.taken);
    if (c.taken) {
      EXPECT_EQ(o.date->year, c.year);
      EXPECT_EQ(o.date->month, c.month);
      EXPECT_EQ(o.date->day, c.day);
    } else {
      EXPECT_NE(r.err.find("YYYY-MM-DD"), std::string::npos) << r.err;
    }
  }
  CommandLineOptions none;
  ParseArgs({}, none);
  EXPECT_FALSE(none.date.has_value());
}
