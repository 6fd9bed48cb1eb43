/*
 * Plays the cash-out page through its fixture: balances and video counts go into the stored
 * preferences, buttons are pressed and fake videos finished, and the laid-out cards are compared
 * with what the player should see. A card runs from locked to eligible, is bound to an account,
 * and then works through numbered stages, each ended by a video target and two of them by a
 * countdown as well. That progress lives in the preference store, not in the page, so the tests
 * may write a stage or a countdown there directly. Videos are reported to the handler, while
 * countdown seconds pass in the page's own per-frame step, which needs the page active. Cards are
 * read after a refresh, a video or such a step has brought them up to date.
 */
#include "game/cashout/WithdrawalPage_2.h"

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "game/cashout/Bind.h"
#include "game/core/PrefKeys.h"
#include "game/localisation/Translations.h"
#include "support/LogCapture.h"
#include "game/cashout/CashOutFixture.h"

namespace {
// What the player sees of one card.
struct CardView {
  // The fields are filled and compared by position in brace lists, so a new or moved field must
  // change Look and the step tables in the same order.
  bool remainingShown;
  std::string remaining;  // checked only while shown
  std::string current;
  bool sliderShown;
  float sliderValue, sliderMax;  // checked only while shown
  bool vSliderShown;
  float vSlider;  // checked only while shown
  bool cashOutShown, cashOutInteractable;
  float frameHeight;
};

// Copies the widgets' values at the moment of the call. Values of hidden widgets are copied too,
// and it is left to ExpectLook to pass over them.
CardView Look(const WithdrawCard& c) {
  return {c.remaining->Object().activeSelf(),
          c.remaining->text,
          c.current->text,
          c.slider->Object().activeSelf(),
          c.slider->value(),
          c.slider->maxValue(),
          c.vSlider->Object().activeSelf(),
          c.vSlider->value(),
          c.cashOutBtn->Object().activeSelf(),
          c.cashOutBtn->interactable,
          CashOutFixture::Height(CashOutFixture::Frame(c))};
}

// Takes the expected view first. A hidden label or slider may hold leftovers from an earlier
// stage, so its contents count only while it is expected to be shown; the visibility itself is
// compared in every case. The floats are compared exactly, which works because the expected ones
// are whole numbers.
void ExpectLook(const CardView& want, const CardView& got) {
  EXPECT_EQ(got.remainingShown, want.remainingShown);
  if (want.remainingShown) {
    EXPECT_EQ(got.remaining, want.remaining);
  }
  EXPECT_EQ(got.current, want.current);
  EXPECT_EQ(got.sliderShown, want.sliderShown);
  if (want.sliderShown) {
    EXPECT_EQ(got.sliderValue, want.sliderValue);
    EXPECT_EQ(got.sliderMax, want.sliderMax);
  }
  EXPECT_EQ(got.vSliderShown, want.vSliderShown);
  if (want.vSliderShown) {
    EXPECT_EQ(got.vSlider, want.vSlider);
  }
  EXPECT_EQ(got.cashOutShown, want.cashOutShown);
  EXPECT_EQ(got.cashOutInteractable, want.cashOutInteractable);
  EXPECT_EQ(got.frameHeight, want.frameHeight);
}

// Builds the waiting line with its colour tags. The wording has no singular form: with one video
// left it still reads "1 ads".
std::string Watch(int n, const char* what) {
  return "Watch <color=orange>" + std::to_string(n) + "</color> ads to " + what + " your order";
}

// Gives each test its own fixture, so card states and listeners do not carry over from one test to
// the next.
class WithdrawalPageTest : public ::testing::Test {
 protected:
  CashOutFixture f;
  // Reports the videos one at a time, because a stage can change in the middle of a run and the
  // next target is then taken from the count at that very video.
  void Ads(int n) {
    for (int i = 0; i < n; ++i) f.handler->FakeAd();
  }
  // The cash-out of card i as the player does it on the page laid out anew: the card's button, the
  // account twice, confirm.
  void CashOut(WithdrawalPage_2& page, int i, const std::string& account = "player@example.org") {
    // Whether a card can be cashed out is judged at a refresh, so a balance the test has just
    // stored must be laid out before the button is pressed.
    page.RefreshCards();
    page.withdrawCards[size_t(i)].cashOutBtn->onClick.Invoke();
    f.Type(account, account);
    f.confirm->onClick.Invoke();
  }
  // Runs the page's own per-frame step for `seconds` of play time at 60 frames a second.
  void Open(WithdrawalPage_2& page, float seconds) {
    // The page stays open afterwards, so later calls to f.Frames keep its countdowns running.
    page.Object().SetActive(true);
    // Adding a half rounds to the nearest frame instead of cutting off: 2.5 seconds give 150
    // frames, even if the product comes out slightly low.
    f.Frames(int(seconds * 60 + 0.5f));
  }
};

// Follows one card through its whole life in a single table. Each step starts from the state the
// one before it left, so steps cannot be reordered or dropped without working out the later
// numbers again.
TEST_F(WithdrawalPageTest, OneCardFromLockedToCompleteThroughEveryStage) {
  WithdrawalPage_2* page = f.Page("PayPalScore", 7);
  const WithdrawCard& card = page->withdrawCards[0];  // threshold 100
  const float BIG = WithdrawalPage_2::EXPANDED, SMALL = WithdrawalPage_2::COLLAPSED;
  // Each target is the count at the moment a stage begins plus that stage's own number of videos:
  // 12 + 30 = 42, 42 + 48 = 90, 90 + 80 = 170, 170 + 48 = 218 and 218 + 40 = 258. The list is 2000
  // high with all cards collapsed and gains 350 for each expanded one.
  struct Step {
    const char* what;
    std::function<void()> act;
    CardView want;
    int listHeight;
  } steps[] = {
      {"a balance equal to the threshold leaves the card locked",
       [&] { PrefKeys::PayPalScore.Set(100); page->RefreshCards(); },
       {false, "", "scene progress", false, 0, 0, true, 0, true, false, SMALL}, 2000},
      {"one unit more makes it eligible",
       [&] { PrefKeys::PayPalScore.Set(101); page->RefreshCards(); },
       {false, "", "100/100", false, 0, 0, true, 0, true, true, SMALL}, 2000},
      {"bound at 11 videos: the binding counts the 12th, the card needs 42, and stays bound with 1 left",
       [&] { PrefKeys::AdsWatched.Set(11); CashOut(*page, 0); },
       {true, Watch(30, "activate"), "12/42", true, 12, 42, true, 15, false, false, BIG}, 2350},
      {"41 videos: still stage 2",
       [&] { Ads(29); },
       {true, Watch(1, "activate"), "41/42", true, 41, 42, true, 15, false, false, BIG}, 2350},
      {"the 42nd: stage 3 waits for the review countdown, the target set from the count now",
       [&] { Ads(1); },
       {true, "status 2", "42/90", false, 0, 0, true, 30, false, false, BIG}, 2350},
      {"47 of its 48 videos: half an hour each leaves half an hour on the countdown",
       [&] { Ads(47); },
       {true, "status 2", "89/90", false, 0, 0, true, 30, false, false, BIG}, 2350},
      {"the 48th finds the countdown below zero: stage 4",
       [&] { Ads(1); },
       {true, Watch(80, "activate"), "90/170", true, 90, 170, true, 60, false, false, BIG}, 2350},
      {"80 more: stage 5 waits for the payment countdown",
       [&] { Ads(80); },
       {true, "status 4", "170/218", false, 0, 0, true, 75, false, false, BIG}, 2350},
      {"48 more: stage 6",
       [&] { Ads(48); },
       {true, Watch(40, "deliver"), "218/258", true, 218, 258, true, 85, false, false, BIG}, 2350},
      {"40 more: complete, and the card says so",
       [&] { Ads(40); },
       {true, "Your order is complete", "258/258", true, 258, 258, true, 100, false, false, BIG}, 2350},
      {"complete is final",
       [&] { Ads(5); },
       {true, "Your order is complete", "258/258", true, 258, 258, true, 100, false, false, BIG}, 2350},
  };
  // The card is compared after every step, so a failure names the first stage that went wrong
  // instead of showing up as a wrong final state.
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    s.act();
    ExpectLook(s.want, Look(card));
    EXPECT_EQ(CashOutFixture::Height(CashOutFixture::List(card)), float(s.listHeight));
  }
  // The stored mark is what makes the card count as bound when a page is laid out again.
  EXPECT_EQ(PrefKeys::AccountCard(PrefKeys::PayPalScore, 0).Get(), 1);
  // The balance was 101 and the card cost 100. The 1 left over shows that it was charged once, at
  // the binding, and not again at a later stage.
  EXPECT_EQ(PrefKeys::PayPalScore.Get(), 1);
  EXPECT_EQ(f.amountLine->text, "$100");
}

