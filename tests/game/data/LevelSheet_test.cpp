/*
 * Checks how a loaded sheet is turned into game values: which row serves a level and stage, how
 * cell text becomes numbers, and how bad cells are reported. No download takes place; the fixture
 * writes text cells into a loader's lists, and the LevelSheet functions read them from there. Rows
 * come in bands of five, one per stage, and a band serves levels below its bound. The record of
 * cells already reported is shared between tests, so tests that count messages clear it first.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "engine/core/Engine.h"
#include "game/data/LevelGenerator.h"
#include "game/data/LevelSheet.h"
#include "support/LogCapture.h"

namespace {
// Fills a loader's lists directly, as a finished download would.
struct SheetFixture {
  ManualClock clock;
  Engine engine{clock, 1.f / 60.f};
  // Held directly and not added to the scene, and no test here runs a frame, so the lists contain
  // only what a test puts in them.
  LevelGenerator gen;
  // Each row must have all six cells, since they are read by index without a check. Adding one
  // cell to each list keeps a row at the same index in all of them.
  void Rows(std::vector<std::vector<std::string>> rows) {
    for (auto& r : rows) {
      gen.level.push_back(r[0]);
      gen.stages.push_back(r[1]);
      gen.amountOfKnives.push_back(r[2]);
      gen.duration.push_back(r[3]);
      gen.direction.push_back(r[4]);
      gen.angle.push_back(r[5]);
    }
  }
  // The five rows of a band share one bound, so band 0 has 5, band 1 has 10, and so on. Stage s of
  // band b is at row b * 5 + s - 1; for example, stage 3 of band 1 is row 7.
  void StandardBands(int bands = 3) {
    for (int band = 0; band < bands; ++band)
      for (int stage = 1; stage <= 5; ++stage)
        Rows({{std::to_string((band + 1) * 5), std::to_string(stage), "1,2", "1,2", "1", "R"}});
  }
};
}  // namespace

TEST(LevelSheet, RowChoiceFollowsBandsAndKeepsTheLastBandPastItsBound) {
  struct Case {
    int level, stage, row;
  };
  SheetFixture f;
  f.StandardBands();  // bounds 5, 10, 15
  // A bound is exclusive: level 4 is still in band 0, while level 5 starts band 1 at row 5. Level
  // 15 is past every bound, so the last band is kept and stage 1 gives row 10.
  for (Case c : {Case{0, 1, 0}, Case{4, 5, 4}, Case{5, 1, 5}, Case{9, 3, 7}, Case{10, 2, 11}, Case{14, 5, 14},
                 Case{15, 1, 10}, Case{999, 5, 14}}) {
    auto row = LevelSheet::ChooseRow(f.gen, c.level, c.stage);
    ASSERT_TRUE(row.has_value()) << c.level << "/" << c.stage;
    EXPECT_EQ(*row, c.row) << "level " << c.level << " stage " << c.stage;
  }
  EXPECT_FALSE(LevelSheet::ChooseRow(f.gen, 0, 6).has_value());

  // Every five rows start a band, however many the sheet has.
  SheetFixture eight;
  eight.StandardBands(8);  // bounds 5 to 40
  // Level 15 was past the end of the three-band sheet but has its own band here, row 15. Level 24
  // is below bound 25, so it gets band 4, and stage 3 gives row 4 * 5 + 2 = 22.
  for (Case c : {Case{15, 1, 15}, Case{24, 3, 22}, Case{39, 5, 39}, Case{40, 2, 36}, Case{100000, 4, 38}}) {
    EXPECT_EQ(LevelSheet::ChooseRow(eight.gen, c.level, c.stage), c.row) << "level " << c.level << " stage " << c.stage;
    EXPECT_EQ(LevelSheet::ChooseBand(eight.gen, c.level), c.row / 5);
  }
}

TEST(LevelSheet, EmptyOrBadSheetsGiveNoRowWithoutCrashing) {
  SheetFixture empty;
  EXPECT_FALSE(LevelSheet::ChooseRow(empty.gen, 0, 1).has_value());

  SheetFixture shortSheet;  // three rows only: stage 4 has no row
  shortSheet.Rows({{"5", "1", "", "", "", ""}, {"5", "2", "", "", "", ""}, {"5", "3", "", "", "", ""}});
  EXPECT_EQ(LevelSheet::ChooseRow(shortSheet.gen, 0, 3), 2);
  EXPECT_FALSE(LevelSheet::ChooseRow(shortSheet.gen, 0, 4).has_value());

  SheetFixture badBound;  // a bound that is not a number is skipped
  badBound.StandardBands();
  // Only the band's first row is spoiled and the other four still say 5, yet the whole band is
  // passed over. The bound is therefore taken from the first row, and level 0 falls to band 1, row
  // 5.
  badBound.gen.level[0] = "five";
  EXPECT_EQ(LevelSheet::ChooseRow(badBound.gen, 0, 1), 5);
}

TEST(LevelSheet, CellParsing) {
  EXPECT_EQ(LevelSheet::ParseIntPair("5,7"), (std::pair{5, 7}));
  EXPECT_EQ(LevelSheet::ParseIntPair(" 5 , 7 "), (std::pair{5, 7}));
  EXPECT_FALSE(LevelSheet::ParseIntPair("57").has_value());
  EXPECT_FALSE(LevelSheet::ParseIntPair("5,x").has_value());
  EXPECT_FALSE(LevelSheet::ParseIntPair("").has_value());
  EXPECT_EQ(LevelSheet::ParseIntPair("3,4,5"), (std::pair{3, 4})) << "the first two numbers, the rest not read";
  EXPECT_EQ(LevelSheet::ParseIntPair("3,4,x"), (std::pair{3, 4}));
  // An empty second piece is not skipped to reach the 4, so the pair is absent.
  EXPECT_FALSE(LevelSheet::ParseIntPair("3,,4").has_value());
  EXPECT_EQ(LevelSheet::ParseFloatPair("1.5,2,9"), (std::pair{1.5f, 2.f}));
  EXPECT_EQ(LevelSheet::ParseFloatPair("1.5,2"), (std::pair{1.5f, 2.f}));
  EXPECT_FALSE(LevelSheet::ParseFloatPair("1.5;2").has_value());
  EXPECT_EQ(LevelSheet::ParseIntList("1,-1"), (std::vector<int>{1, -1}));
  EXPECT_EQ(LevelSheet::ParseIntList("1"), (std::vector<int>{1}));
  // The plain list parser drops pieces it cannot read and keeps the rest. The direction column is
  // stricter: there "1,x" gives an empty list.
  EXPECT_EQ(LevelSheet::ParseIntList("a,,2"), (std::vector<int>{2}));
  EXPECT_FALSE(LevelSheet::ParseInt("99999999999").has_value());
  // A whole number is any of the 32-bit range, and nothing past it.
  EXPECT_EQ(LevelSheet::ParseInt("2000000000"), 2000000000);
  EXPECT_EQ(LevelSheet::ParseInt("2147483647"), 2147483647);
  // Written as a subtraction because 2147483648 does not fit an int, so negating that literal
  // would give a wider type.
  EXPECT_EQ(LevelSheet::ParseInt(" -2147483648 "), -2147483647 - 1);
  EXPECT_FALSE(LevelSheet::ParseInt("2147483648").has_value());
  EXPECT_FALSE(LevelSheet::ParseInt("-2147483649").has_value());
  // The general pair parser has no limits beyond the int range; limits for a column are applied by
  // that column's own parser.
  EXPECT_EQ(LevelSheet::ParseIntPair("1000000001,2000000000"), (std::pair{1000000001, 2000000000}));
}

namespace {
// A parsed cell as text: "absent", "a,b" for a pair, "[a,b,...]" for a list.
template <class T>
std::string Shown(const std::optional<std::pair<T, T>>& p) {
  if (!p) return "absent";
  // A stream prints floats in short form, so 0.05f appears as "0.05" and 2.f as "2", matching the
  // table. std::to_string would give "0.050000".
  std::ostringstream out;
  out << p->first << "," << p->second;
  return out.str();
}
std::string Shown(const std::optional<int>& v) { return v ? std::to_string(*v) : "absent"; }
std::string Shown(const std::vector<int>& list) {
  std::string out = "[";
  for (size_t i = 0; i < list.size(); ++i) out += (i ? "," : "") + std::to_string(list[i]);
  return out + "]";
}
}  // namespace

// Limits include both ends: levels up to 1000000, stages 1 to 5, knives 1 to 40, directions -10 to
// 10. Outside them a cell is refused, and one bad direction empties the whole list. Durations are
// instead moved to the nearest of 0.05 and 600, each number on its own, so "1e30,2" becomes 600
// and 2 and is not reordered; "nan" has no nearest value and is refused.
TEST(LevelSheet, ColumnNumbersOutsideTheirBoundsAreBadCellsOrClampedDurations) {
  struct Case {
    const char* column;
    const char* cell;
    const char* parsed;
  };
  // Sends a cell to the parser of its column and turns the result into text, so results of
  // different types fit one table. A name that matches none of the four tests is treated as
  // direction.
  auto parse = [](const std::string& column, const std::string& cell) -> std::string {
    if (column == "level") return Shown(LevelSheet::ParseInt(cell, LevelSheet::LEVEL_BOUNDS));
    if (column == "stages") return Shown(LevelSheet::ParseInt(cell, LevelSheet::STAGES));
    if (column == "amountOfKnives") return Shown(LevelSheet::ParseKnifeRange(cell));
    if (column == "duration") return Shown(LevelSheet::ParseDurationRange(cell));
    return Shown(LevelSheet::ParseDirections(cell));
  };
  const Case cases[] = {
      {"level", "30", "30"},
      {"level", "1000000", "1000000"},
      {"level", "1000001", "absent"},
      {"level", "-1", "absent"},
      {"stages", "1", "1"},
      {"stages", "5", "5"},
      {"stages", "0", "absent"},
      {"stages", "6", "absent"},
      {"amountOfKnives", "5,7", "5,7"},
      {"amountOfKnives", "1,40", "1,40"},
      {"amountOfKnives", "0,3", "absent"},
      {"amountOfKnives", "5,41", "absent"},
      {"amountOfKnives", "-2147483648,5", "absent"},
      {"amountOfKnives", "7000000,7000001", "absent"},
      {"duration", "1.5,2", "1.5,2"},
      {"duration", "0.05,600", "0.05,600"},
      // Seconds outside the accepted ones are the nearest accepted: a very long turn stays the longest.
      {"duration", "0,2", "0.05,2"},
      {"duration", "2,601", "2,600"},
      {"duration", "1000,1000", "600,600"},
      {"duration", "1e30,2", "600,2"},
      {"duration", "-1,2", "0.05,2"},
      {"duration", "nan,1", "absent"},
      {"duration", "2", "absent"},
      {"direction", "1,-1", "[1,-1]"},
      {"direction", "10,-10", "[10,-10]"},
      {"direction", "1, ,-1", "[1,-1]"},
      {"direction", "6000000", "[]"},  // times an angle, past what an int holds
      {"direction", "1,6000000", "[]"},
      {"direction", "-11", "[]"},
      {"direction", "1,x", "[]"},
      {"direction", "99999999999", "[]"},
      {"direction", "", "[]"},
  };
  for (const Case& c : cases) EXPECT_EQ(parse(c.column, c.cell), c.parsed) << c.column << " \"" << c.cell << "\"";
}

TEST(LevelSheet, BadCellIsLoggedOnceWithAShortEscapedExcerpt) {
  LevelSheet::ForgetReports();
  LogCapture log;
  SheetFixture f;
  f.StandardBands();
  // Stage 3 is found by its cell's value, so the search passes the bad cell in row 1 and goes on
  // to row 2.
  f.gen.stages[1] = "7";  // a stage the game never has: a bad cell, then row 2 still serves stage 3
  EXPECT_EQ(LevelSheet::ChooseRow(f.gen, 0, 3), 2);
  // The same lookup meets the same bad cell again. Only one message may result, which the count of
  // two errors below confirms, the other being the duration report.
  EXPECT_EQ(LevelSheet::ChooseRow(f.gen, 0, 3), 2);
  std::string secret = "root:$6$saltsalt$" + std::string(5000, 'h') + "\x1b[2J\n";
  // The cell is over 5000 characters long and has escape codes and a line break. The message must
  // cut it short and write control characters in a visible form, so that it stays on one line and
  // cannot affect a terminal.
  LevelSheet::ReportBadCell(3, "duration", "\x1b[31m" + secret);
  const auto errors = log.Errors();
  ASSERT_EQ(errors.size(), 2u) << log.All();
  // Row numbers in messages are the list indexes, counted from 0 without the header: stages[1] is
  // reported as row 1.
  EXPECT_NE(errors[0].find("row 1 column stages: '7'"), std::string::npos) << errors[0];
  EXPECT_NE(errors[1].find("row 3 column duration"), std::string::npos) << errors[1];
  EXPECT_LT(errors[1].size(), 160u) << errors[1];
  EXPECT_EQ(errors[1].find('\x1b'), std::string::npos) << errors[1];
  EXPECT_EQ(errors[1].find('\n'), std::string::npos) << errors[1];
  EXPECT_EQ(errors[1].find(std::string(30, 'h')), std::string::npos) << errors[1];
  LevelSheet::ForgetReports();
}

// Checks the wording only, by calling the report directly. Each column has its own outcome text,
// so a change to what happens to a bad cell needs a matching change in the message.
TEST(LevelSheet, ABadCellsWarningSaysWhatHappensToIt) {
  struct Case {
    const char* column;
    const char* outcome;
  };
  for (Case c : {Case{"level", "its band is skipped"}, Case{"stages", "the row is not a stage"},
                 Case{"amountOfKnives", "the last good knife count is used"},
                 Case{"duration", "the calm default of 3 seconds is used"},
                 Case{"direction", "the calm default direction 1 is used"}}) {
    SCOPED_TRACE(c.column);
    LevelSheet::ForgetReports();
    LogCapture log;
    LevelSheet::ReportBadCell(0, c.column, "x");
    ASSERT_EQ(log.Errors().size(), 1u) << log.All();
    EXPECT_NE(log.Errors()[0].find(c.outcome), std::string::npos) << log.Errors()[0];
  }
  // Clears the record again so that a later test using row 0 is not silenced by these reports.
  LevelSheet::ForgetReports();
}
