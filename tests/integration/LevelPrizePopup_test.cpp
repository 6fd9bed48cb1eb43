/*
 * Opens the level's four-card prize game and follows it from the dealing animation through the
 * picks to the close. The fixture's clock is moved to times computed from the popup's own delay,
 * gap and gather constants, because cards can be pressed only after the shuffle has spread them.
 * Picks go through the cards' buttons, and the results are read from the video requests, the
 * stored balances and the progress bar. Later tests reopen the popup to see what is reset, what is
 * redrawn and how the PayPal amount follows the language.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/PrefKeys.h"
#include "game/localisation/Translations.h"
#include "game/rewards/LevelCompletePopup.h"
#include "game/ui/Navigation.h"
#include "integration/GameFixture.h"

namespace {
constexpr const char* POPUP = "GameRoot/HUD/LevelPrizePopup";

// The level's card game as the scene builds it, opened by the popup controller.
struct CardGame : ::testing::Test {
  // The fixture must stay declared ahead of the popup reference, since members are initialised in
  // this order and the lookup needs a built scene.
  GameFixture f;
  LevelCompletePopup& game = *f.Find(POPUP)->GetComponent<LevelCompletePopup>();

  SceneObject* Root() { return f.Find(POPUP); }
  SceneObject* Card(int i) { return f.Find(std::string(POPUP) + "/Cards/Card" + std::to_string(i)); }
  Button* Back(int i) { return Card(i)->Find("Back")->GetComponent<Button>(); }
  // Goes by child order, not by name: the amount is the text on the first child of the card's
  // first child.
  std::string Amount(int i) { return Card(i)->Child(0)->Child(0)->GetComponent<Text>()->text; }
  Vec2 Place(int i) { return RectTransform::Of(*Card(i))->anchoredPosition; }
  bool AnyPressable() {
    for (int i = 0; i < 4; ++i)
      if (Back(i)->IsInteractable()) return true;
    return false;
  }
  // Seconds after the open at which the cards have spread to their shuffled places.
  float Spread() const { return ShuffleAt() + LevelCompletePopup::GATHER_SECONDS + 0.1f; }
  // The initial delay, one gap for each of the four cards, then the gathering. Spread adds a
  // second gather time for the way out and 0.1 s of slack.
  float ShuffleAt() const { return game.delay + 4 * game.gap + LevelCompletePopup::GATHER_SECONDS; }
  void Open() {
    Navigation::Instance->OpenLevelPrizePopup();
  }
  // A failed assertion leaves only this helper, so the calling test carries on after it.
  void Pick(int i) {
    ASSERT_TRUE(Back(i)->IsInteractable()) << "card " << i;
    Back(i)->onClick.Invoke();
  }
};

TEST_F(CardGame, CardsAppearGatherAndSpreadShuffledAndOnlyThenArePressable) {
  // Taken before the open, while the cards still stand where the scene put them.
  std::vector<Vec2> home;
  for (int i = 0; i < 4; ++i) home.push_back(Place(i));
  Open();
  EXPECT_FLOAT_EQ(game.elements[0]->transform.localScale.x, 0.f) << "hidden until they appear";
  float at = 0;
  // Times since the open, not pauses: each round runs only the difference from the previous one.
  for (float t : {0.2f, game.delay + 4 * game.gap + 0.5f, ShuffleAt() - 0.1f}) {
    SCOPED_TRACE(t);
    f.Seconds(t - at);
    at = t;
    EXPECT_FALSE(AnyPressable()) << "appearing, gathering, about to shuffle";
    EXPECT_FALSE(f.Find(std::string(POPUP) + "/NoThanks")->activeSelf());
  }
  f.Seconds(Spread() - at);
  EXPECT_TRUE(AnyPressable());
  EXPECT_TRUE(f.Find(std::string(POPUP) + "/NoThanks")->activeSelf()) << "the decline shows after the shuffle";
  std::vector<Vec2> now;
  for (int i = 0; i < 4; ++i) {
    EXPECT_FLOAT_EQ(game.elements[size_t(i)]->transform.localScale.x, 1.f);
    // The popup's alpha list holds the shuffled places by card index, so each card must have come
    // to rest at its own entry.
    EXPECT_NEAR(Place(i).x, game.alpha[size_t(i)].x, 0.5f);
    now.push_back(Place(i));
  }
  // Sorting both lists drops the order and leaves the set of places. They are compared exactly, so
  // a lost, doubled or altered place fails.
  auto key = [](Vec2 v) { return std::make_pair(v.x, v.y); };
  std::vector<std::pair<float, float>> a, b;
  for (Vec2 v : home) a.push_back(key(v));
  for (Vec2 v : game.alpha) b.push_back(key(v));
  std::sort(a.begin(), a.end());
  std::sort(b.begin(), b.end());
  EXPECT_EQ(a, b) << "the shuffle permutes the home places";
}

TEST_F(CardGame, EachPickRequestsItsPrizeAndTheFourthClosesIntoThePhonePrize) {
  // Set before the open, since the cards' texts are checked right after it.
  f.gh().currentLevelReward = 33;
  f.gh().currentCashReward = 3400;
  Open();
  EXPECT_EQ(Amount(0), "x$33");
  EXPECT_EQ(Amount(1), "x3400");
  EXPECT_EQ(Amount(2), "x" + std::to_string(game.fragmentsToGive));
  EXPECT_EQ(Amount(3), "x3");
  f.Seconds(Spread());
  // Read after the spread and before the first pick, so the sums below hold only what the picks
  // pay.
  const int paypal = PrefKeys::PayPalScore.Get(), cash = PrefKeys::Cash.Get(),
            fragments = PrefKeys::Fragments.Get(), chances = PrefKeys::Chances.Get(),
            stage = PrefKeys::CurrentStage.Get();
  // The popup draws this number again whenever it is activated, so the sum at the end uses a copy.
  const int given = game.fragmentsToGive;
  // The cards are picked out of order, which shows that the bar counts picks and not card
  // positions: card 2 comes first and gives "1/4". The ids are the video requests expected from
  // each card.
  struct Step {
    int card, id;
    const char* bar;
  } picks[] = {{2, 4, "1/4"}, {0, 2, "2/4"}, {3, 5, "3/4"}, {1, 3, "4/4"}};
  for (const auto& p : picks) {
    SCOPED_TRACE(p.card);
    Pick(p.card);
    EXPECT_EQ(f.gh().videoRewardId, p.id);
    EXPECT_FALSE(Card(p.card)->Find("Back")->GetComponent<Image>()->enabled()) << "turned";
    EXPECT_FALSE(Back(p.card)->IsInteractable()) << "a turned card is not picked again";
    EXPECT_EQ(game.sliderText->text, p.bar);
    if (p.id == 5) {
      EXPECT_EQ(PrefKeys::Chances.Get(), chances) << "the chances wait for their video, even below 500";
    }
    f.WatchVideo();  // it covers the cards: the next pick comes after it
    // The fourth pick is left out here because it starts the close, which is checked after the
    // loop.
    if (std::string(p.bar) != "4/4") {
      EXPECT_TRUE(Root()->activeSelf());
      EXPECT_EQ(PrefKeys::CurrentStage.Get(), stage) << "the first picks only request their videos";
    }
  }
  EXPECT_EQ(PrefKeys::PayPalScore.Get(), paypal + 33) << "below 500 each prize pays at once";
  EXPECT_EQ(PrefKeys::Cash.Get(), cash + 3400);
  EXPECT_EQ(PrefKeys::Fragments.Get(), fragments + given);
  EXPECT_EQ(PrefKeys::Chances.Get(), chances + 3);
  // The fourth card turns face up and stays a moment, with nothing left to press, before the close.
  f.Seconds(0.3f);
  EXPECT_TRUE(Root()->activeSelf());
  EXPECT_FLOAT_EQ(game.elements[1]->transform.localScale.x, 1.f) << "face up";
  EXPECT_FALSE(f.Find("GameRoot/HUD/iPhoneRewardedPopup")->activeSelf());
  for (int card = 0; card < 4; ++card) EXPECT_FALSE(Back(card)->IsInteractable());
  EXPECT_EQ(PrefKeys::CurrentStage.Get(), stage);
  // Added to the 0.3 s already waited, so the last card's showing time has surely passed.
  f.Seconds(LevelCompletePopup::LAST_CARD_SHOWN);
  EXPECT_EQ(PrefKeys::CurrentStage.Get(), stage + 1) << "closing moves the game on";
  EXPECT_TRUE(f.Find("GameRoot/HUD/iPhoneRewardedPopup")->activeSelf());
  f.Seconds(0.5f);
  EXPECT_FALSE(Root()->activeSelf());
  // The phone prize that follows pays its fragments; the level already moved on, so it stays there.
  f.Find("GameRoot/HUD/iPhoneRewardedPopup/CollectButton")->GetComponent<Button>()->onClick.Invoke();
  // Ten more from the phone prize, on top of the card's own fragments.
  EXPECT_EQ(PrefKeys::Fragments.Get(), fragments + given + 10);
  EXPECT_EQ(PrefKeys::CurrentStage.Get(), stage + 1) << "no stage of the next level is skipped";
}

TEST_F(CardGame, OpenedAgainTheBarAndDeclineResetAndTheShuffledPlacesStay) {
  Open();
  f.Seconds(Spread());
  // One pick moves the bar off "0/4", so the later check proves a reset and not an untouched
  // start.
  Pick(1);
  Navigation::Instance->CloseLevelPrizePopup();
  f.Seconds(0.5f);
  // Copied after the first showing. A second open that captured or shuffled the places again would
  // change the list.
  std::vector<Vec2> shuffled = game.alpha;
  Open();
  EXPECT_EQ(game.sliderText->text, "0/4");
  EXPECT_FALSE(f.Find(std::string(POPUP) + "/NoThanks")->activeSelf());
  EXPECT_FALSE(AnyPressable());
  EXPECT_EQ(game.alpha.size(), shuffled.size());
  for (size_t i = 0; i < shuffled.size(); ++i) EXPECT_EQ(game.alpha[i].x, shuffled[i].x) << "not captured again";
  EXPECT_EQ(game.knivesToGive, 3);
}

TEST_F(CardGame, TheFragmentsCardOffersOneToNine) {
  std::set<int> seen;
  // Each switch off and on draws a new number. If the nine values are equally likely, missing one
  // in 300 draws is practically impossible.
  for (int i = 0; i < 300; ++i) {
    Root()->SetActive(false);
    Root()->SetActive(true);
    seen.insert(game.fragmentsToGive);
  }
  // The set is ordered, so its first and last entries are the smallest and largest numbers drawn.
  EXPECT_EQ(*seen.begin(), 1);
  EXPECT_EQ(*seen.rbegin(), 9) << "10 is never drawn";
  EXPECT_EQ(seen.size(), 9u);
}
}  // namespace

// The PayPal card shows the player's currency, as the HUD shows the balance, and pays what it shows.
TEST_F(CardGame, ThePayPalCardShowsThePlayersCurrencyAndPaysItsAmount) {
  using L = Translations::Language;
  // The same 33 units in each currency: 33 times 5 is 165, times 25000 is 825000, and times 150 is
  // 4950.
  struct Case {
    L language;
    const char* shown;
  } cases[] = {{L::Brazilian, "xR$165"}, {L::Vietnamese, "x₫825000"}, {L::Japanese, "x¥4950"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    Translations::Instance->TranslateTo(c.language);
    f.gh().currentLevelReward = 33;
    Open();
    EXPECT_EQ(Amount(0), c.shown);
    f.Seconds(Spread());
    const int paypal = PrefKeys::PayPalScore.Get();
    Pick(0);
    // The payout is 33 whatever the currency, so the multiplier touches the text and not the
    // balance. A round adds 33, which keeps the balance under the 500 from which a video comes
    // first.
    EXPECT_EQ(PrefKeys::PayPalScore.Get(), paypal + 33) << "the stored units behind the shown amount";
    // Closed and run out before the next language, because an open popup ignores another open and
    // would keep the old text.
    Navigation::Instance->CloseLevelPrizePopup();
    f.Seconds(0.5f);
  }
}
