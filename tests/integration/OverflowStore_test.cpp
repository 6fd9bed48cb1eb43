/*
 * Fills a preference database with counters at or just below INT_MAX, lets the autoplay bot play
 * the headless game on that data directory, then reads the counters back through the game's
 * current store. The pass runs twice, once from stage 1 and once from INT_MIN, each in its own
 * temporary directory.
 */
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <map>

#include "app/Autoplay.h"
#include "app/HeadlessGame.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/core/PrefKeys.h"
#include "game/data/GoogleSheetsDataLoad.h"
#include "game/sdk/VantorCallbackManager.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {
// The bot plays on a store whose counters sit at the top of their range (a hostile or very long-lived
// store): every counter stays within it, and the sanitizer build finds no overflow on the way.
TEST(OverflowStore, CountersAtTheTopStayThereThroughAPlayedRun) {
  // Cash starts 647 below INT_MAX, Fragments 47 below and Chances 1 below, so even small gains
  // reach the limit.
  const std::map<std::string, int> start = {{"Cash", 2147483000},      {"PayPalScore", 2147483647},
                                            {"AdsWatched", 2147483647}, {"Fragments", 2147483600},
                                            {"Chances", 2147483646}};
  for (const int stage : {1, INT_MIN}) {
    SCOPED_TRACE("CurrentStage " + std::to_string(stage));
    TempDir dir{"overflow"};
    std::filesystem::create_directories(dir / "data");
    {
      // The block closes this store before the game is built on the same directory.
      PreferenceStore store(dir / "data/prefs.sqlite");
      for (const auto& [key, value] : start) store.SetInt(key, value);
      store.SetInt("CurrentStage", stage);
    }
    LogCapture log;
    HeadlessGame::Options o;
    o.dataUrl = std::string("file://") + PELMORA_SOURCE_DIR + "/assets/PelmoraData/";
    o.dataDir = dir / "data";
    o.seed = 3;
    o.autoplay = true;
    HeadlessGame game(o);
    Scene& scene = game.engine().scene();
    for (int i = 0; i < 600 && !scene.Find("GameRoot")->activeSelf(); ++i) game.Frames(1);
    if (VantorCallbackManager::Instance) VantorCallbackManager::Instance->StopAllRoutines();
    GoogleSheetsDataLoad::instance->TurnFeatureOnOff(true);
    game.Frames(stage == 1 ? 30000 : 600);
    for (const auto& [key, value] : start) {
      // A missing key reads as -1, so a lost counter fails the check just as a wrapped one does.
      const int now = PreferenceStore::Current()->GetInt(key, -1);
      EXPECT_GE(now, 0) << key << " wrapped round";
    }
    if (stage == 1) {
      EXPECT_GT(game.autoplay->answers, 0) << "the bot played popups through";
      EXPECT_EQ(PrefKeys::AdsWatched.Get(), INT_MAX);
    }
    // The flag is static and outlives the game, so it is cleared before the next pass.
    GoogleSheetsDataLoad::vantorSDKOpen = false;
  }
}
}  // namespace
