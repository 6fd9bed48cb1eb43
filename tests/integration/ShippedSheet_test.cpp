/*
 * Loads the level sheet from the source tree into a running game and checks it as the game parsed
 * it. The sheet's columns are parallel lists with one row per stage, and consecutive rows form
 * bands. The first test walks every row, parsing its cells and comparing them with the same stage
 * one band earlier. The second sets the stored level and stage, builds a target and counts its
 * obstacle knives.
 */
#include <gtest/gtest.h>

#include <string>

#include "integration/GameFixture.h"
#include "game/core/RotateTarget.h"
#include "game/data/LevelGenerator.h"
#include "game/data/LevelSheet.h"

// The level sheet the game ships: bands of five stages, each band at least as hard as the one
// before at every stage, every cell one the game can read, bounds that reach level 40, and a turn
// ease for every level they bound.
TEST(ShippedSheet, BandsEachHarderThanTheLastAndEveryCellReadable) {
  auto text = Files::ReadAllText(std::string(PELMORA_SOURCE_DIR) + "/assets/PelmoraData/LevelsTorvane.csv");
  ASSERT_TRUE(text);
  GameFixture f(*text);
  const LevelGenerator& sheet = *LevelGenerator::instance;
  ASSERT_EQ(sheet.level.size() % LevelSheet::BAND_SIZE, 0u) << "whole bands";
  const int bands = int(sheet.level.size()) / LevelSheet::BAND_SIZE;

  int lastBound = 0;
  for (int band = 0; band < bands; ++band) {
    SCOPED_TRACE("band " + std::to_string(band));
    // A band's bound is read from its first row only.
    auto bound = LevelSheet::ParseInt(sheet.level[size_t(band * LevelSheet::BAND_SIZE)], LevelSheet::LEVEL_BOUNDS);
    ASSERT_TRUE(bound);
    EXPECT_GT(*bound, lastBound) << "bounds rise";
    lastBound = *bound;
    for (int stage = 1; stage <= LevelSheet::BAND_SIZE; ++stage) {
      SCOPED_TRACE("stage " + std::to_string(stage));
      // Band 2, stage 3 is row 2 * 5 + 3 - 1 = 12.
      const size_t row = size_t(band * LevelSheet::BAND_SIZE + stage - 1);
      EXPECT_EQ(LevelSheet::ParseInt(sheet.stages[row], LevelSheet::STAGES), stage) << "stages 1 to 5 in order";
      auto knives = LevelSheet::ParseKnifeRange(sheet.amountOfKnives[row]);
      // Starts true so that the check below passes only if the parser itself writes false.
      bool clamped = true;
      auto seconds = LevelSheet::ParseDurationRange(sheet.duration[row], &clamped);
      // Both results are dereferenced below, and again as the previous band's values when the next
      // band is checked.
      ASSERT_TRUE(knives && seconds);
      EXPECT_FALSE(clamped) << "every duration one the game accepts as it is";
      EXPECT_LT(knives->first, knives->second) << "the drawn count excludes the second number";
      EXPECT_LE(seconds->first, seconds->second);
      EXPECT_FALSE(LevelSheet::ParseDirections(sheet.direction[row]).empty());
      if (band == 0) continue;
      const size_t before = row - LevelSheet::BAND_SIZE;
      auto knivesBefore = LevelSheet::ParseKnifeRange(sheet.amountOfKnives[before]);
      auto secondsBefore = LevelSheet::ParseDurationRange(sheet.duration[before]);
      EXPECT_GE(knives->first, knivesBefore->first) << "no fewer knives than the band before";
      EXPECT_LE(seconds->second, secondsBefore->second) << "no slower turns than the band before";
    }
  }
  // Bounds count stages, not levels, hence the multiplication.
  EXPECT_GE(lastBound, 40 * GameHandler::STAGES_PER_LEVEL) << "play keeps changing through level 40";
  EXPECT_GE(int(f.gh().rotateTarget->levelSettings.size()), lastBound) << "an ease for every level below the last bound";
}

// Past the third band each band sticks one more obstacle knife in the target, at every stage.
TEST(ShippedSheet, LaterBandsStickMoreObstacleKnives) {
  auto text = Files::ReadAllText(std::string(PELMORA_SOURCE_DIR) + "/assets/PelmoraData/LevelsTorvane.csv");
  ASSERT_TRUE(text);
  GameFixture f(*text);
  struct Case {
    // The expected count is stage - 1 plus the band's extra: level value 150 at stage 2 gives 1 +
    // 3 = 4. The extra goes from 0 to 1 between 59 and 60, and is 4 at both 299 and 5000.
    int level, stage, obstacles;
  } cases[] = {{0, 1, 0},    {0, 5, 4},     {59, 1, 0},   {60, 1, 1},   {99, 3, 3},
               {100, 1, 2},  {150, 2, 4},   {200, 1, 4},  {299, 5, 8},  {5000, 5, 8}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "level value " << c.level << ", stage " << c.stage);
    // Level and stage must be stored before SetupNewTarget, which builds the target for them.
    PrefKeys::Level.Set(c.level);
    PrefKeys::CurrentStage.Set(c.stage);
    f.gh().SetupNewTarget();
    int active = 0;
    // Entries may be null or inactive; neither counts as a stuck knife.
    for (const auto& k : f.gh().target.knives) active += k && k->Object().activeSelf();
    EXPECT_EQ(active, c.obstacles);
  }
}