// The column always names its three stages; the reached ones are lit, the others greyed, and each
// countdown shows while its wait runs.
TEST_F(WithdrawalPageTest, TheStageColumnNamesEveryStageAndLightsTheReachedOnes) {
  // Three rows stand for the stages in reverse: row 2 is reached first and row 0 last, so the
  // column lights up from the bottom. Rows 0 and 2 have the clocks that are looked at here.
  WithdrawalPage_2* page = f.Page("PayPalScore", 1);
  const WithdrawCard& card = page->withdrawCards[0];
  PrefKeys::PayPalScore.Set(500);
  CashOut(*page, 0);  // one video: 1, the card needs 31
  // The ads field counts the videos added since the previous step, not the total. With the one
  // from the binding, the totals run 1, 31, 41, 79, 159, 207 and 247, each but 1 and 41 being a
  // target just met. At 41, ten videos have taken five hours off the review countdown.
  struct Step {
    int ads;
    bool lit0, lit1, lit2, clock0, clock2;
    const char* clock2Text;
    const char* clock0Text;
  } steps[] = {
      {0, false, false, false, false, false, "", ""},            // stage 2: named, none reached
      {30, false, false, true, false, true, "23:59:59", ""},     // stage 3: its countdown not yet cut
      {10, false, false, true, false, true, "18:59:59", ""},
      {38, false, true, true, false, false, "", ""},             // stage 4
      {80, true, true, true, true, false, "", "23:59:59"},       // stage 5
      {48, true, true, true, false, false, "", ""},              // stage 6
      {40, true, true, true, false, false, "", ""},              // complete
  };
  const char* names[] = {"Payment sent", "Order approved", "Under review"};
  // Takes the card as a parameter so the same expectations can be held against a second page's
  // card at the end.
  auto check = [&](const WithdrawCard& c, const Step& s) {
    const bool lit[] = {s.lit0, s.lit1, s.lit2};
    for (size_t r = 0; r < 3; ++r) {
      SCOPED_TRACE("row " + std::to_string(r));
      EXPECT_TRUE(CashOutFixture::Row(c, r)->enabled()) << "never an empty column";
      EXPECT_EQ(CashOutFixture::Row(c, r)->text, names[r]);
      // Lit means fully opaque. A greyed row has another alpha but stays enabled and keeps its
      // name.
      EXPECT_EQ(CashOutFixture::Row(c, r)->color.a == 1.f, lit[r]);
    }
    // A clock's text is compared only while the clock is shown, since a finished wait may leave
    // its last reading behind.
    EXPECT_EQ(CashOutFixture::Clock(c, 0)->enabled(), s.clock0);
    EXPECT_EQ(CashOutFixture::Clock(c, 2)->enabled(), s.clock2);
    if (s.clock2) {
      EXPECT_EQ(CashOutFixture::Clock(c, 2)->text, s.clock2Text);
    }
    if (s.clock0) {
      EXPECT_EQ(CashOutFixture::Clock(c, 0)->text, s.clock0Text);
    }
  };
  for (const Step& s : steps) {
    SCOPED_TRACE("after " + std::to_string(s.ads) + " more videos");
    Ads(s.ads);
    check(card, s);
  }
  // A later run lays out a new page from the stored state alone: the completed card is lit throughout.
  WithdrawalPage_2* again = f.Page("PayPalScore", 1);
  again->RefreshCards();
  SCOPED_TRACE("a new page over the stored state");
  // Only the expectations of the last step are used here; its videos are not played again.
  check(again->withdrawCards[0], steps[std::size(steps) - 1]);
}

