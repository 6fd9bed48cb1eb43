/*
 * Plays the headless game through throws, cleared stages, continues and resets, and checks the
 * stored counters together with what the HUD prints. A fixture's sheet sets how many knives a
 * stage has; the tests then throw through the fixture's helpers or call the game handler directly.
 * Stage changes come after a delay, so a check placed before a wait sees the old stage and one
 * after it the new.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "integration/GameFixture.h"
#include "game/core/RotateTarget.h"

namespace {
// A missing object or text comes back as a marker string, so the comparison fails with a readable
// message instead of a null dereference.
std::string TextAt(GameFixture& f, const std::string& path) {
  SceneObject* o = f.Find(path);
  if (!o) return "<missing " + path + ">";
  auto* t = o->GetComponent<Text>();
  return t ? t->text : "<no text>";
}
}  // namespace

TEST(GameFlow, FreshStoreShowsLevelOneStageOneThreeChances) {
  GameFixture f;
  EXPECT_EQ(TextAt(f, "GameRoot/HUD/Level"), "Level 1");
  EXPECT_EQ(TextAt(f, "GameRoot/HUD/Stage"), "1/5");
  EXPECT_EQ(TextAt(f, "GameRoot/HUD/Chances/Value"), "3");
  EXPECT_EQ(TextAt(f, "GameRoot/HUD/KnifeCounter/Total"), "/3");
  EXPECT_EQ(TextAt(f, "GameRoot/HUD/KnifeCounter/Thrown"), "0");
  // The default of 99 lies outside the expected range, so a key that was never written fails too.
  // The cell "3,4" gives three knives, and drawing the first leaves two.
  EXPECT_EQ(Prefs::GetInt("Knives3", 99), 2) << "the first knife is drawn at stage start";
  EXPECT_FALSE(f.Find("GameRoot/Loading"));
}

TEST(GameFlow, KnifeCountRunsDownToMinusOneOnTheLastHitThenTheStageAdvances) {
  GameFixture f;
  // With its motion stopped, the target turns only by the steps below. Each 60 degree turn moves
  // the knife just stuck away from the point of impact, so the next throw cannot strike it.
  f.HoldTarget();
  f.Throw();
  f.TurnTarget(60);
  EXPECT_EQ(Prefs::GetInt("Knives3", 99), 1);
  EXPECT_EQ(TextAt(f, "GameRoot/HUD/KnifeCounter/Thrown"), "1");
  f.Throw();
  f.TurnTarget(60);
  // Two knives are thrown and the third is in hand, so nothing is left to draw and the hand holds
  // the last.
  EXPECT_TRUE(f.gh().lastKnife);
  EXPECT_EQ(Prefs::GetInt("Knives3", 99), 0);
  f.Throw();
  EXPECT_EQ(Prefs::GetInt("Knives3", 99), -1);
  EXPECT_EQ(TextAt(f, "GameRoot/HUD/KnifeCounter/Thrown"), "3");
  EXPECT_EQ(Prefs::GetInt("CurrentStage", 1), 1) << "the target is still breaking";
  // Long enough for the break to finish: 2.1 s is 126 frames at the fixture's 60 a second.
  f.Seconds(2.1f);
  EXPECT_EQ(Prefs::GetInt("CurrentStage", 1), 2) << "cash features off: the stage advances at once";
  EXPECT_EQ(Prefs::GetInt("Level", 0), 1);
  EXPECT_EQ(TextAt(f, "GameRoot/HUD/Stage"), "2/5");
}

TEST(GameFlow, AStageOfOneKnifeMarksItsFirstKnifeLast) {
  GameFixture f(GameFixture::Sheet(1));
  EXPECT_TRUE(f.gh().lastKnife);
  EXPECT_EQ(Prefs::GetInt("Knives3", 99), 0);
}

TEST(GameFlow, LevelUpAfterFiveStagesAndBossOnTheFifth) {
  GameFixture f(GameFixture::Sheet(1));
  for (int stage = 1; stage <= 4; ++stage) {
    // With one knife a stage, lastKnife is already set, so the helper's loop is skipped and only
    // its final throw runs.
    f.ClearStage();
    f.Seconds(2.1f);
  }
  EXPECT_EQ(Prefs::GetInt("CurrentStage", 1), 5);
  EXPECT_TRUE(f.gh().isBoss);
  // Counts the knives already in the boss target that are switched on, not those in the list.
  int obstacles = 0;
  for (auto& k : f.gh().target.knives) obstacles += k->Object().activeSelf() ? 1 : 0;
  EXPECT_EQ(obstacles, 4);
  bool bossLook = false;
  for (auto& b : f.gh().bossSprites) bossLook |= f.gh().target.mainSprite->sprite == b.mainSprite;
  EXPECT_TRUE(bossLook);
  // The obstacles stay in the target, so the helper first turns it in steps of 10 degrees until
  // none is within 25 degrees of the impact point.
  f.ClearStage();
  f.Seconds(2.1f);
  EXPECT_EQ(Prefs::GetInt("CurrentLevel", 1), 2);
  EXPECT_EQ(Prefs::GetInt("CurrentStage", 0), 1);
  // Level keeps counting cleared stages (four and the boss make 5), while CurrentStage wraps to 1
  // as CurrentLevel rises.
  EXPECT_EQ(Prefs::GetInt("Level", 0), 5);
  EXPECT_EQ(TextAt(f, "GameRoot/HUD/Level"), "Level 2");
  EXPECT_FALSE(f.gh().isBoss);
}

TEST(GameFlow, ContinueSpendsAChanceOrRequestsTheChancesVideo) {
  struct Case {
    int chancesBefore;
    int chancesAfter;  // with no chance left, the video's reward adds three
    int videoId;
  };
  // A new fixture per case keeps the first continue's chances and video request out of the second.
  for (Case c : {Case{3, 2, 0}, Case{0, 3, 5}}) {
    GameFixture f;
    Prefs::SetInt("Chances", c.chancesBefore);
    int knivesBefore = Prefs::GetInt("Knives3", 0);
    f.gh().isGameOver = true;
    f.gh().Continue();
    f.Frames(1);
    if (c.videoId) {
      EXPECT_EQ(Prefs::GetInt("Chances", -1), 0) << "the video plays first";
      f.WatchVideo();
    }
    EXPECT_EQ(Prefs::GetInt("Chances", -1), c.chancesAfter);
    EXPECT_EQ(f.gh().videoRewardId, c.videoId);
    EXPECT_FALSE(f.gh().isGameOver);
    EXPECT_EQ(Prefs::GetInt("Knives3", 0), knivesBefore) << "the continue's knife is free";
    ASSERT_TRUE(f.gh().currentKnife);
  }
}

TEST(GameFlow, AFailureNotContinuedResetsProgressButNotBalances) {
  GameFixture f(GameFixture::Sheet(1));
  f.ClearStage();
  f.Seconds(2.1f);
  // Values unlike their defaults, so a reset that touched one of them would show.
  Prefs::SetInt("PayPalScore", 120);
  Prefs::SetInt("Cash", 900);
  Prefs::SetInt("Fragments", 4);
  Prefs::SetInt("AdsWatched", 6);
  Prefs::SetInt("Unlocked3", 1);
  Prefs::SetInt("Chances", 1);
  ASSERT_EQ(Prefs::GetInt("CurrentStage", 1), 2);
  f.gh().ResetStages();
  f.Frames(1);
  EXPECT_EQ(Prefs::GetInt("CurrentStage", 0), 1);
  EXPECT_EQ(Prefs::GetInt("CurrentLevel", 0), 1);
  EXPECT_EQ(Prefs::GetInt("Level", -1), 0);
  EXPECT_EQ(Prefs::GetInt("Chances", 0), 3);
  EXPECT_EQ(Prefs::GetInt("PayPalScore", 0), 120);
  EXPECT_EQ(Prefs::GetInt("Cash", 0), 900);
  EXPECT_EQ(Prefs::GetInt("Fragments", 0), 4);
  EXPECT_EQ(Prefs::GetInt("AdsWatched", 0), 6);
  EXPECT_EQ(Prefs::GetInt("Unlocked3", 0), 1);
}

TEST(GameFlow, CashFeaturesOnAStageWaitsOnItsPrizePopupAndBlockGainStageHoldsTheStage) {
  GameFixture f(GameFixture::Sheet(1));
  // Set after the fixture is built, because its constructor switches the flag off. The flag is
  // static and outlives the fixture, hence the reset at the end.
  GoogleSheetsDataLoad::vantorSDKOpen = true;
  f.ClearStage();
  f.Seconds(2.1f);
  SceneObject* popup = f.Find("GameRoot/HUD/PaypalPrizePopup");
  ASSERT_TRUE(popup);
  EXPECT_TRUE(popup->activeSelf()) << "stages 1 to 4 end on the PayPal prize popup";
  f.Seconds(3);
  EXPECT_EQ(Prefs::GetInt("CurrentStage", 1), 1) << "and stay there until it is answered";
  f.Find("GameRoot/HUD/PaypalPrizePopup/NoThanks")->GetComponent<Button>()->onClick.Invoke();
  EXPECT_EQ(Prefs::GetInt("CurrentStage", 1), 2) << "declined: play goes on";
  EXPECT_EQ(Prefs::GetInt("PayPalScore", 0), 0) << "a declined offer pays nothing";
  f.Seconds(0.5f);
  EXPECT_FALSE(popup->activeSelf());
  // The stage is put back by hand so that the same call can be tried twice: held by the block it
  // stays at 1, and released it moves to 2.
  Prefs::SetInt("CurrentStage", 1);
  f.gh().SetGainStage(true);
  f.gh().GainStage(false);
  EXPECT_EQ(Prefs::GetInt("CurrentStage", 1), 1);
  f.gh().SetGainStage(false);
  f.gh().GainStage(false);
  EXPECT_EQ(Prefs::GetInt("CurrentStage", 1), 2);
  GoogleSheetsDataLoad::vantorSDKOpen = false;
}

TEST(GameFlow, PastTheLastBandTheHardestBandKeepsPlaying) {
  GameFixture f;
  // Far beyond 30, the bound of the sheet's last band.
  Prefs::SetInt("Level", 200);
  f.gh().SetPreset();
  EXPECT_GE(Prefs::GetInt("Knives3", -1), 2);
  EXPECT_NE(f.gh().rotateTarget->lastDuration, 0.f) << "the target still turns";
}

TEST(GameFlow, BadKnifeCellKeepsPlayGoingWithTheLastGoodCount) {
  std::string sheet = GameFixture::Sheet(4);
  // Only the first match is replaced, and both quoted cells are five characters long, so the row
  // keeps its columns.
  sheet.replace(sheet.find("\"4,5\""), 5, "\"x,5\"");  // stage 1 of the first band
  GameFixture f(sheet);
  EXPECT_GE(Prefs::GetInt("Knives3", -1), 1);
  EXPECT_TRUE(f.gh().currentKnife);
}
