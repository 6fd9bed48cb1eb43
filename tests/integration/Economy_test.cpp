/*
 * Checks how rewards are sized, stored and displayed. The Cash balance selects the range an amount
 * is drawn from. A note hit only raises the running totals of the level, while a collect writes
 * the balance, updates the labels and counts a watched video. The tests set stored preferences or
 * the loaded settings directly, call the game handler, then compare the stored values with the
 * texts on screen. The settings are reached through a global instance, so a fixture has to exist
 * before they are filled.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/io/OpenUrl.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/PrefKeys.h"
#include "game/localisation/Translations.h"
#include "game/ui/Navigation.h"
#include "integration/GameFixture.h"
#include "support/LogCapture.h"

namespace {
using RT = GameHandler::RewardType;

// Thresholds 100, 500, 1000 with small ranges, so every drawable value shows up in a few hundred draws.
void FillSettings() {
  // The three lists are parallel: the first limit above the balance gives the index into both
  // reward lists. A balance of 100 is not below 100 but is below 500, so index 1 applies: 20 to 22
  // Cash or 4 to 5 PayPal.
  auto* s = GoogleSheetsDataLoad::instance;
  s->currentCashLimit = {"100", "500", "1000"};
  s->cashReward = {"10,10", "20,23", "30,32"};
  s->ppCardReward = {"1,3", "4,6", "7,9"};
}

// Returns the distinct amounts drawn. With at most three possible values, 300 draws make a missing
// one practically impossible, so callers can compare whole sets.
std::set<int> Draws(GameFixture& f, RT type, int n = 300) {
  std::set<int> seen;
  for (int i = 0; i < n; ++i) seen.insert(f.gh().CalculateCurrentReward(type));
  return seen;
}

// A place for the floating note of a note hit; collects pass a null transform instead.
Transform& Somewhere(GameFixture& f) { return f.Target()->transform; }
}  // namespace

TEST(Economy, TheCashBalancePicksTheRangeOfBothRewardTypes) {
  GameFixture f;
  FillSettings();
  struct Case {
    int cash;
    RT type;
    std::set<int> expected;
  } cases[] = {
      {0, RT::Cash, {10}},  // equal bounds: always the bound
      {0, RT::Paypal, {1, 2}},  // the upper bound is never drawn
      {99, RT::Paypal, {1, 2}},
      {100, RT::Cash, {20, 21, 22}},  // exactly on a threshold: the next range
      {100, RT::Paypal, {4, 5}},      // the PayPal amount moved with the Cash balance
      {999, RT::Cash, {30, 31}},
      {999, RT::Paypal, {7, 8}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "cash " << c.cash << (c.type == RT::Cash ? " Cash" : " PayPal"));
    // The range is chosen anew from the stored balance at each draw, so one game serves all the
    // cases.
    PrefKeys::Cash.Set(c.cash);
    EXPECT_EQ(Draws(f, c.type), c.expected);
  }
}

TEST(Economy, PastTheLastThresholdOrWithoutSettingsTheFixedRangesApply) {
  GameFixture f;
  struct Case {
    bool settings;
    int cash;
  } cases[] = {{true, 1000}, {true, 50000}, {false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "settings " << c.settings << " cash " << c.cash);
    // The case without settings runs last and empties only the limits. The reward lists stay
    // filled, which shows that without a limit they are not used.
    if (c.settings) FillSettings();
    else GoogleSheetsDataLoad::instance->currentCashLimit.clear();
    PrefKeys::Cash.Set(c.cash);
    // Cash has 1000 possible values, so 20000 draws are needed to meet both ends reliably; PayPal
    // has only 20, and each of them is expected.
    std::set<int> cash = Draws(f, RT::Cash, 20000), pp = Draws(f, RT::Paypal, 2000);
    EXPECT_EQ(*cash.begin(), 3200);
    EXPECT_EQ(*cash.rbegin(), 4199);
    EXPECT_EQ(pp, [] { std::set<int> s; for (int v = 40; v < 60; ++v) s.insert(v); return s; }());
  }
}

TEST(Economy, ANoteHitComputesTheAmountShowsItAndStoresNothing) {
  GameFixture f;
  struct Case {
    bool paypal;
  } cases[] = {{true}, {false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.paypal ? "PayPal note" : "Cash note");
    GameHandler& gh = f.gh();
    const int level = gh.currentLevelReward, cash = gh.currentCashReward;
    const int ads = PrefKeys::AdsWatched.Get();
    // Children from this index on were added by the hit, so an older note cannot satisfy the
    // search below.
    size_t notesBefore = gh.effectParent->ChildCount();
    if (c.paypal) gh.EarnPayPalCurrency(0, true, &Somewhere(f));
    else gh.EarnCashCurrency(0, true, &Somewhere(f));
    int grown = c.paypal ? gh.currentLevelReward - level : gh.currentCashReward - cash;
    // The running total of the other currency must not move.
    EXPECT_EQ(c.paypal ? gh.currentCashReward : gh.currentLevelReward, c.paypal ? cash : level);
    EXPECT_TRUE(c.paypal ? (grown >= 40 && grown < 60) : (grown >= 3200 && grown < 4200)) << grown;
    // The floating note shows the computed amount, PayPal's with its currency's symbol.
    bool shown = false;
    const std::string want = (c.paypal ? "+$" : "+") + std::to_string(grown);
    for (size_t i = notesBefore; i < gh.effectParent->ChildCount(); ++i)
      if (SceneObject* label = gh.effectParent->Child(i)->Child(0))
        if (auto* t = label->GetComponent<Text>()) shown |= t->text == want;
    EXPECT_TRUE(shown);
    EXPECT_EQ(PrefKeys::PayPalScore.Get(), 0);
    EXPECT_EQ(PrefKeys::Cash.Get(), 0);
    EXPECT_EQ(PrefKeys::AdsWatched.Get(), ads);
    EXPECT_EQ(PrefKeys::Rated.Get(), 0);
  }
}

TEST(Economy, ACollectOfAmountZeroStoresAndLabelsTheComputedAmount) {
  GameFixture f;
  GameHandler& gh = f.gh();
  // The button is switched on first so that the collect can be seen to hide it.
  gh.paypalBtn->SetActive(true);
  gh.EarnPayPalCurrency(0, false, nullptr);
  int paid = PrefKeys::PayPalScore.Get();
  EXPECT_GE(paid, 40);
  EXPECT_LT(paid, 60);
  EXPECT_EQ(gh.addPpTxt->text, "+$" + std::to_string(paid));
  EXPECT_FALSE(gh.paypalBtn->activeSelf());
  EXPECT_EQ(PrefKeys::AdsWatched.Get(), 1);

  gh.cashPrizeBtn->SetActive(true);
  // An amount other than 0 is used as given: 250 is stored and shown without a draw.
  gh.EarnCashCurrency(250, false, nullptr);
  EXPECT_EQ(PrefKeys::Cash.Get(), 250);
  EXPECT_EQ(gh.addCashTxt->text, "+250");
  EXPECT_FALSE(gh.cashPrizeBtn->activeSelf());
  EXPECT_EQ(PrefKeys::AdsWatched.Get(), 2);
}

TEST(Economy, TheRatingIsAskedOnceAtTheFirstBalanceAbove500) {
  for (bool featuresOn : {true, false}) {
    SCOPED_TRACE(featuresOn ? "cash features on" : "cash features off");
    GameFixture f;
    if (featuresOn) f.ShowCashFeatures();
    SceneObject* rate = f.Find("GameRoot/HUD/RatePopup");
    ASSERT_TRUE(rate);
    // The balance goes from 0 to 500 here and to 501 with the next collect, which is the first one
    // above the limit.
    f.gh().EarnPayPalCurrency(500, false, nullptr);
    EXPECT_FALSE(rate->activeSelf()) << "exactly 500 is not above it";
    EXPECT_EQ(PrefKeys::Rated.Get(), 0);
    f.gh().EarnPayPalCurrency(1, false, nullptr);
    EXPECT_EQ(rate->activeSelf(), featuresOn) << "with the features off it is never shown";
    EXPECT_EQ(PrefKeys::Rated.Get(), 1) << "recorded whether or not it was shown";
    // The popup is closed by hand, so a second request would show up as active again. Both a
    // collect and a note hit are tried.
    rate->SetActive(false);
    f.gh().EarnPayPalCurrency(1, false, nullptr);
    f.gh().EarnPayPalCurrency(1, true, &Somewhere(f));
    EXPECT_FALSE(rate->activeSelf()) << "asked once only";
  }
}

TEST(Economy, SpendingNeverLeavesABalanceBelowZero) {
  GameFixture f;
  PrefKeys::PayPalScore.Set(50);
  // 50 - 80 would be -30, and the balance stops at 0.
  f.gh().ConsumePayPal(80);
  EXPECT_EQ(PrefKeys::PayPalScore.Get(), 0);
  EXPECT_EQ(f.gh().scoreTxt->text, "$0");
  PrefKeys::Cash.Set(30);
  f.gh().ConsumeCash(45);
  EXPECT_EQ(PrefKeys::Cash.Get(), 0);
  f.gh().ConsumeCash(-5);  // a refund adds
  EXPECT_EQ(PrefKeys::Cash.Get(), 5);
}

TEST(Economy, ALargeBalanceTimesTheMultiplierIsShownWithoutWrapping) {
  GameFixture f;
  Translations::Instance->currentMultiplier = 25000;
  PrefKeys::PayPalScore.Set(2'000'000'000);
  // Spending 0 leaves the balance alone but rewrites its label. The text needs 2,000,000,000 x
  // 25,000 = 50,000,000,000,000, far beyond 32 bits, while the stored balance stays unmultiplied.
  f.gh().ConsumePayPal(0);
  EXPECT_EQ(f.gh().scoreTxt->text, "$50000000000000");
  EXPECT_EQ(PrefKeys::PayPalScore.Get(), 2'000'000'000);
}

TEST(Economy, ThreeChancesOnAFreshStoreMakeSix) {
  GameFixture f;
  // The gift adds 3, so the total of 6 relies on a fresh game starting with 3 chances.
  f.gh().Give3Knives();
  EXPECT_EQ(PrefKeys::Chances.Get(), 6);
  EXPECT_EQ(f.gh().remainingChances->text, "6");
  EXPECT_EQ(PrefKeys::AdsWatched.Get(), 1);
}

TEST(Economy, FragmentsAreStoredAndCountAVideo) {
  GameFixture f;
  // Each gift counts as one video whatever its size: 10 + 5 fragments make two videos.
  f.gh().GiveFragments(10);
  f.gh().GiveFragments(5);
  EXPECT_EQ(PrefKeys::Fragments.Get(), 15);
  EXPECT_EQ(PrefKeys::AdsWatched.Get(), 2);
}

TEST(Economy, TheAmountLabelShowsAt1_5HidesAt2_5AndSnapsBackAt3_5WhileTheBalanceCountsUp) {
  GameFixture f;
  GameHandler& gh = f.gh();
  auto* rt = gh.addPpTxt->GetComponent<RectTransform>();
  // The resting height is taken before the label moves, as the reference for both the rise and the
  // return.
  const float restY = rt->anchoredPosition.y;
  gh.UpdateUI();
  gh.EarnPayPalCurrency(90, false, nullptr);
  // Frames of 1/60 s: the label's steps fall between the frames checked.
  f.Frames(87);  // 1.45 s
  EXPECT_EQ(gh.addPpTxt->color.a, 0.f);
  EXPECT_EQ(gh.scoreTxt->text, "$0") << "the count waits for the label";
  f.Frames(33);  // 2.0 s
  EXPECT_GT(gh.addPpTxt->color.a, 0.f);
  EXPECT_GT(rt->anchoredPosition.y, restY);
  // Strictly between the two ends: the balance is counting up at 2.0 s, neither waiting nor
  // already finished.
  EXPECT_GT(gh.currentScore, 0);
  EXPECT_LT(gh.currentScore, 90);
  EXPECT_EQ(gh.scoreTxt->text, "$" + std::to_string(gh.currentScore));
  f.Frames(33);  // 2.55 s
  EXPECT_EQ(gh.addPpTxt->color.a, 0.f);
  f.Frames(27);  // 3.0 s
  EXPECT_GT(rt->anchoredPosition.y, restY + 9.f) << "still risen";
  EXPECT_EQ(gh.scoreTxt->text, "$90");
  f.Frames(33);  // 3.55 s
  EXPECT_FLOAT_EQ(rt->anchoredPosition.y, restY);
  EXPECT_EQ(gh.currentScore, 90);
}

TEST(Economy, ACreditedVideoTakes30MinutesOffTheRunningCountdowns) {
  GameFixture f;
  LogCapture log;
  // A status under 3 belongs to the Time1 countdown of the same index, and one under 5 to Time2.
  // Any of the nonzero values used here marks the countdown as running; 7, 9, 3 and 1 all lead to
  // the same 30 minutes off.
  PrefKeys::StatusAds(3, 0).Set(7);
  PrefKeys::Time1(0).Set("00:10:00");
  PrefKeys::StatusAds(5, 2).Set(9);  // its countdown never written: it starts full
  PrefKeys::StatusAds(3, 4).Set(3);
  // One day and ten minutes: the part before the dot is days. Less 30 minutes that is 23:40:00,
  // with no day part left.
  PrefKeys::Time1(4).Set("1.00:10:00");
  PrefKeys::Time1(1).Set("05:00:00");  // step marker 0: untouched
  PrefKeys::StatusAds(3, 5).Set(1);
  PrefKeys::Time1(5).Set("soon");
  f.gh().FakeAd();
  EXPECT_EQ(PrefKeys::AdsWatched.Get(), 1);
  // 10 minutes less 30 gives -20: a countdown may pass below zero and goes on falling, to -50 with
  // the second video.
  EXPECT_EQ(PrefKeys::Time1(0).Get(), "-00:20:00");
  EXPECT_EQ(PrefKeys::Time2(2).Get(), "23:29:59");
  EXPECT_EQ(PrefKeys::Time1(4).Get(), "23:40:00");
  EXPECT_EQ(PrefKeys::Time1(1).Get(), "05:00:00");
  // Index 0 runs only under Time1, so its Time2 still reads as the full default.
  EXPECT_EQ(PrefKeys::Time2(0).Get(), "23:59:59");
  EXPECT_EQ(PrefKeys::Time1(5).Get(), "23:29:59") << "a damaged countdown is read as full";
  EXPECT_TRUE(log.Mentions("Time15", LogLevel::Warning)) << log.All();
  EXPECT_TRUE(log.Errors().empty()) << log.All();
  f.gh().FakeAd();
  EXPECT_EQ(PrefKeys::Time1(0).Get(), "-00:50:00");
}

// In a currency with a multiplier every display of the PayPal balance agrees: the start display, the
// count after a prize, the amount label, the crazy-cash page, and the rating's promise with its payment.
TEST(Economy, EveryPayPalDisplayShowsTheBalanceInThePlayersCurrency) {
  GameFixture f;
  GameHandler& gh = f.gh();
  Translations::Instance->TranslateTo(Translations::Language::Vietnamese);
  PrefKeys::PayPalScore.Set(650);
  // The balance was stored directly, so the handler's displayed score is set to match; the count
  // after the prize then starts from 650.
  gh.currentScore = 650;
  gh.ConsumePayPal(0);
  // 650 x 25,000 = 16,250,000. The prize of 100 brings the balance to 750, shown as 18,750,000.
  EXPECT_EQ(gh.scoreTxt->text, "₫16250000");
  gh.EarnPayPalCurrency(100, false, nullptr);
  EXPECT_EQ(gh.addPpTxt->text, "+₫2500000");
  f.Seconds(3.5f);
  EXPECT_EQ(gh.scoreTxt->text, "₫18750000") << "the count ends where the start display would be";

  Navigation::Instance->OpenCrazy();
  f.Seconds(0.3f);
  auto text = [&](const char* path) { return f.Find(path)->GetComponent<Text>()->text; };
  // The goal on the page is multiplied too: 1500 x 25,000 = 37,500,000.
  EXPECT_EQ(text("GameRoot/HUD/CrazyCashPopup/Panel/Progress"), "₫18750000/₫37500000");
  EXPECT_NE(text("GameRoot/HUD/CrazyCashPopup/Panel/Pitch").find("₫37500000"), std::string::npos)
      << text("GameRoot/HUD/CrazyCashPopup/Panel/Pitch");
  Navigation::Instance->HideCrazy();

  // The rating promises what it pays, as the HUD will show it.
  EXPECT_EQ(text("GameRoot/HUD/RatePopup/Amount"), "₫2500000");
  std::vector<std::string> opened;
  // The launcher is replaced so that no real link opens, and it reports success. It refers to a
  // local variable, so it is reset straight after the call.
  OpenUrl::SetLauncher([&](const std::vector<std::string>& argv) {
    opened = argv;
    return true;
  });
  Navigation::Instance->OpenUrl("market://details?id=org.pelmora.game");
  OpenUrl::SetLauncher(nullptr);
  f.Seconds(3.5f);
  // Following the rating link paid the promised 100: 850 x 25,000 = 21,250,000.
  EXPECT_EQ(gh.scoreTxt->text, "₫21250000");
}

// The largest balance the store holds reads exactly on the crazy-cash page in every language.
TEST(Economy, TheCrazyCashPageWritesTheLargestBalanceExactlyInEveryLanguage) {
  GameFixture f;
  struct Case {
    Translations::Language language;
    const char* progress;
  } cases[] = {
      {Translations::Language::English, "$2147483647/$1500"},
      {Translations::Language::Brazilian, "R$10737418235/R$7500"},
      {Translations::Language::Vietnamese, "₫53687091175000/₫37500000"},
      {Translations::Language::Japanese, "¥322122547050/¥225000"},
  };
  // The largest signed 32-bit value. Its product with a multiplier needs a wider type, and a
  // 32-bit float would lose digits: x 5 is 10,737,418,235 and x 150 is 322,122,547,050.
  PrefKeys::PayPalScore.Set(2147483647);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.progress);
    Translations::Instance->TranslateTo(c.language);
    Navigation::Instance->OpenCrazy();
    f.Seconds(0.3f);
    EXPECT_EQ(f.Find("GameRoot/HUD/CrazyCashPopup/Panel/Progress")->GetComponent<Text>()->text, c.progress);
    // The page is closed before the language changes, so each case checks a fresh opening.
    Navigation::Instance->HideCrazy();
    f.Frames(1);
  }
}

// A threshold is any whole number a 32-bit game holds; past that range the cell is unreadable and skipped.
TEST(Economy, AThresholdOfTheWhole32BitRangeSelectsItsRange) {
  GameFixture f;
  auto* s = GoogleSheetsDataLoad::instance;
  struct Case {
    const char* limit;
    const char* range;
    int lowest, highest;  // what the Cash draws may give
  } cases[] = {{"2000000000", "5,6", 5, 5},
               {"2147483647", "7,9", 7, 8},
               {"2147483648", "7,9", 3200, 4199},  // one past: the fixed fallback
               {"1000000001", "1000000000,1000000001", 1000000000, 1000000000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.limit);
    // One limit is enough, as a new game's Cash balance lies below each readable one here. When
    // the only limit is unreadable, none is left and the fixed range applies.
    s->currentCashLimit = {c.limit};
    s->cashReward = {c.range};
    s->ppCardReward = {c.range};
    // Only the bounds are checked, not that every value turns up, so 50 draws will do.
    for (int v : Draws(f, RT::Cash, 50)) {
      EXPECT_GE(v, c.lowest);
      EXPECT_LE(v, c.highest);
    }
  }
}
