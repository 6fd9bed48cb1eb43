/*
 * Opens and closes the HUD's popups through the navigation controller and checks what each one
 * shows, requests, pays and does to the stage. Most tests set the rewards, balances or flags
 * directly, make one controller call or button press, then read the video request id, the stored
 * stage and the popup's state. Scale and visibility change over frames, so checks made right after
 * a call see the start of the animation and those after Settle its end. Several tests walk a table
 * of cases within one game, so each round puts back the state that the next depends on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/io/OpenUrl.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/Dagger.h"
#include "game/core/PrefKeys.h"
#include "game/core/SoundManager.h"
#include "game/ui/Navigation.h"
#include "integration/GameFixture.h"

namespace {
// A plain character pointer: adding a std::string to it works, but before a literal it has to be
// wrapped in std::string first.
constexpr const char* HUD = "GameRoot/HUD/";

// The real game with the popup controller reached directly, as the game's own code reaches it.
struct Popups : ::testing::Test {
  // Built first, because the controller's instance is bound by the next member and exists only
  // once the scene does.
  GameFixture f;
  Navigation& nav = *Navigation::Instance;

  SceneObject* Popup(const std::string& name) { return f.Find(HUD + name); }
  // Names the path in its result when the object or its text is missing, so the failed comparison
  // tells which one.
  std::string TextAt(const std::string& path) {
    SceneObject* o = f.Find(HUD + path);
    Text* t = o ? o->GetComponent<Text>() : nullptr;
    return t ? t->text : "<no text at " + path + ">";
  }
  // A click's source lasts only a few seconds, so counts are comparable only over a short stretch,
  // and each test takes its baseline just before the action.
  int Clicks() { return f.ClickSounds(); }
  // Lets every open or close animation run out.
  void Settle() { f.Seconds(0.5f); }
  float Scale(SceneObject* o) { return o->transform.localScale.x; }
};

TEST_F(Popups, AnOpenShowsAtThreeQuartersAndGrowsAndACloseShrinksThenHides) {
  SceneObject* settings = Popup("SettingsPopup");
  ASSERT_TRUE(settings);
  int clicks = Clicks();
  nav.OpenSettingsPopup();
  EXPECT_TRUE(settings->activeSelf());
  // Read before any frame has run, so this is the scale the animation starts from.
  EXPECT_FLOAT_EQ(Scale(settings), 0.75f);
  EXPECT_EQ(Clicks(), clicks + 1);
  Settle();
  EXPECT_FLOAT_EQ(Scale(settings), 1.f);
  nav.CloseSettingsPopup();
  EXPECT_EQ(Clicks(), clicks + 2) << "the close clicks at once";
  // Three frames are a twentieth of a second, well inside the closing animation.
  f.Frames(3);
  EXPECT_TRUE(settings->activeSelf()) << "visible while it shrinks";
  EXPECT_LT(Scale(settings), 1.f);
  Settle();
  EXPECT_FALSE(settings->activeSelf());
  EXPECT_FLOAT_EQ(Scale(settings), 0.75f) << "never smaller";
  // Reopened in the middle of its close, it stays open.
  nav.OpenSettingsPopup();
  // Reopened three frames into the close; if the hide that the close had pending still fired, the
  // popup would be gone after this wait.
  Settle();
  nav.CloseSettingsPopup();
  f.Frames(3);
  nav.OpenSettingsPopup();
  Settle();
  EXPECT_TRUE(settings->activeSelf());
  EXPECT_FLOAT_EQ(Scale(settings), 1.f);
}

TEST_F(Popups, AnOpenPaypalOrLevelPrizePopupIgnoresASecondOpen) {
  for (const char* name : {"PaypalPrizePopup", "LevelPrizePopup"}) {
    SCOPED_TRACE(name);
    SceneObject* popup = Popup(name);
    ASSERT_TRUE(popup);
    f.gh().currentStageReward = 12;
    std::string name_ = name;
    name_ == "PaypalPrizePopup" ? nav.OpenPayalPrizePopup() : nav.OpenLevelPrizePopup();
    Settle();
    ASSERT_TRUE(popup->activeSelf());
    // Changed while the popup is open: a second open that was not ignored would rewrite the text
    // to 99.
    f.gh().currentStageReward = 99;
    int clicks = Clicks();
    name_ == "PaypalPrizePopup" ? nav.OpenPayalPrizePopup() : nav.OpenLevelPrizePopup();
    EXPECT_EQ(Clicks(), clicks) << "no sound";
    // A restarted animation would have registered a tween on the popup, even before the scale
    // changed.
    EXPECT_FALSE(Tweens::IsTweening(popup->transform)) << "no tween";
    EXPECT_FLOAT_EQ(Scale(popup), 1.f);
    if (name_ == "PaypalPrizePopup") {
      EXPECT_EQ(TextAt("PaypalPrizePopup/Amount/Value"), "+$12") << "no new text";
    }
    // Hidden directly, since the PayPal popup's own close would also move the stage on.
    popup->SetActive(false);
  }
}

// Unlike the PayPal and level prizes, this popup accepts an open while it is showing: the
// animation starts over and the text takes the new amount.
TEST_F(Popups, TheCashPrizePopupReopenedRestartsAtThreeQuartersWithTheNewAmount) {
  SceneObject* popup = Popup("CashPrizePopup");
  f.gh().currentCashReward = 3300;
  nav.OpenCashPrizePopup();
  Settle();
  EXPECT_EQ(TextAt("CashPrizePopup/Amount/Value"), "+3300");
  f.gh().currentCashReward = 4100;
  nav.OpenCashPrizePopup();
  EXPECT_FLOAT_EQ(Scale(popup), 0.75f);
  EXPECT_EQ(TextAt("CashPrizePopup/Amount/Value"), "+4100");
  Settle();
  EXPECT_FLOAT_EQ(Scale(popup), 1.f);
}

TEST_F(Popups, PrizePopupsOfferTheirVideoFromAPayPalBalanceOf500) {
  // Checks the scene's wiring first, so the cases below read the buttons that the player sees.
  EXPECT_EQ(nav.ppVideoBtn.Get(), f.Find(std::string(HUD) + "PaypalPrizePopup/Video/VideoButton"));
  EXPECT_EQ(nav.cashprizeVideoBtn.Get(), f.Find(std::string(HUD) + "CashPrizePopup/Video/VideoButton"));
  struct Case {
    int paypal, cash;
    // The limit itself counts: 499 offers no video and 500 does. The third case has plenty of Cash
    // but no PayPal, and still gets none.
    bool video;
  } cases[] = {{499, 0, false}, {500, 0, true}, {0, 5000, false}, {12000, 0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "PayPal " << c.paypal << ", Cash " << c.cash);
    PrefKeys::PayPalScore.Set(c.paypal);
    PrefKeys::Cash.Set(c.cash);
    nav.OpenPayalPrizePopup();
    nav.OpenCashPrizePopup();
    EXPECT_EQ(nav.ppVideoBtn->activeSelf(), c.video);
    EXPECT_EQ(nav.cashprizeVideoBtn->activeSelf(), c.video) << "the PayPal balance decides for the Cash prize too";
    EXPECT_TRUE(f.Find(std::string(HUD) + "PaypalPrizePopup/ClaimButton")->activeSelf()) << "under the video";
    Popup("PaypalPrizePopup")->SetActive(false);
    Popup("CashPrizePopup")->SetActive(false);
  }
}

TEST_F(Popups, ThePaypalPrizePopupShowsTheStageOrTheNotesAmountByTheBlock) {
  // Two different amounts, so the text reveals which reward was used: 41 for a finished stage, 90
  // for a note claimed during play.
  f.gh().currentStageReward = 41;
  f.gh().currentLevelReward = 90;
  for (bool blocked : {false, true}) {
    f.gh().blockGainStage = blocked;
    nav.OpenPayalPrizePopup();
    EXPECT_EQ(TextAt("PaypalPrizePopup/Amount/Value"), blocked ? "+$90" : "+$41") << "as the HUD shows PayPal";
    Popup("PaypalPrizePopup")->SetActive(false);
  }
  f.gh().blockGainStage = false;
}

TEST_F(Popups, ClosingThePaypalPrizeTurnsTheChoiceIntoAVideoAndTheNextStage) {
  struct Case {
    bool noThanks, blocked;
    int requested;  // 0: none
    // Declining requests nothing, and claiming requests video 1 for a stage prize or 2 for a
    // note's. Only an unblocked close moves the stage, since a blocked popup was opened in the
    // middle of one.
    bool advances;
  } cases[] = {{true, false, 0, true}, {true, true, 0, false}, {false, false, 1, true}, {false, true, 2, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "noThanks " << c.noThanks << ", blocked " << c.blocked);
    // The field keeps the last request, so it is cleared to let 0 mean that this close asked for
    // none.
    f.gh().videoRewardId = 0;
    f.gh().blockGainStage = c.blocked;
    nav.OpenPayalPrizePopup();
    // Read anew in each round, because two of the cases advance it.
    const int stage = PrefKeys::CurrentStage.Get();
    nav.ClosePaypalPopup(c.noThanks);
    EXPECT_EQ(f.gh().videoRewardId, c.requested);
    EXPECT_EQ(PrefKeys::CurrentStage.Get(), stage + (c.advances ? 1 : 0));
    EXPECT_FALSE(f.gh().blockGainStage) << "cleared in every case";
    Settle();
    EXPECT_FALSE(Popup("PaypalPrizePopup")->activeSelf());
  }
}

TEST_F(Popups, DeclinedCashAndChancesOffersOnlyClose) {
  struct Case {
    const char* popup;
    bool noThanks;
    int requested;
  } cases[] = {{"CashPrizePopup", true, 0}, {"CashPrizePopup", false, 3}, {"KnivesPopup", true, 0},
               {"KnivesPopup", false, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.popup << " noThanks " << c.noThanks);
    f.gh().videoRewardId = 0;
    // Raised before each open so that the two popups can be told apart: the cash close must lower
    // it, while the chances close must leave it up.
    f.gh().blockGainStage = true;
    std::string name = c.popup;
    name == "CashPrizePopup" ? nav.OpenCashPrizePopup() : nav.OpenChancesPopup();
    // Read after the open, so the comparison covers the close alone.
    const int stage = PrefKeys::CurrentStage.Get();
    name == "CashPrizePopup" ? nav.CloseCashPrizePopup(c.noThanks) : nav.CloseChancesPopup(c.noThanks);
    EXPECT_EQ(f.gh().videoRewardId, c.requested);
    EXPECT_EQ(PrefKeys::CurrentStage.Get(), stage) << "the controller moves the stage itself";
    if (name == "CashPrizePopup") EXPECT_FALSE(f.gh().blockGainStage);
    else EXPECT_TRUE(f.gh().blockGainStage) << "the chances popup leaves the block alone";
    Settle();
    EXPECT_FALSE(Popup(c.popup)->activeSelf());
  }
  f.gh().blockGainStage = false;
}

TEST_F(Popups, TheContinuePopupShowsTheChancesAndWhenNoneAreLeft) {
  struct Case {
    // The case with nothing stored has to come first, as later rounds write the key. It shows
    // "x3", the count a new player starts with.
    int chances;  // -100: never stored
    const char* text;
    // Zero and below both count as none left, although a negative number is still printed as it
    // is.
    bool noneLeft;
  } cases[] = {{-100, "x3", false}, {1, "x1", false}, {0, "x0", true}, {-2, "x-2", true}, {6, "x6", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chances);
    if (c.chances != -100) PrefKeys::Chances.Set(c.chances);
    nav.OpenContinuePopup();
    EXPECT_EQ(TextAt("ContinuePopup/Chances/Value"), c.text);
    EXPECT_EQ(f.Find(std::string(HUD) + "ContinuePopup/NoChancesHolder/NoChances")->activeSelf(), c.noneLeft);
    Popup("ContinuePopup")->SetActive(false);
  }
}

TEST_F(Popups, TheRatePopupNeedsTheCashFeaturesAndRatingPaysEachPressWithoutAShell) {
  std::vector<std::vector<std::string>> launched;
  // Records each launch in place of starting a program, and returns true so that the launch counts
  // as done.
  OpenUrl::SetLauncher([&](const std::vector<std::string>& argv) {
    launched.push_back(argv);
    return true;
  });
  GoogleSheetsDataLoad::vantorSDKOpen = false;
  // With the cash features off, the open must do nothing, so the click count is compared as well
  // as the popup.
  int clicks = Clicks();
  nav.OpenRatePopup();
  EXPECT_FALSE(Popup("RatePopup")->activeSelf());
  EXPECT_EQ(Clicks(), clicks) << "nothing at all";
  f.ShowCashFeatures();
  nav.OpenRatePopup();
  EXPECT_TRUE(Popup("RatePopup")->activeSelf());
  Settle();
  const int before = PrefKeys::PayPalScore.Get();
  Button* rate = f.Find(std::string(HUD) + "RatePopup/RateButton")->GetComponent<Button>();
  rate->onClick.Invoke();
  EXPECT_EQ(PrefKeys::PayPalScore.Get(), before + 100);
  // The wait lets the rating's effects and the close run out before the second payment is tried.
  f.Seconds(2.5f);  // past the button's guard
  EXPECT_FALSE(Popup("RatePopup")->activeSelf()) << "closed by the rating";
  // Called directly this time, so the payment is seen to come with each call and not from the
  // button.
  nav.OpenUrl("market://details?id=org.pelmora.game");
  EXPECT_EQ(PrefKeys::PayPalScore.Get(), before + 200) << "each press pays";
  ASSERT_EQ(launched.size(), 2u);
  for (const auto& argv : launched)
    EXPECT_EQ(argv, (std::vector<std::string>{"xdg-open", "market://details?id=org.pelmora.game"}))
        << "the address is one argument of the handler, never a command line";
  // The recorder holds a reference to the local list, so it has to be removed before the test
  // returns.
  OpenUrl::SetLauncher({});
  GoogleSheetsDataLoad::vantorSDKOpen = false;
}

TEST_F(Popups, AClaimIsRefusedWhileTheStagesLastKnifeIsOnItsWay) {
  SceneObject* claim = f.Find(std::string(HUD) + "PaypalPrizeButton");
  claim->SetActive(true);
  // The knife in hand; its flag is set by hand below, so nothing is really thrown and the stage
  // cannot end during the test.
  Dagger* knife = f.gh().currentKnife->GetComponent<Dagger>();
  ASSERT_TRUE(knife);
  struct Case {
    // The claim is refused only when both hold: the last knife still in hand, or an earlier one in
    // flight, leaves it open.
    bool last, flying, opens;
  } cases[] = {{true, true, false}, {true, false, true}, {false, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "last " << c.last << ", flying " << c.flying);
    f.gh().lastKnife = c.last;
    knife->shooted = c.flying;
    claim->GetComponent<Button>()->onClick.Invoke();
    EXPECT_EQ(Popup("PaypalPrizePopup")->activeSelf(), c.opens);
    EXPECT_EQ(f.gh().blockGainStage, c.opens) << "held only while its offer is open";
    // Popup and block are undone after each case, or the next would find the offer still open and
    // the stage held.
    Popup("PaypalPrizePopup")->SetActive(false);
    f.gh().blockGainStage = false;
  }
  knife->shooted = false;
  f.gh().lastKnife = false;
}

// Either answer, claim or decline, must shut out all three buttons, or a second press during the
// closing animation could advance the stage again.
TEST_F(Popups, APrizePopupTakesOneAnswerAShowing) {
  for (const char* first : {"ClaimButton", "NoThanks"}) {
    SCOPED_TRACE(first);
    nav.OpenPayalPrizePopup();
    Settle();
    auto button = [&](const char* name) {
      return f.Find(std::string(HUD) + "PaypalPrizePopup/" + name)->GetComponent<Button>();
    };
    // Checked on the second round too, which proves that a new showing makes the buttons pressable
    // again after the first answer disabled them.
    for (const char* b : {"ClaimButton", "NoThanks"}) EXPECT_TRUE(button(b)->IsInteractable()) << b;
    const int stage = PrefKeys::CurrentStage.Get();
    button(first)->onClick.Invoke();
    EXPECT_EQ(PrefKeys::CurrentStage.Get(), stage + 1);
    for (const char* b : {"ClaimButton", "NoThanks", "Video/VideoButton"})
      EXPECT_FALSE(button(b)->interactable) << b << " while it shrinks";
    Settle();
  }
  // 500 is the lowest balance at which the video is offered.
  PrefKeys::PayPalScore.Set(500);  // the video, hidden until now, is pressable once shown
  nav.OpenPayalPrizePopup();
  EXPECT_TRUE(f.Find(std::string(HUD) + "PaypalPrizePopup/Video/VideoButton")->GetComponent<Button>()->IsInteractable());
}

TEST_F(Popups, ThePhonePrizeCloseGivesTenFragmentsAndMovesOn) {
  const int fragments = PrefKeys::Fragments.Get(), stage = PrefKeys::CurrentStage.Get();
  // Opened on its own, without the card game before it, so the collect itself moves the stage on.
  // After the card game, the stage has already moved and the same button leaves it alone.
  nav.OpeniPhoneRewardedPopup();
  Settle();
  f.Find(std::string(HUD) + "iPhoneRewardedPopup/CollectButton")->GetComponent<Button>()->onClick.Invoke();
  EXPECT_EQ(PrefKeys::Fragments.Get(), fragments + 10);
  EXPECT_EQ(PrefKeys::CurrentStage.Get(), stage + 1);
  Settle();
  EXPECT_FALSE(Popup("iPhoneRewardedPopup")->activeSelf());
}
}  // namespace