// Two cards are bound one video apart, on either side of the index limit, and watch the same
// videos. The higher one meets its video target but must still wait out a full countdown.
TEST_F(WithdrawalPageTest, OnlyCardsUpToIndexFiveAreShortenedByVideos) {
  WithdrawalPage_2* page = f.Page("PayPalScore", 7, {1, 1, 1, 1, 1, 1, 1});
  PrefKeys::PayPalScore.Set(1000);
  for (int i : {5, 6}) CashOut(*page, i);  // one video each: card 5 needs 31, card 6 32
  Ads(30);
  // The stage 3 target is the count on entering it plus 48. Card 5 enters at 31 and gets 79; card
  // 6 enters at 32 and gets 80.
  ASSERT_EQ(PrefKeys::StatusAds(3, 5).Get(), 79);
  ASSERT_EQ(PrefKeys::StatusAds(3, 6).Get(), 80);
  Ads(48);
  // Card 5 moved on at video 79, so its new target is 79 + 80 = 159, and the 80th video already
  // counts towards it.
  EXPECT_EQ(page->withdrawCards[5].current->text, "80/159") << "card 5: its countdown ran out with the videos";
  EXPECT_EQ(page->withdrawCards[6].current->text, "80/80") << "card 6 waits for its countdown";
  EXPECT_EQ(PrefKeys::Time1(6).Get(), "23:59:59");

  // The page open for the rest of card 6's countdown lets it move on.
  PrefKeys::Time1(6).Set("00:00:03");
  // Stopping halfway between two seconds keeps the result clear of a tick that falls on the last
  // frame. Two ticks have passed by then, taking 3 down to 1.
  Open(*page, 2.5f);
  EXPECT_EQ(PrefKeys::Time1(6).Get(), "00:00:01");
  EXPECT_EQ(page->withdrawCards[6].current->text, "80/80");
  f.Frames(60);
  EXPECT_EQ(PrefKeys::Time1(6).Get(), "00:00:00");
  page->RefreshCards();
  // A countdown of exactly zero is over, with no need to go below it. The new target is counted
  // from now: 80 + 80 = 160.
  EXPECT_EQ(page->withdrawCards[6].current->text, "80/160");
}

