#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "game/data/LevelGenerator.h"
#include "game/data/LevelSheet.h"

namespace {
// Fills a loader's lists directly, as a finished download would.
struct SheetFixture {
  ManualClock clock;
  Engine engine{clock, 1.f / 60.f};
  LevelGenerator gen;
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
  void StandardBands() {
    for (int band = 0; band < 3; ++band)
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
  for (Case c : {Case{0, 1, 0}, Case{4, 5, 4}, Case{5, 1, 5}, Case{9, 3, 7}, Case{10, 2, 11}, Case{14, 5, 14},
                 Case{15, 1, 10}, Case{999, 5, 14}}) {
    auto row = LevelSheet::ChooseRow(f.gen, c.level, c.stage);
    ASSERT_TRUE(row.has_value()) << c.level << "/" << c.stage;
    EXPECT_EQ(*row, c.row) << "level " << c.level << " stage " << c.stage;
  }
  EXPECT_FALSE(LevelSheet::ChooseRow(f.gen, 0, 6).has_value());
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
  badBound.gen.level[0] = "five";
  EXPECT_EQ(LevelSheet::ChooseRow(badBound.gen, 0, 1), 5);
}

TEST(LevelSheet, CellParsing) {
  EXPECT_EQ(LevelSheet::ParseIntPair("5,7"), (std::pair{5, 7}));
  EXPECT_EQ(LevelSheet::ParseIntPair(" 5 , 7 "), (std::pair{5, 7}));
  EXPECT_FALSE(LevelSheet::ParseIntPair("57").has_value());
  EXPECT_FALSE(LevelSheet::ParseIntPair("5,x").has_value());
  EXPECT_FALSE(LevelSheet::ParseIntPair("").has_value());
  EXPECT_EQ(LevelSheet::ParseFloatPair("1.5,2"), (std::pair{1.5f, 2.f}));
  EXPECT_FALSE(LevelSheet::ParseFloatPair("1.5;2").has_value());
  EXPECT_EQ(LevelSheet::ParseIntList("1,-1"), (std::vector<int>{1, -1}));
  EXPECT_EQ(LevelSheet::ParseIntList("1"), (std::vector<int>{1}));
  EXPECT_EQ(LevelSheet::ParseIntList("a,,2"), (std::vector<int>{2}));
  EXPECT_FALSE(LevelSheet::ParseInt("99999999999").has_value());
}
