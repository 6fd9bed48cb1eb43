#include <gtest/gtest.h>

#include "GameFixture.h"
#include "app/Autoplay.h"

namespace {
// The bot on a sheet whose every row turns the target by one `direction` cell.
struct StillCase {
  const char* direction;
  int knives;     // a stage
  int minThrows;  // over the run
  int minStages;  // cleared over the run; 0: none can be
};

class AutoplayStillTarget : public ::testing::TestWithParam<StillCase> {};

TEST_P(AutoplayStillTarget, TheBotKeepsThrowing) {
  const StillCase& c = GetParam();
  TempDir dir{"autoplay-still"};
  const std::string sheets = dir / "sheets";
  std::filesystem::create_directories(sheets);
  Files::WriteAllText(sheets + "/LevelsTorvane.csv", GameFixture::Sheet(c.knives, "\"3,3\"", c.direction));
  Files::WriteAllText(sheets + "/DrevanValues - Cash.csv", GameFixture::SETTINGS_SHEET);
  HeadlessGame::Options o;
  o.dataUrl = "file://" + sheets + "/";
  o.dataDir = dir / "data";
  o.seed = 3;
  o.autoplay = true;
  HeadlessGame game(o);
  game.Frames(30000);
  EXPECT_GE(game.autoplay->throws, c.minThrows) << "direction " << c.direction;
  if (c.minStages > 0) {
    EXPECT_GE(PrefKeys::Level.Get(), c.minStages) << "direction " << c.direction;
  }
  GoogleSheetsDataLoad::vantorSDKOpen = false;
}

INSTANTIATE_TEST_SUITE_P(
    Directions, AutoplayStillTarget,
    ::testing::Values(
        // A still target: the second knife always meets the first, so the bot throws, fails, continues.
        StillCase{"0", 3, 30, 0},
        // One knife a stage: a still target is cleared like any other.
        StillCase{"0", 1, 30, 20},
        // Standing still for some segments: the bot waits for the turn instead of throwing into a knife.
        StillCase{"\"0,1\"", 3, 60, 15}));
}  // namespace