// Separates the two things that shorten a countdown. Seconds come off only while the page is open,
// but half an hour per video comes off a low-numbered card even while it is hidden.
TEST_F(WithdrawalPageTest, AHiddenPageFreezesItsCountdownsWhileVideosStillCutThem) {
  WithdrawalPage_2* page = f.Page("PayPalScore", 7, {1, 1, 1, 1, 1, 1, 1});
  PrefKeys::PayPalScore.Set(1000);
  for (int i : {0, 6}) CashOut(*page, i);
  Ads(30);  // stage 3 for both; card 0 was there one video sooner
  ASSERT_EQ(PrefKeys::Time1(0).Get(), "23:29:59");
  // Ten seconds pass while the page is hidden. Once it opens, the overdue tick is made up a single
  // time and not once per missed second, so four seconds come off in the 3.5 that follow.
  f.Frames(600);
  EXPECT_EQ(PrefKeys::Time1(0).Get(), "23:29:59") << "a hidden page counts nothing down";
  Ads(1);
  EXPECT_EQ(PrefKeys::Time1(0).Get(), "22:59:59");
  EXPECT_EQ(PrefKeys::Time1(6).Get(), "23:59:59") << "a video takes nothing off card 6";
  Open(*page, 3.5f);  // play seconds 10 (due since 1), 11, 12 and 13
  EXPECT_EQ(PrefKeys::Time1(0).Get(), "22:59:55");
  EXPECT_EQ(PrefKeys::Time1(6).Get(), "23:59:55");
  EXPECT_EQ(CashOutFixture::Clock(page->withdrawCards[0], 2)->text, "22:59:55");
}

