#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/KeyRouter.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"

TEST(appKeyRouter, WindowKeysActAndTheRestReachInput) {
  // The keyboard and a script's `key` lines share this: Escape quits the bare game (no scene here has a
  // popup open), F11 toggles fullscreen; neither acts again while the key auto-repeats.
  struct Case {
    KeyCode key;
    bool repeat;
    std::vector<std::string> actions;
    bool reachesInput;
  };
  const std::vector<Case> cases = {
      {KeyCode::Escape, false, {"quit"}, false},
      {KeyCode::Escape, true, {}, false},  // held down: Back closes one popup a press, and quits only when pressed
      {KeyCode::F11, false, {"fullscreen"}, false},
      {KeyCode::F11, true, {}, false},  // held down: the auto-repeat must not flip it back and forth
      {KeyCode::Z, false, {}, true},
      {KeyCode::Space, true, {}, true},
      {KeyCode::F1, false, {}, true},
  };
  ManualClock clock;
  Engine engine(clock, 1.f / 60.f);
  for (const Case& c : cases) {
    std::vector<std::string> actions;
    KeyRouter router({[&] { actions.push_back("quit"); }, [&] { actions.push_back("fullscreen"); }});
    Input::BeginFrame();
    router.KeyDown(c.key, c.repeat);
    EXPECT_EQ(actions, c.actions) << KeyName(c.key);
    EXPECT_EQ(Input::GetKeyDown(c.key), c.reachesInput) << KeyName(c.key);
    Input::BeginFrame();
    router.KeyUp(c.key);
    EXPECT_FALSE(Input::GetKey(c.key)) << KeyName(c.key);
    EXPECT_EQ(actions, c.actions) << "releasing does nothing more: " << KeyName(c.key);
  }
}
