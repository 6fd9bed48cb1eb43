/*
 * Lets the bot play the shipped sheets for a long seeded run and checks from counters that no
 * popup stalled it. Play opens the game, fixes the cash feature switch, runs the frames and
 * gathers the results in a BotRun. Both tests use the same seed and number of frames, so the
 * switch is the only input that differs.
 */
#include <gtest/gtest.h>

#include "app/Autoplay.h"
#include "app/HeadlessGame.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "game/core/PrefKeys.h"
#include "game/data/GoogleSheetsDataLoad.h"
#include "game/sdk/VantorCallbackManager.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {
// The bot on the shipped sheets with the cash features held on or off, for a run of frames.
struct BotRun {
  int stagesCleared = 0, answers = 0, taken = 0, declined = 0, errors = 0, fragments = 0, ads = 0;
};

BotRun Play(bool featuresOn, int frames, uint64_t seed) {
  // Declared before the game so that the folder outlives it: locals are destroyed in reverse
  // order, and the game's data lives in there.
  TempDir dir{"autoplay"};
  LogCapture log;
  HeadlessGame::Options o;
  o.dataUrl = std::string("file://") + PELMORA_SOURCE_DIR + "/assets/PelmoraData/";
  o.dataDir = dir / "data";
  o.seed = seed;
  o.autoplay = true;
  HeadlessGame game(o);
  Scene& scene = game.engine().scene();
  // Gives loading up to 600 frames and stops as soon as the game is shown, so the frames asked for
  // are spent on play.
  for (int i = 0; i < 600 && !scene.Find("GameRoot")->activeSelf(); ++i) game.Frames(1);
  // The substitute SDK would flip the switch later on; the run keeps the one it was asked for.
  if (VantorCallbackManager::Instance) VantorCallbackManager::Instance->StopAllRoutines();
  GoogleSheetsDataLoad::instance->TurnFeatureOnOff(featuresOn);
  game.Frames(frames);
  BotRun r;
  r.stagesCleared = PrefKeys::Level.Get();
  r.answers = game.autoplay->answers;
  r.taken = game.autoplay->taken;
  r.declined = game.autoplay->declined;
  r.fragments = PrefKeys::Fragments.Get();
  r.ads = PrefKeys::AdsWatched.Get();
  // The comparison adds 1 for each error line, those from loading included.
  for (const LogCapture::Line& l : log.Lines()) r.errors += l.level == LogLevel::Error;
  // This flag is static and outlives the game; left on, it would carry over into the next run.
  GoogleSheetsDataLoad::vantorSDKOpen = false;
  return r;
}

TEST(AutoplayPopups, WithTheCashFeaturesOnTheBotAnswersEveryPopupAndKeepsPlaying) {
  BotRun r = Play(true, 100000, 5);
  EXPECT_EQ(r.errors, 0);
  EXPECT_GE(r.stagesCleared, 60) << "no popup held play up";
  EXPECT_GT(r.taken, 0);
  EXPECT_GT(r.declined, 0) << "both answers, by the seed";
  EXPECT_GT(r.fragments, 0) << "level card games played through to the phone prize";
  EXPECT_GT(r.ads, 0);
}

TEST(AutoplayPopups, WithTheCashFeaturesOffOnlyTheCashPrizeAndTheContinueAsk) {
  BotRun r = Play(false, 100000, 5);
  EXPECT_EQ(r.errors, 0);
  EXPECT_GE(r.stagesCleared, 60);
  EXPECT_GT(r.answers, 0);
  EXPECT_EQ(r.fragments, 0) << "no level card game without the cash features";
}
}  // namespace