// The store keeps the sign, while the clock on the card stops at zero. Running out is not enough
// to leave the stage: the card also needs its 48 videos.
TEST_F(WithdrawalPageTest, ACountdownGoesBelowZeroInTheStoreButReadsZeroAndCountsAsExpired) {
  WithdrawalPage_2* page = f.Page("PayPalScore", 1);
  PrefKeys::PayPalScore.Set(500);
  CashOut(*page, 0);
  Ads(30);  // stage 3, target 79
  PrefKeys::Time1(0).Set("00:00:01");
  // Ticks fall at seconds 1, 2 and 3, so a countdown of one second goes to 0, -1 and then -2.
  Open(*page, 3.5f);
  EXPECT_EQ(PrefKeys::Time1(0).Get(), "-00:00:02");
  EXPECT_EQ(CashOutFixture::Clock(page->withdrawCards[0], 2)->text, "00:00:00") << "the player reads no minus";
  page->RefreshCards();
  EXPECT_EQ(CashOutFixture::Clock(page->withdrawCards[0], 2)->text, "00:00:00");
  EXPECT_EQ(page->withdrawCards[0].remaining->text, "status 2") << "the stage's waiting line";
  Ads(48);  // the target met: the expired countdown holds nothing
  // Binding counted 1 video and 30 more made 31, so the target was 31 + 48 = 79. Meeting it opens
  // the next stage with 79 + 80 = 159.
  EXPECT_EQ(page->withdrawCards[0].current->text, "79/159");
}

TEST_F(WithdrawalPageTest, AFrameGapOfFiveSecondsAdvancesACountdownByOneSecond) {
  WithdrawalPage_2* page = f.Page("PayPalScore", 1);
  PrefKeys::PayPalScore.Set(500);
  CashOut(*page, 0);
  Ads(30);
  Open(*page, 0.5f);
  const std::string before = PrefKeys::Time1(0).Get();
  for (int i = 0; i < 20; ++i) Time::BeginFrame(0.25f);  // five seconds pass without a frame of the page
  // Both calls run at the same moment. The first takes off one second and sets the next tick from
  // the present time; the second finds nothing due. If missed ticks were worked off one by one,
  // the stored value would be lower.
  page->Update();
  page->Update();
  EXPECT_EQ(before, "23:59:59");
  EXPECT_EQ(PrefKeys::Time1(0).Get(), "23:59:58");
}

TEST_F(WithdrawalPageTest, TappingACardCollapsesAndExpandsItAndEveryRefreshExpandsAgain) {
  // The third card costs 1000 against a balance of 500, so it stays unbound and serves as the card
  // that gets no tap listener.
  WithdrawalPage_2* page = f.Page("PayPalScore", 3, {1, 1, 1000});
  PrefKeys::PayPalScore.Set(500);
  CashOut(*page, 0);
  CashOut(*page, 1);
  const WithdrawCard& card = page->withdrawCards[1];
  SceneObject* list = CashOutFixture::List(card);
  // Two bound cards are expanded, and 2000 + 2 * 350 makes 2700.
  ASSERT_EQ(CashOutFixture::Height(list), 2700);
  Button* picture = card.cardImg->GetComponent<Button>();
  // An odd number of taps leaves the card collapsed, so the refresh that follows has something to
  // expand.
  struct Tap {
    float frame, list;
  } taps[] = {{400, 2350}, {750, 2700}, {400, 2350}};
  for (const Tap& t : taps) {
    picture->onClick.Invoke();
    EXPECT_EQ(CashOutFixture::Height(CashOutFixture::Frame(card)), t.frame);
    EXPECT_EQ(CashOutFixture::Height(list), t.list);
  }
  page->RefreshCards();
  EXPECT_EQ(CashOutFixture::Height(CashOutFixture::Frame(card)), 750);
  EXPECT_EQ(CashOutFixture::Height(list), 2700);
  // With a second listener left on the picture, one tap would collapse the card and expand it
  // again at once.
  EXPECT_EQ(picture->onClick.ListenerCount(), 1u) << "each refresh replaces the card's own listener";
  EXPECT_EQ(page->withdrawCards[2].cardImg->GetComponent<Button>()->onClick.ListenerCount(), 0u);
}

