/*
 * Holds Z for ten frames under different debug flags and counts the grants from the stored balance
 * and the video counter.
 */
#include <gtest/gtest.h>

#include "game/core/DebugGame.h"
#include "game/core/PrefKeys.h"
#include "integration/GameFixture.h"

TEST(DebugKeys, ZGrantsOnlyInTestRunsOncePerPressOrEveryFrameWhenKeptPressed) {
  struct Case {
    bool testing, keysActive, keepPressed;
    int grants;  // of DebugGame.paypalAmount, for Z held ten frames
  } cases[] = {
      {false, false, false, 0},  // a player's run: silent
      {false, false, true, 0},
      {false, true, false, 1},
      {true, false, false, 1},
      {false, true, true, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "testing " << c.testing << " keys " << c.keysActive << " keep " << c.keepPressed);
    GameFixture f;
    DebugGame& debug = *DebugGame::Instance;
    debug.TESTING = c.testing;
    debug.keysActive = c.keysActive;
    debug.KeepPressed = c.keepPressed;
    debug.paypalAmount = 7;
    int frame = 0;
    // The key goes down on frame 0 and up on frame 10, so it is held for frames 0 to 9. The hook
    // refers to a local counter and is removed before that goes out of scope.
    int hook = f.engine->AddHook(Engine::Phase::Input, [&](float) {
      if (frame == 0) Input::FeedKeyDown(KeyCode::Z);
      if (frame == 10) Input::FeedKeyUp(KeyCode::Z);
      ++frame;
    });
    f.Frames(12);
    f.engine->RemoveHook(hook);
    // Each grant adds 7 and counts one video: ten grants give 70 and 10.
    EXPECT_EQ(PrefKeys::PayPalScore.Get(), 7 * c.grants);
    EXPECT_EQ(PrefKeys::AdsWatched.Get(), c.grants);
  }
}
