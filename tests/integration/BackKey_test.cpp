#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/KeyRouter.h"
#include "app/ObjectLocator.h"
#include "app/ScriptRunner.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "game/core/PrefKeys.h"
#include "game/core/SoundManager.h"
#include "game/data/GoogleSheetsDataLoad.h"
#include "game/rewards/ContinuePopup.h"
#include "game/ui/Navigation.h"
#include "integration/GameFixture.h"
#include "scene/popups/PopupTable.h"

namespace {
// The real game with the window's key actions: Escape (a phone's Back) as the keyboard and a script send it.
struct Back {
  GameFixture f;
  bool quit = false;
  KeyRouter keys{{[this] { quit = true; }, [] {}}};

  ~Back() { GoogleSheetsDataLoad::vantorSDKOpen = false; }
  void Press() {
    keys.KeyDown(KeyCode::Escape);
    f.Frames(1);
    keys.KeyUp(KeyCode::Escape);
  }
  // Runs a script to its end as the window runs one: clicks through the pointer, keys through the key actions.
  void Run(const std::string& text) {
    ScriptHost host;
    host.quit = [this] { quit = true; };
    host.locate = [this](const std::string& path) { return ObjectLocator::ScreenCentre(f.engine->scene(), path); };
    host.keyDown = [this](KeyCode k) { keys.KeyDown(k); };
    host.keyUp = [this](KeyCode k) { keys.KeyUp(k); };
    // A script is done once its last line starts: an empty last step lets a wait before it run out.
    ScriptRunner runner(Script::Parse(text + "\nframes 0\n", "back.script"), std::move(host), true);
    runner.Install(*f.engine);
    // The event system reads the pointer before a hook added now could feed it: it reads it again after.
    int events = f.engine->AddHook(Engine::Phase::Input, [this](float) { f.game->services().events->Process(); });
    for (int i = 0; i < 1200 && !runner.Finished() && !quit; ++i) {
      f.Frames(1);
      runner.AfterFrame();
    }
    f.engine->RemoveHook(events);
    EXPECT_TRUE(runner.Finished() || quit);
  }
  SceneObject* Popup(const PopupRow& row) { return f.Find(row.Path()); }
  int Clicks() { return f.ClickSounds(); }
  // Shows a popup as the game would and waits until its close can be pressed.
  void Open(const PopupRow& row) {
    Navigation& nav = *Navigation::Instance;
    if (row.member == &Navigation::levelPopup) {
      nav.OpenLevelPrizePopup();
      SceneObject* decline = f.Find(row.Path() + "/" + row.close);
      for (int i = 0; i < 900 && !decline->ActiveInHierarchy(); ++i) f.Frames(1);  // the shuffle
    } else {
      Popup(row)->SetActive(true);
    }
    f.Seconds(0.5f);
  }
  // What a close leaves behind, to hold Back against the control's own press.
  struct After {
    bool open;
    int clicks, stage, level, fragments, video;
    std::string top;
    bool operator==(const After&) const = default;
  };
  After Close(const PopupRow& row, bool byBack) {
    Open(row);
    const int clicks = Clicks();
    Run(byBack ? std::string("key Escape") : "click " + row.Path() + "/" + row.close);
    const int pressClicks = Clicks() - clicks;  // counted at once: a later start of a level stops them
    f.Seconds(0.5f);
    const PopupRow* top = TopOpenPopup(f.engine->scene());
    return {Popup(row)->activeSelf(), pressClicks, PrefKeys::CurrentStage.Get(), PrefKeys::Level.Get(),
            PrefKeys::Fragments.Get(), f.gh().videoRewardId, top ? top->name : ""};
  }
};

TEST(BackKey, ClosesEachPopupExactlyAsItsOwnCloseOrDeclineControlDoes) {
  for (const PopupRow& row : Popups()) {
    if (!row.close) continue;
    SCOPED_TRACE(row.name);
    // One game at a time: the game's parts reach each other through their one Instance.
    auto close = [&](bool byBack, bool& quit) {
      Back b;
      if (row.member == &Navigation::levelPopup) b.f.ShowCashFeatures();
      Back::After after = b.Close(row, byBack);
      quit = b.quit;
      return after;
    };
    bool quit = false;
    Back::After control = close(false, quit);
    Back::After back = close(true, quit);
    EXPECT_FALSE(back.open);
    EXPECT_GE(back.clicks, 1) << "with its sound";
    EXPECT_TRUE(back == control) << "clicks " << back.clicks << " vs " << control.clicks << ", stage " << back.stage
                                 << " vs " << control.stage << ", fragments " << back.fragments << " vs "
                                 << control.fragments << ", video " << back.video << " vs " << control.video
                                 << ", top " << back.top << " vs " << control.top;
    EXPECT_FALSE(quit) << "a popup was open";
  }
}

TEST(BackKey, AnOfferIsDeclinedNotTaken) {
  Back b;
  const PopupRow& paypal = *FindPopup("PaypalPrizePopup");
  const int stage = PrefKeys::CurrentStage.Get();
  b.Open(paypal);
  b.Press();
  b.f.Seconds(0.5f);
  EXPECT_FALSE(b.Popup(paypal)->activeSelf());
  EXPECT_EQ(b.f.gh().videoRewardId, 0) << "no video asked for";
  EXPECT_EQ(PrefKeys::CurrentStage.Get(), stage + 1) << "declining moves the game on";
}

TEST(BackKey, LeavesTheContinuePopupAndAPopupWhoseCloseIsNotReadyOpenAndDoesNotQuit) {
  {
    Back b;
    const PopupRow& cont = *FindPopup("ContinuePopup");
    b.f.gh().isGameOver = true;  // a failed throw
    Navigation::Instance->OpenContinuePopup();
    b.f.Seconds(1.5f);
    auto* countdown = b.Popup(cont)->GetComponent<ContinuePopup>();
    const int before = countdown->countDown;
    ASSERT_LT(before, ContinuePopup::START_COUNT) << "counting";
    const int clicks = b.Clicks();
    b.Press();
    EXPECT_EQ(b.Clicks(), clicks) << "no answer given";
    b.Press();
    b.f.Seconds(2.f);
    EXPECT_TRUE(b.Popup(cont)->activeSelf()) << "continuing or restarting is the player's to choose";
    EXPECT_LT(countdown->countDown, before) << "its countdown goes on";
    EXPECT_FALSE(b.quit);
  }
  {
    Back b;
    b.f.ShowCashFeatures();
    const PopupRow& level = *FindPopup("LevelPrizePopup");
    Navigation::Instance->OpenLevelPrizePopup();
    b.f.Frames(2);
    ASSERT_FALSE(b.f.Find(level.Path() + "/" + level.close)->ActiveInHierarchy()) << "still shuffling";
    b.Press();
    b.f.Seconds(0.5f);
    EXPECT_TRUE(b.Popup(level)->activeSelf()) << "the decline shows only once the cards are dealt";
    EXPECT_FALSE(b.quit);
  }
}

// The card game's chances card plays a video over the cards: Back then neither closes the game under it
// nor quits, and once the video has paid, it closes the popup as before.
TEST(BackKey, WhileAVideoPlaysItDoesNothing) {
  Back b;
  const PopupRow& level = *FindPopup("LevelPrizePopup");
  b.Open(level);
  const int chances = PrefKeys::Chances.Get();
  b.f.gh().PlayVideoAd(5);
  ASSERT_TRUE(VideoStandIn::Instance->IsPlaying());
  b.Press();
  b.f.Seconds(0.5f);
  EXPECT_TRUE(b.Popup(level)->activeSelf());
  EXPECT_FALSE(b.quit);
  b.f.WatchVideo();
  EXPECT_EQ(PrefKeys::Chances.Get(), chances + 3);
  b.Press();
  b.f.Seconds(0.5f);
  EXPECT_FALSE(b.Popup(level)->activeSelf());
  EXPECT_FALSE(b.quit);
}

TEST(BackKey, HeldDownItClosesOnePopupAndDoesNotQuit) {
  Back b;
  const PopupRow& settings = *FindPopup("SettingsPopup");
  b.Open(settings);
  b.keys.KeyDown(KeyCode::Escape);
  for (int i = 0; i < 30; ++i) {
    b.f.Frames(1);
    b.keys.KeyDown(KeyCode::Escape, true);
  }
  b.keys.KeyUp(KeyCode::Escape);
  b.f.Seconds(0.5f);
  EXPECT_FALSE(b.Popup(settings)->activeSelf());
  EXPECT_FALSE(b.quit);
}

// A script in the window: Escape closes the shop, then the settings, then quits the bare game.
TEST(BackKey, AScriptedRunClosesTheShopThenTheSettingsThenQuits) {
  Back b;
  SceneObject* shop = b.f.Find(FindPopup("ShopPopup")->Path());
  SceneObject* settings = b.f.Find(FindPopup("SettingsPopup")->Path());
  b.Run("click GameRoot/HUD/ShopButton\nwait 1\n");
  ASSERT_TRUE(shop->activeSelf());
  b.Run("key Escape\nwait 1\n");
  EXPECT_FALSE(shop->activeSelf());
  EXPECT_FALSE(b.quit);
  b.Run("click GameRoot/HUD/SettingsButton\nwait 1\n");
  ASSERT_TRUE(settings->activeSelf());
  b.Run("key Escape\nwait 1\n");
  EXPECT_FALSE(settings->activeSelf());
  EXPECT_FALSE(b.quit);
  b.Run("key Escape\nwait 1\n");
  EXPECT_TRUE(b.quit) << "nothing open: Back quits as before";
}
}  // namespace