// Both balances are set in each case, but only the one the page was built for may pay the 400: 700
// - 400 = 300 for one page, 9000 - 400 = 8600 for the other. A new fixture per case keeps the
// first binding out of the second.
TEST(WithdrawalPageBindTest, BindingSpendsTheBalanceOfItsPage) {
  struct Case {
    const char* prefName;
    int paypalLeft, cashLeft;
  } cases[] = {{"PayPalScore", 300, 9000}, {"Cash", 700, 8600}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.prefName);
    CashOutFixture fx;
    WithdrawalPage_2* page = fx.Page(c.prefName, 1, {400});
    PrefKeys::PayPalScore.Set(700);
    PrefKeys::Cash.Set(9000);
    page->RefreshCards();
    page->withdrawCards[0].cashOutBtn->onClick.Invoke();
    fx.Type("someone@example.org", "someone@example.org");
    fx.confirm->onClick.Invoke();
    EXPECT_EQ(PrefKeys::PayPalScore.Get(), c.paypalLeft);
    EXPECT_EQ(PrefKeys::Cash.Get(), c.cashLeft);
    EXPECT_EQ(PrefKeys::AccountCard(PrefKeys::PayPalScore, 0).Get() + PrefKeys::AccountCard(PrefKeys::Cash, 0).Get(), 1);
    // A completed binding takes its listener off the confirm button, so another press cannot
    // charge the card again.
    EXPECT_EQ(fx.confirm->onClick.ListenerCount(), 0u);
  }
}

// An account that is turned down must leave no trace: no charge, no counted video and no bound
// mark. The confirm listener stays, so the player can correct the text and press again.
TEST_F(WithdrawalPageTest, ARefusedBindingChangesNothing) {
  WithdrawalPage_2* page = f.Page("PayPalScore", 1);
  PrefKeys::PayPalScore.Set(500);
  page->RefreshCards();
  page->withdrawCards[0].cashOutBtn->onClick.Invoke();
  f.Type("short", "short");
  f.confirm->onClick.Invoke();
  EXPECT_EQ(PrefKeys::PayPalScore.Get(), 500);
  EXPECT_EQ(PrefKeys::AdsWatched.Get(), 0);
  EXPECT_EQ(PrefKeys::AccountCard(PrefKeys::PayPalScore, 0).Get(), 0);
  EXPECT_EQ(f.confirm->onClick.ListenerCount(), 1u) << "the card can still be cashed out";
}

// 1000000 * 25000 is 25000000000, far above the 32-bit limit of 2147483647, so the product has to
// be formed in 64 bits.
TEST_F(WithdrawalPageTest, TheBalanceLineShowsTheBalanceAsTheHudDoesIn64Bits) {
  WithdrawalPage_2* page = f.Page("PayPalScore", 1);
  SceneObject* systems = f.engine.scene().CreateObject("Systems");
  systems->SetActive(false);  // only its multiplier is read
  auto* tr = systems->AddComponent<Translations>();
  Translations::Instance = tr;
  tr->currentMultiplier = 25000;
  f.handler->currencySymbol = "₫";
  PrefKeys::PayPalScore.Set(1000000);
  PrefKeys::Cash.Set(17000);
  page->RefreshCards();
  WithdrawalPage_2* cash = f.Page("Cash", 1);
  cash->RefreshCards();
  // The pointer is static but its target belongs to this test's scene. Left set, it would dangle
  // for whatever test runs next.
  Translations::Instance = nullptr;
  EXPECT_EQ(page->currentAmountTxt->text, "₫25000000000") << "as the HUD shows PayPal";
  EXPECT_EQ(cash->currentAmountTxt->text, "17000") << "Cash is never multiplied, as on the HUD";
}

