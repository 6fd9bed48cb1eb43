/*
 * Steps a popup's countdown frame by frame and looks at its text, its counter and the time of its
 * next tick. The fixture wires the engine, tweens, handler and popup; a test then runs to a chosen
 * game time, activates the popup and steps on, by hand or through Watch. After a first tick that
 * may come at once, ticks fall on whole game seconds, not whole seconds since the popup was shown.
 * GameHandler::Instance is shared by the whole process, so the fixture sets it and clears it
 * again.
 */
#include "game/rewards/ContinuePopup.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameHandler.h"

namespace {
// The countdown on a manual clock of 1/60 s frames; the controller's object stays inactive, so no stage runs.
struct Countdown {
  // Declared before engine, which is built from it: members are constructed in the order they
  // stand here.
  ManualClock clock;
  Engine engine{clock, 1.f / 60.f};
  TweenManager tweens;
  GameHandler* handler = nullptr;
  SceneObject* popup = nullptr;
  ContinuePopup* countdown = nullptr;
  Text* text = nullptr;

  Countdown() {
    tweens.Install(engine);
    engine.AddHook(Engine::Phase::Input, [this](float dt) { clock.Advance(dt); });
    SceneObject* h = engine.scene().CreateObject("Handler");
    h->SetActive(false);
    handler = h->AddComponent<GameHandler>();
    GameHandler::Instance = handler;
    handler->isGameOver = true;  // a knife has failed: the popup is up
    popup = engine.scene().CreateObject("ContinuePopup");
    // Stays inactive while its parts are wired, so the countdown starts when a test activates it,
    // with countDownTxt already set.
    popup->SetActive(false);
    countdown = popup->AddComponent<ContinuePopup>();
    SceneObject* t = popup->CreateChild("Seconds");
    RectTransform::Of(*t);
    text = t->AddComponent<Text>();
    text->text = "10";
    countdown->countDownTxt = text;
  }
  ~Countdown() { GameHandler::Instance = nullptr; }
  // Steps whole frames; the 1e-4 of slack keeps rounding in the summed frame times from costing
  // one frame more. A time already reached runs none.
  void RunUntil(float gameTime) {
    while (Time::time() < gameTime - 1e-4f) engine.RunFrames(1);
  }
  // (game time, text) at every change of the text over the next `seconds`.
  std::vector<std::pair<float, std::string>> Watch(float seconds) {
    std::vector<std::pair<float, std::string>> changes;
    std::string last = text->text;
    for (int i = 0; i < int(seconds * 60); ++i) {
      engine.RunFrames(1);
      if (text->text != last) changes.push_back({Time::time(), last = text->text});
    }
    return changes;
  }
};

TEST(ContinuePopupTest, EnabledLateTheFirstTickComesAtOnceAndTheRestOnWholeSeconds) {
  Countdown c;
  c.RunUntil(12.3f);
  // Lies before 12.3, so a tick is due at once. The next come at 13, 14 and so on, not at 13.3.
  c.countdown->nextUpdate = 8;
  c.popup->SetActive(true);
  EXPECT_EQ(c.countdown->countDown, 10);
  EXPECT_EQ(c.text->text, "10") << "enabling does not touch the text";
  // The watch ends near 21.4, after the tick at 21 that shows 0 and before 22: ten changes.
  auto ticks = c.Watch(9.1f);
  ASSERT_EQ(ticks.size(), 10u);
  EXPECT_EQ(ticks[0].second, "9");
  EXPECT_LT(ticks[0].first, 12.3f + 2.f / 60.f) << "on the first frame";
  for (size_t i = 1; i < ticks.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(ticks[i].second, std::to_string(9 - int(i)));
    EXPECT_GE(ticks[i].first, 12.f + float(i));
    EXPECT_LT(ticks[i].first, 12.f + float(i) + 1.5f / 60.f) << "on the frame that reaches the whole second";
  }
  EXPECT_EQ(c.countdown->countDown, 0);
  EXPECT_FLOAT_EQ(c.countdown->nextUpdate, 22.f);
}

TEST(ContinuePopupTest, EveryShowingStartsAtTenAndEachTickPunchesTheText) {
  Countdown c;
  c.RunUntil(3.05f);
  c.popup->SetActive(true);
  c.engine.RunFrames(1);
  EXPECT_EQ(c.text->text, "9");
  EXPECT_TRUE(Tweens::IsTweening(c.text->transform())) << "the tick's punch";
  c.engine.RunFrames(31);
  EXPECT_FALSE(Tweens::IsTweening(c.text->transform())) << "half a second long";
  EXPECT_NEAR(c.text->transform().localScale.x, 1.f, 1e-3f) << "and back at rest";
  c.RunUntil(6.5f);
  // Ten, less the tick at 3.05 and these three.
  EXPECT_EQ(c.countdown->countDown, 6) << "ticks at 4, 5 and 6";
  c.popup->SetActive(false);
  c.RunUntil(9.5f);
  c.popup->SetActive(true);
  EXPECT_EQ(c.countdown->countDown, 10);
  c.engine.RunFrames(1);
  EXPECT_EQ(c.text->text, "9") << "the stored next tick lies in the past: at once";
}

TEST(ContinuePopupTest, OnceThePlayerHasContinuedTheShrinkingPopupNoLongerCounts) {
  Countdown c;
  c.RunUntil(2.5f);
  c.popup->SetActive(true);
  c.engine.RunFrames(1);
  ASSERT_EQ(c.text->text, "9");
  // The popup stays active, so this flag alone has to stop the ticks; three seconds would
  // otherwise bring three.
  c.handler->isGameOver = false;  // continued; the popup closes over a few frames
  auto ticks = c.Watch(3);
  EXPECT_TRUE(ticks.empty());
  EXPECT_EQ(c.countdown->countDown, 9);
}
}  // namespace
