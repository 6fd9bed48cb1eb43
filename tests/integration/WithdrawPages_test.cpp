/*
 * Drives the withdrawal, account and crazy-cash popups of a running game through simulated clicks
 * and typing, then checks what the scene shows and what the preferences hold. Each case builds its
 * own GameFixture, so balances and stored accounts are set up afresh. A click goes from a scene
 * path to a screen point, then through a short-lived input hook and one frame for each pointer
 * step. The HUD buttons stay hidden until the cash features are switched on, so a test must do
 * that before it clicks them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "app/ObjectLocator.h"
#include "engine/core/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiCanvas.h"
#include "game/cashout/WithdrawalPage_2.h"
#include "game/core/PrefKeys.h"
#include "game/ui/Navigation.h"
#include "integration/GameFixture.h"
#include "support/LogCapture.h"

namespace {
const char* const WITHDRAW = "GameRoot/HUD/WithdrawPopup";
const char* const BIND = "GameRoot/HUD/BindPopup";
const char* const CRAZY = "GameRoot/HUD/CrazyCashPopup";

class WithdrawPagesTest : public ::testing::Test {
 protected:
  // Presses and releases the object at that path where it shows on the screen. The event system reads
  // the pointer before a test's hook can feed it, so each step is handed to it again in its frame.
  void Click(GameFixture& g, const std::string& path) {
    // An earlier step may have opened a popup or changed a list, so the layout is brought up to
    // date before a position is read from it.
    UiCanvas::UpdateAllLayouts(g.engine->scene());
    std::optional<Vec2> at = ObjectLocator::ScreenCentre(g.engine->scene(), path);
    // A failed ASSERT leaves only this helper, so the calling test runs on with the click not
    // made.
    ASSERT_TRUE(at) << path << " is not on the screen";
    Vec2 p = *at;
    // Press and release get a frame each, so the event system handles them as two separate steps.
    Feed(g, [p] { Input::FeedPointerDown(p); });
    Feed(g, [p] { Input::FeedPointerUp(p); });
  }
  // Has no target of its own: the text goes to whatever holds the focus, so click the field first.
  void Type(GameFixture& g, const std::string& text) {
    // The hook lives for one frame only; left in for the second, it would enter the text twice.
    int hook = g.engine->AddHook(Engine::Phase::Input, [text](float) { Input::FeedText(text); });
    g.Frames(1);
    g.engine->RemoveHook(hook);
    g.Frames(1);
  }
  void Feed(GameFixture& g, std::function<void()> step) {
    // The hook keeps a copy of step but only a reference to g, which holds because the hook is
    // removed before Feed returns.
    int hook = g.engine->AddHook(Engine::Phase::Input, [&g, step](float) {
      step();
      g.game->services().events->Process();
    });
    g.Frames(1);
    g.engine->RemoveHook(hook);
  }
  // A path that finds no object counts as not shown, and so does an active object under an
  // inactive parent.
  bool Shown(GameFixture& g, const std::string& path) {
    SceneObject* o = g.Find(path);
    return o && o->ActiveInHierarchy();
  }
};

TEST_F(WithdrawPagesTest, TheSceneHoldsAPageForEachBalanceWithRisingThresholds) {
  LogCapture log;
  GameFixture g;
  // This stops the test on a wrong count, as the loop below indexes both pages.
  ASSERT_EQ(g.gh().withdrawalPage_s.size(), 2u);
  const char* names[] = {"PayPalScore", "Cash"};
  for (size_t p = 0; p < 2; ++p) {
    WithdrawalPage_2& page = *g.gh().withdrawalPage_s[p];
    SCOPED_TRACE(page.prefName);
    EXPECT_EQ(page.prefName, names[p]);
    EXPECT_EQ(page.SetUpFault(), "");
    ASSERT_GE(page.withdrawCards.size(), 4u);
    // Starts at the second card, since each is compared with the one before; two equal thresholds
    // fail as well.
    for (size_t i = 1; i < page.withdrawCards.size(); ++i)
      EXPECT_GT(page.withdrawCards[i].highest, page.withdrawCards[i - 1].highest);
  }
  EXPECT_TRUE(log.Errors().empty()) << log.All();
  EXPECT_EQ(Navigation::Instance->withDrawPopup.Get(), g.Find(WITHDRAW));
  EXPECT_EQ(Navigation::Instance->bindPopup.Get(), g.Find(BIND));
  EXPECT_EQ(Navigation::Instance->crazyCashPopup.Get(), g.Find(CRAZY));
}

TEST_F(WithdrawPagesTest, TheHudButtonsShowWithTheCashFeaturesAndOpenTheirPages) {
  GameFixture g;  // a later launch of the day: the crazy-cash page stays hidden
  ASSERT_FALSE(Shown(g, CRAZY));
  EXPECT_FALSE(Shown(g, "GameRoot/HUD/WithdrawButton"));
  EXPECT_FALSE(Shown(g, "GameRoot/HUD/CrazyCashButton"));
  g.ShowCashFeatures();
  Click(g, "GameRoot/HUD/CrazyCashButton");
  EXPECT_TRUE(Shown(g, CRAZY));
  Click(g, CRAZY + std::string("/Panel/WithdrawButton"));
  EXPECT_FALSE(Shown(g, CRAZY));
  EXPECT_TRUE(Shown(g, WITHDRAW));
  // The PayPal page is the tab in front when the popup opens, so the Cash tab has to be clicked to
  // swap them.
  EXPECT_TRUE(Shown(g, WITHDRAW + std::string("/Panel/PayPalPage")));
  Click(g, WITHDRAW + std::string("/Panel/CashTab"));
  EXPECT_FALSE(Shown(g, WITHDRAW + std::string("/Panel/PayPalPage")));
  EXPECT_TRUE(Shown(g, WITHDRAW + std::string("/Panel/CashPage")));
  Click(g, WITHDRAW + std::string("/Panel/CloseButton"));
  EXPECT_FALSE(Shown(g, WITHDRAW));
  GoogleSheetsDataLoad::instance->TurnFeatureOnOff(false);
  // The buttons are checked only after a frame has run, which gives the HUD a chance to react to
  // the switch.
  g.Frames(1);
  EXPECT_FALSE(Shown(g, "GameRoot/HUD/WithdrawButton"));
}

TEST_F(WithdrawPagesTest, ACashOutThroughTheScreens) {
  const std::string account = "cash.player@example.org";
  LogCapture log;
  GameFixture g;
  g.ShowCashFeatures();
  WithdrawalPage_2& page = *g.gh().withdrawalPage_s[0];
  const int threshold = page.withdrawCards[0].highest;
  // The extra 20 shows that a cash-out takes exactly the threshold: 20 must be left at the end.
  PrefKeys::PayPalScore.Set(threshold + 20);
  // Read before the first click, because the expected values further down count from this number.
  const int ads = PrefKeys::AdsWatched.Get();
  Click(g, "GameRoot/HUD/WithdrawButton");
  const std::string card = WITHDRAW + std::string("/Panel/PayPalPage/Viewport/List/Card0");
  // The balance is 20 above the threshold, yet the card's progress stops at the threshold.
  EXPECT_EQ(page.withdrawCards[0].current->text, std::to_string(threshold) + "/" + std::to_string(threshold));
  Click(g, card + "/CashOutButton");
  ASSERT_TRUE(Shown(g, BIND));
  EXPECT_EQ(g.Find(BIND + std::string("/Panel/CashOut/Amount"))->GetComponent<Text>()->text,
            "$" + page.withdrawCards[0].rewardAmount);
  // The same account goes into both fields before the form is confirmed.
  Click(g, BIND + std::string("/Panel/Account1"));
  Type(g, account);
  Click(g, BIND + std::string("/Panel/Account2"));
  Type(g, account);
  Click(g, BIND + std::string("/Panel/ConfirmButton"));
  EXPECT_FALSE(Shown(g, BIND));
  EXPECT_TRUE(Shown(g, WITHDRAW));
  EXPECT_EQ(PrefKeys::Account.Get(), account);
  EXPECT_EQ(PrefKeys::AccountCard(PrefKeys::PayPalScore, 0).Get(), 1);
  EXPECT_EQ(PrefKeys::PayPalScore.Get(), 20);
  // With 5 ads at the start the stored goal is 5 + 1 + 30 = 36, and the card then reads 6/36
  // instead of a balance.
  EXPECT_EQ(PrefKeys::StatusAds(2, 0).Get(), ads + 1 + 30);
  EXPECT_EQ(page.withdrawCards[0].current->text, std::to_string(ads + 1) + "/" + std::to_string(ads + 31));
  EXPECT_FALSE(Shown(g, card + "/CashOutButton"));
  // The card's picture folds its stage column away and back.
  Click(g, card + "/CardImage");
  EXPECT_EQ(g.Find(card)->GetComponent<RectTransform>()->Size().y, WithdrawalPage_2::COLLAPSED);
  // Looks for the part before the @ alone, so a log line with a shortened address would fail too.
  EXPECT_FALSE(log.Mentions("cash.player")) << "the account is never logged";
}

// An email address may have 254 characters: the form takes it whole, cuts a longer entry there, and
// shows a stored long one by its start and end.
TEST_F(WithdrawPagesTest, TheAccountFormTakesAnAddressOfUpTo254Characters) {
  // One entry right at the limit, and one 46 characters over it.
  struct Case {
    size_t typed, stored;
  } cases[] = {{254, 254}, {300, 254}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    GameFixture g;
    g.ShowCashFeatures();
    WithdrawalPage_2& page = *g.gh().withdrawalPage_s[0];
    PrefKeys::PayPalScore.Set(page.withdrawCards[0].highest + 1);
    // "@example.org" has 12 characters, so 254 typed are 242 letters and the domain. Of 300 typed,
    // the cut at 254 leaves only letters, as the domain starts at 288.
    const std::string account = std::string(c.typed - 12, 'a') + "@example.org";
    Click(g, "GameRoot/HUD/WithdrawButton");
    Click(g, WITHDRAW + std::string("/Panel/PayPalPage/Viewport/List/Card0/CashOutButton"));
    for (const char* field : {"/Panel/Account1", "/Panel/Account2"}) {
      Click(g, BIND + std::string(field));
      Type(g, account);
    }
    Click(g, BIND + std::string("/Panel/ConfirmButton"));
    EXPECT_EQ(PrefKeys::Account.Get(), account.substr(0, c.stored));
    // Confirming closed the form; it is opened again to read how it shows the stored account.
    Navigation::Instance->OpenBind();
    const std::string shown = g.Find(BIND + std::string("/Panel/Account"))->GetComponent<Text>()->text;
    EXPECT_EQ(shown, "(" + account.substr(0, 16) + "…" + account.substr(c.stored - 16, 16) + ")");
  }
}

TEST_F(WithdrawPagesTest, TheCrazyCashPageShowsOnTheFirstLaunchOfTheDayOnly) {
  struct Case {
    const char* what;
    int storedDay;  // the install's "DAY" before the launch (the clock shows the 22nd)
    bool shown;
  } cases[] = {{"first launch ever", 0, true}, {"a launch on a later day", 21, true}, {"again the same day", 22, false}};
  // The first launch of a day shows the page over the HUD; its close button hides it.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The lambda stores the state that the launch is to find, so the day and the time must be set
    // here and not after construction.
    GameFixture g(GameFixture::DefaultSheet(), 7, [&] {
      PrefKeys::DAY.Set(c.storedDay);
      PrefKeys::CashOutTime.Set("10:00:00");
    });
    EXPECT_EQ(Shown(g, CRAZY), c.shown);
    EXPECT_EQ(PrefKeys::DAY.Get(), 22);
    g.Seconds(2);
    // A launch that shows the page replaces the stored time, which starts with 23 two seconds
    // later; a repeat launch keeps the hour of the stored 10:00:00.
    EXPECT_EQ(PrefKeys::CashOutTime.Get().substr(0, 3), c.shown ? "23:" : "10:");
    if (c.shown) {
      Click(g, CRAZY + std::string("/Panel/CloseButton"));
      EXPECT_FALSE(Shown(g, CRAZY));
    }
  }
}
}  // namespace