// Each case spoils one part of the set-up. The fault is reported by the first check and then stays
// quiet, although refreshes, per-second steps and videos go on three times over.
TEST(WithdrawalPageSetUpTest, AFaultyPageSaysSoOnceAndNeverReadsPastItsCards) {
  struct Case {
    const char* what;
    const char* prefName;
    int cards;
    size_t statusLines;
    const char* says;
  } cases[] = {
      {"no cards", "PayPalScore", 0, 5, "has no cards"},
      {"four status lines", "Cash", 2, 4, "has 4 status lines; it needs 5"},
      {"a balance the store does not have", "Gems", 2, 5, "prefName must be PayPalScore or Cash"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CashOutFixture f;
    WithdrawalPage_2* page = f.Page(c.prefName, c.cards, {}, c.statusLines);
    // Capturing starts after the page is built, so the single error expected below is counted from
    // the check onwards.
    LogCapture log;
    EXPECT_FALSE(page->CheckSetUp());
    PrefKeys::PayPalScore.Set(5000);
    // Puts card 0 into the review wait, so the per-second step and the video would have a
    // countdown to work on if the page did not hold back.
    PrefKeys::StatusAds(3, 0).Set(10);
    for (int i = 0; i < 3; ++i) {
      page->RefreshCards();
      page->UpdateEverySecond();
      f.handler->FakeAd();
    }
    ASSERT_EQ(log.Errors().size(), 1u) << log.All();
    EXPECT_NE(log.Errors()[0].find(c.says), std::string::npos) << log.Errors()[0];
  }
}

TEST(WithdrawalPageCountdownTest, ADamagedStoredCountdownReadsFullWithOneWarningNamingItsKey) {
  CashOutFixture f;
  WithdrawalPage_2* page = f.Page("PayPalScore", 1);
  // A stage 3 target marks the card as waiting, without which the per-second step would leave its
  // countdown alone.
  PrefKeys::StatusAds(3, 0).Set(99);
  PrefKeys::Time1(0).Set("12 hours");
  LogCapture log;
  EXPECT_EQ(WithdrawalPage_2::Gettime("Time1", 0), 23 * 3600 + 59 * 60 + 59);
  EXPECT_EQ(WithdrawalPage_2::Gettime("Time1", 0), 23 * 3600 + 59 * 60 + 59);
  page->UpdateEverySecond();
  // The broken text was read more than once and still gave one warning. The step then stored a
  // proper time, one second below full, in its place.
  ASSERT_EQ(log.Warnings().size(), 1u) << log.All();
  EXPECT_NE(log.Warnings()[0].find("Time10"), std::string::npos) << log.Warnings()[0];
  EXPECT_TRUE(log.Errors().empty()) << log.All();
  EXPECT_EQ(PrefKeys::Time1(0).Get(), "23:59:58");
  EXPECT_EQ(WithdrawalPage_2::Gettime("Time2", 0), 23 * 3600 + 59 * 60 + 59) << "absent reads full, silently";
  EXPECT_EQ(log.Warnings().size(), 1u);
}
}  // namespace

namespace {
// No page is made here: the cut comes from the handler's side, which must cope with a damaged text
// by itself. It starts from 23:59:59 and takes off half an hour. Stage 5 waits on the second
// countdown, hence the Time2 key.
TEST(WithdrawalPageCountdownTest, AVideoCutsADamagedCountdownFromFull) {
  CashOutFixture f;
  PrefKeys::StatusAds(5, 2).Set(40);
  PrefKeys::Time2(2).Set("1:75:00");
  LogCapture log;
  f.handler->FakeAd();
  EXPECT_EQ(PrefKeys::Time2(2).Get(), "23:29:59");
  ASSERT_EQ(log.Warnings().size(), 1u) << log.All();
  EXPECT_NE(log.Warnings()[0].find("Time22"), std::string::npos) << log.Warnings()[0];
  EXPECT_TRUE(log.Errors().empty()) << log.All();
}
}  // namespace

// The form shows the card's amount beside the local symbol in the local currency; a text that is not a
// plain figure is shown as it stands.
TEST_F(WithdrawalPageTest, TheFormShowsTheCardsAmountInTheLocalCurrency) {
  struct Case {
    const char* symbol;
    int32_t multiplier;
    const char* amount;
    const char* shown;
  };
  const Case cases[] = {
      {"$", 1, "15", "$15"},
      {"₫", 25000, "15", "₫375000"},
      {"¥", 150, "100000", "¥15000000"},
      {"R$", 5, "5 + bonus", "R$5 + bonus"},
      {"R$", 5, "", "R$"},
  };
  SceneObject* o = f.engine.scene().CreateObject("Translations");
  o->SetActive(false);
  auto* tr = o->AddComponent<Translations>();
  Translations::Instance = tr;
  WithdrawalPage_2* page = f.Page("Cash", 1);
  // Plain figures are multiplied, so 15 at 25000 gives 375000 and 100000 at 150 gives 15000000. "5
  // + bonus" keeps its 5 despite the multiplier, and an empty amount leaves the symbol alone.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    f.handler->currencySymbol = c.symbol;
    tr->currentMultiplier = c.multiplier;
    page->SetAccountActive(0, 100, c.amount);
    EXPECT_EQ(f.amountLine->text, c.shown);
  }
  Translations::Instance = nullptr;
}
