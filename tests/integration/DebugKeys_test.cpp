/*
 * Feeds key presses and typed text to a running game from hooks in the engine's input phase, then
 * reads the effect back from the stored preferences. One test varies the debug switches and counts
 * grants while a key is held. The other shows that the same letters act as keys only while no
 * input field has the focus.
 */
#include <gtest/gtest.h>

#include "engine/ui/InputField.h"
#include "game/core/DebugGame.h"
#include "game/core/PrefKeys.h"
#include "game/ui/Navigation.h"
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
    // The score must come to 7 for each grant while the video count rises by 1, so amount and
    // number of grants are checked separately.
    debug.paypalAmount = 7;
    int frame = 0;
    // The key goes down in frame 0 and up in frame 10, so it is held for frames 0 to 9. The last
    // frame, 11, would show a grant made after the release.
    int hook = f.engine->AddHook(Engine::Phase::Input, [&](float) {
      if (frame == 0) Input::FeedKeyDown(KeyCode::Z);
      if (frame == 10) Input::FeedKeyUp(KeyCode::Z);
      ++frame;
    });
    f.Frames(12);
    f.engine->RemoveHook(hook);
    EXPECT_EQ(PrefKeys::PayPalScore.Get(), 7 * c.grants);
    EXPECT_EQ(PrefKeys::AdsWatched.Get(), c.grants);
  }
}

TEST(DebugKeys, LettersTypedIntoAFocusedFieldAreTextNotTesterKeys) {
  GameFixture f;
  DebugGame::Instance->keysActive = true;
  f.ShowCashFeatures();
  Navigation::Instance->OpenBind();
  f.Frames(1);
  InputField* field = f.Find("GameRoot/HUD/BindPopup/Panel/Account1")->GetComponentInChildren<InputField>();
  ASSERT_TRUE(field);
  field->ActivateInputField();
  // The balances are compared with these values afterwards, so the test does not depend on what
  // the game starts with.
  const int paypal = PrefKeys::PayPalScore.Get(), cash = PrefKeys::Cash.Get();
  const int fragments = PrefKeys::Fragments.Get(), videos = PrefKeys::AdsWatched.Get();
  // The window hands every letter over twice: as a key and as typed text.
  auto typeLetters = [&f](const std::string& letters) {
    for (char ch : letters) {
      KeyCode k = ch == 'z' ? KeyCode::Z : ch == 'x' ? KeyCode::X : ch == 'c' ? KeyCode::C : KeyCode::V;
      // Key and text arrive in the same frame. The hook is removed after that frame, or the letter
      // would be fed again in the next one.
      int hook = f.engine->AddHook(Engine::Phase::Input, [k, ch](float) {
        Input::FeedKeyDown(k);
        Input::FeedText(std::string(1, ch));
      });
      f.Frames(1);
      f.engine->RemoveHook(hook);
      hook = f.engine->AddHook(Engine::Phase::Input, [k](float) { Input::FeedKeyUp(k); });
      f.Frames(1);
      f.engine->RemoveHook(hook);
    }
  };
  typeLetters("zxcv");
  EXPECT_EQ(field->text(), "zxcv");
  EXPECT_EQ(PrefKeys::PayPalScore.Get(), paypal);
  EXPECT_EQ(PrefKeys::Cash.Get(), cash);
  EXPECT_EQ(PrefKeys::Fragments.Get(), fragments);
  EXPECT_EQ(PrefKeys::AdsWatched.Get(), videos);
  // Losing the focus keeps the text, so the field must still read zxcv after the next z.
  field->DeactivateInputField();
  typeLetters("z");
  EXPECT_EQ(field->text(), "zxcv") << "an unfocused field takes no text";
  EXPECT_GT(PrefKeys::PayPalScore.Get(), paypal) << "without the focus the key acts again";
}
