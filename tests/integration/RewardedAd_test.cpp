/*
 * Runs the whole game and follows a rewarded-video request from PlayVideoAd to the balances it
 * changes. PlayVideoAd stores the prize id in videoRewardId, then either pays at once or logs that
 * a video is shown, in which case the payment waits for onReward on the callback manager. To
 * control that moment, tests swap the static listener for a counting one, let the video end, put
 * the game's listener back and call onReward themselves. The remaining tests cover the start-up
 * order, the remote feature switch, unsupported notifications and the prize popups that send these
 * requests.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/DebugGame.h"
#include "game/core/PrefKeys.h"
#include "game/rewards/Vantor.h"
#include "game/sdk/VantorCallbackManager.h"
#include "game/sdk/VantorRewardedVideoAdListener.h"
#include "game/ui/Navigation.h"
#include "integration/GameFixture.h"
#include "support/LogCapture.h"

namespace {
using CM = VantorCallbackManager;
// Count compares whole lines, so the colour tags must match the logged text exactly.
constexpr const char* VIDEO_SHOWN = "<color=green>ShowRewardVideoAd</color>";

// Stands in for the game's listener while a video plays, so its onReward is held back.
struct HeldVideo : VantorRewardedVideoAdListener {
  // Above zero means a video was shown and answered while held; tests with several cases set it
  // back to 0 after each.
  int rewards = 0;
  void onRewardedVideoAdPlayStart(const std::string&) override {}
  void onRewardedVideoAdClosed(const std::string&) override {}
  void onRewardedVideoAdPlayClicked(const std::string&) override {}
  void onReward(const std::string&) override { ++rewards; }
};

struct RewardedAd : ::testing::Test {
  LogCapture log;  // before the game, so its start is seen
  GameFixture f;
  // Must stay below f: members initialise in declaration order, and the game registers its
  // listener while f is being built.
  std::shared_ptr<VantorRewardedVideoAdListener> game = CM::VantorRewardedVideoAdListener;
  std::shared_ptr<HeldVideo> held = std::make_shared<HeldVideo>();

  // Counts since the log was last cleared, so a test that doesn't clear it compares two counts.
  int Count(const std::string& exact) const {
    int n = 0;
    for (const std::string& t : log.Texts(LogLevel::Info)) n += t == exact;
    return n;
  }
  // Only the static pointer changes, and the fixture keeps both listeners alive. A reward goes to
  // whichever listener is installed when it arrives, so ReleaseVideos has to come before an
  // onReward that should pay.
  void HoldVideos() { CM::VantorRewardedVideoAdListener = held; }
  void ReleaseVideos() { CM::VantorRewardedVideoAdListener = game; }
  // What a request paid: the PayPal, Cash and chances it added.
  struct Paid {
    int paypal, cash, chances;
    // Comparing all three balances also catches a prize paid into the wrong one.
    bool operator==(const Paid&) const = default;
    friend void PrintTo(const Paid& p, std::ostream* os) {
      *os << "PayPal " << p.paypal << ", Cash " << p.cash << ", chances " << p.chances;
    }
  };
  Paid Balances() const { return {PrefKeys::PayPalScore.Get(), PrefKeys::Cash.Get(), PrefKeys::Chances.Get()}; }
};
}  // namespace

// Lines other than these three are dropped, but a repeated or missing one still fails, since the
// whole vector is compared.
TEST_F(RewardedAd, FirstRunInitialisesThenRegistersBothListeners) {
  std::vector<std::string> order;
  for (const std::string& t : log.Texts(LogLevel::Info))
    if (t == "Init" || t == "SetClientListener" || t == "SetRewardedVideoAdListener") order.push_back(t);
  EXPECT_EQ(order, (std::vector<std::string>{"Init", "SetClientListener", "SetRewardedVideoAdListener"}));
  EXPECT_TRUE(Vantor::Instance->isInitialized);
  EXPECT_TRUE(CM::VantorClientListener);
  EXPECT_TRUE(game);
}

TEST_F(RewardedAd, ASecondWrapperGoesAndTheFirstStays) {
  Vantor* first = Vantor::Instance;
  // Held through Ref, which turns false once the component is gone; a raw pointer would dangle
  // after the next frame.
  Ref<Vantor> second(f.Find("Systems")->AddComponent<Vantor>());
  f.Frames(1);
  EXPECT_FALSE(second);
  EXPECT_EQ(Vantor::Instance, first);
  EXPECT_EQ(Count("Init"), 1);
}

// Ids 1 and 2 pay PayPal, 3 pays Cash, 5 adds three chances and 6 asks the shop for a knife. Only
// the first three depend on the balance: 5 and 6 wait for a video even at 0.
TEST_F(RewardedAd, BelowA500BalancePrizesPayAtOnceFrom500OnTheyWaitForTheVideo) {
  struct Case {
    int balance, id;
    bool video;
  } cases[] = {{499, 1, false}, {499, 2, false}, {499, 3, false}, {499, 4, false},
               {500, 1, true},  {500, 2, true},  {500, 3, true},  {0, 5, true}, {0, 6, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "balance " << c.balance << " id " << c.id);
    PrefKeys::PayPalScore.Set(c.balance);
    // Ids 1 and 2 pay from different fields; equal values let one expectation serve both.
    f.gh().currentStageReward = f.gh().currentLevelReward = 7;
    f.gh().currentCashReward = 70;
    Paid before = Balances();
    int shown = Count(VIDEO_SHOWN);
    HoldVideos();
    f.gh().PlayVideoAd(c.id);
    EXPECT_EQ(f.gh().videoRewardId, c.id);
    EXPECT_EQ(Count(VIDEO_SHOWN) - shown, c.video ? 1 : 0);
    // Run for the prizes paid at once too, to show that no video answers for them.
    f.WatchVideo();
    EXPECT_EQ(held->rewards > 0, c.video);
    ReleaseVideos();
    if (c.video) {
      EXPECT_EQ(Balances(), before) << "nothing is paid before the video's reward";
      CM::Instance->onReward("game");
    }
    Paid after = Balances();
    // At 499 with id 1 this becomes 506; id 6 leaves all three balances as they were.
    Paid expected = before;
    if (c.id == 1 || c.id == 2) expected.paypal += 7;
    if (c.id == 3) expected.cash += 70;
    if (c.id == 5) expected.chances += 3;
    EXPECT_EQ(after, expected);
    held->rewards = 0;
  }
  EXPECT_TRUE(log.Mentions("no shop to unlock a knife")) << "the shop was never shown, so it has no buttons yet";
}

// A balance of 600 makes the prize wait, so both payments come from onReward: 600 + 10 + 10 = 620.
// The stored id outlives the first payout.
TEST_F(RewardedAd, TwoRewardsForOneVideoPayTwice) {
  PrefKeys::PayPalScore.Set(600);
  f.gh().currentStageReward = 10;
  HoldVideos();
  f.gh().PlayVideoAd(1);
  ReleaseVideos();
  CM::Instance->onReward("game");
  CM::Instance->onReward("game");
  EXPECT_EQ(PrefKeys::PayPalScore.Get(), 620);
  EXPECT_EQ(PrefKeys::AdsWatched.Get(), 2);
}

// There is one videoRewardId, so the second request overwrites 1 with 3 and the single reward pays
// 300 Cash, no PayPal.
TEST_F(RewardedAd, ALaterRequestBeforeTheRewardIsTheOnePaid) {
  PrefKeys::PayPalScore.Set(600);
  f.gh().currentStageReward = 10;
  f.gh().currentCashReward = 300;
  HoldVideos();
  f.gh().PlayVideoAd(1);
  f.gh().PlayVideoAd(3);
  ReleaseVideos();
  CM::Instance->onReward("game");
  EXPECT_EQ(PrefKeys::PayPalScore.Get(), 600);
  EXPECT_EQ(PrefKeys::Cash.Get(), 300);
}

TEST_F(RewardedAd, WithTheTestSwitchEveryPrizePaysAtOnceAndTheFeaturesTurnOn) {
  DebugGame::Instance->TESTING = true;
  // Well past 500, so without the switch id 1 would wait for a video.
  PrefKeys::PayPalScore.Set(800);
  f.gh().currentStageReward = 5;
  int shown = Count(VIDEO_SHOWN);
  HoldVideos();
  f.gh().PlayVideoAd(1);
  f.gh().PlayVideoAd(5);
  EXPECT_EQ(Count(VIDEO_SHOWN), shown);
  EXPECT_EQ(PrefKeys::PayPalScore.Get(), 805);
  // Id 5 adds three, so three of these were there from the start.
  EXPECT_EQ(PrefKeys::Chances.Get(), 6);
  // The message says off, yet the stored switch comes out on while TESTING is set.
  CM::Instance->onStuffTurnChanged("false");
  EXPECT_EQ(Vantor::Instance->featureSwitch, std::optional<bool>(true));
}

TEST_F(RewardedAd, TheSwitchOffShowsNoBannerAndLogsNoFunnelButIsPassedOn) {
  struct Case {
    const char* message;
    bool on;
  } cases[] = {{"false", false}, {"true", true}, {"False", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    // Cleared for each message, so the counts below belong to that message alone.
    log.Clear();
    CM::Instance->onStuffTurnChanged(c.message);
    // An empty optional, meaning no answer yet, would equal neither value.
    EXPECT_EQ(Vantor::Instance->featureSwitch, std::optional<bool>(c.on));
    EXPECT_EQ(Count("ShowBannerAd"), c.on ? 1 : 0);
    EXPECT_EQ(Count("LogEvent name Paypal_client_open"), c.on ? 1 : 0);
    EXPECT_EQ(Count("LogEvent name Paypal_homepage"), c.on ? 1 : 0);
  }
}

TEST_F(RewardedAd, TheGameOpensAtTheSubstitutesFirstSwitchWithTheCashFeaturesOff) {
  // The substitute answers off at 1.5 s: the fourth loading report, which opens the game.
  EXPECT_EQ(Vantor::Instance->featureSwitch, std::optional<bool>(false));
  EXPECT_GE(Time::unscaledTime(), 1.5f);
  EXPECT_FALSE(GoogleSheetsDataLoad::vantorSDKOpen);
  EXPECT_FALSE(f.Find("GameRoot/HUD/PayPal")->activeSelf());
  EXPECT_FALSE(f.Find("GameRoot/HUD/Cash")->activeSelf());
}

TEST_F(RewardedAd, UnsupportedNotificationsAreErrorsAndChangeNothing) {
  // Calls the registered listener directly, without going through the manager.
  auto& l = *CM::VantorClientListener;
  Paid before = Balances();
  log.Clear();
  l.abVersion("b");
  l.paidSuccess("{}");
  l.paidCancel();
  l.paidError("e");
  l.incompleteList("[]");
  l.subsAvailable(true);
  l.startTime("t");
  std::vector<std::string> errors;
  for (const LogCapture::Line& line : log.Lines())
    if (line.level == LogLevel::Error) errors.push_back(line.text);
  const char* names[] = {"abVersion", "paidSuccess", "paidCancel", "paidError", "incompleteList", "subsAvailable",
                         "startTime"};
  // Has to be an ASSERT: the loop below indexes seven entries and would read past the end of a
  // shorter vector.
  ASSERT_EQ(errors.size(), 7u) << log.All();
  // Errors are matched by position, so they must be logged in the order of the calls above.
  for (size_t i = 0; i < 7; ++i) EXPECT_NE(errors[i].find(names[i]), std::string::npos) << errors[i];
  EXPECT_EQ(Balances(), before);
  EXPECT_TRUE(log.Mentions("ReportError")) << "each error goes on to the SDK";
}

TEST_F(RewardedAd, AClaimButtonOffersWhatTheNotesAddedAndPaysItWithoutMovingTheStage) {
  struct Case {
    const char* button;
    const char* popup;
    int id;
  } cases[] = {{"GameRoot/HUD/PaypalPrizeButton", "GameRoot/HUD/PaypalPrizePopup", 2},
               {"GameRoot/HUD/CashPrizeButton", "GameRoot/HUD/CashPrizePopup", 3}};
  // Differs from the level reward, so a claim that paid the stage's amount would show up as 5
  // instead of 50.
  f.gh().currentStageReward = 5;
  f.gh().currentLevelReward = 50;  // what PayPal notes added, shown as their claim
  f.gh().currentCashReward = 700;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    SceneObject* b = f.Find(c.button);
    ASSERT_TRUE(b);
    b->SetActive(true);
    b->GetComponent<Button>()->onClick.Invoke();
    SceneObject* popup = f.Find(c.popup);
    ASSERT_TRUE(popup);
    EXPECT_TRUE(popup->activeSelf());
    // Set while a claim popup is open and cleared by the claim, which is why CurrentStage is still
    // 1 afterwards.
    EXPECT_TRUE(f.gh().blockGainStage) << "the stage is not over";
    EXPECT_EQ(f.Find(std::string(c.popup) + "/Amount/Value")->GetComponent<Text>()->text, c.id == 2 ? "+$50" : "+700");
    Paid before = Balances();
    f.Find(std::string(c.popup) + "/ClaimButton")->GetComponent<Button>()->onClick.Invoke();
    EXPECT_EQ(f.gh().videoRewardId, c.id);
    Paid expected = before;
    (c.id == 2 ? expected.paypal : expected.cash) += c.id == 2 ? 50 : 700;
    EXPECT_EQ(Balances(), expected) << "paid at once below 500: exactly what the popup showed";
    EXPECT_FALSE(b->activeSelf()) << "and the button hides";
    EXPECT_FALSE(f.gh().blockGainStage);
    EXPECT_EQ(PrefKeys::CurrentStage.Get(), 1);
    // The popup takes a moment to close, so it is checked half a second after the claim.
    f.Seconds(0.5f);
    EXPECT_FALSE(popup->activeSelf());
  }
}

// A prize popup pays what it showed, whether the reward comes at once or from a video that reports
// after the next stage has drawn new amounts; a note hit's bonus shown with it is paid too.
TEST_F(RewardedAd, APrizePopupPaysWhatItShowedHoweverLateTheRewardComes) {
  struct Case {
    const char* what;
    bool features;  // the cash features: a PayPal prize after stage 2, else the cash prize after stage 5
    int balance;    // from 500 the prize waits for a video
    int noteBonus;  // added by note hits before the stage ends
  } cases[] = {{"cash prize, features off, paid at once", false, 0, 0},
               {"cash prize with a note hit's bonus", false, 0, 777},
               {"cash prize through a late video", false, 600, 0},
               {"PayPal prize through a late video", true, 600, 0},
               {"PayPal prize paid at once", true, 100, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // This flag is static and outlives the fixture, so it is put back to false after the loop.
    GoogleSheetsDataLoad::vantorSDKOpen = c.features;
    PrefKeys::PayPalScore.Set(c.balance);
    PrefKeys::CurrentStage.Set(c.features ? 2 : 5);
    // Added to the amount already drawn, so the popup must show the sum.
    f.gh().currentCashReward += c.noteBonus;
    // Read after the balance is set and before the stage ends, so the difference is the prize
    // alone.
    Paid before = Balances();
    f.gh().StageComplete();
    const char* popup = c.features ? "GameRoot/HUD/PaypalPrizePopup" : "GameRoot/HUD/CashPrizePopup";
    ASSERT_TRUE(f.Find(popup)->activeSelf());
    const std::string shown = f.Find(std::string(popup) + "/Amount/Value")->GetComponent<Text>()->text;
    // Skips the sign and currency: "+$50" has its first digit at index 2 and gives 50.
    const int amount = std::stoi(shown.substr(shown.find_first_of("0123456789")));
    // Has to come before the popup closes, because closing it is what requests the prize.
    HoldVideos();
    if (c.features)
      Navigation::Instance->ClosePaypalPopup(false);  // the next stage starts as the video plays
    else
      Navigation::Instance->CloseCashPrizePopup(false);
    f.WatchVideo();  // the stand-in's answers reach the held listener at its end
    ReleaseVideos();
    // Prizes paid at once never reach the held listener, and an extra onReward would pay them
    // twice.
    if (held->rewards > 0) {
      f.gh().GainStage(false);  // one more stage drawn before the video reports
      CM::Instance->onReward("game");
    }
    Paid expected = before;
    (c.features ? expected.paypal : expected.cash) += amount;
    EXPECT_EQ(Balances(), expected) << "shown " << shown;
    held->rewards = 0;
    f.Seconds(0.5f);
  }
  GoogleSheetsDataLoad::vantorSDKOpen = false;
}
