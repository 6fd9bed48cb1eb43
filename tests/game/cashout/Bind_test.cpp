#include "game/cashout/Bind.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/prefs/Prefs.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/cashout/CashOutFixture.h"
#include "game/core/PrefKeys.h"
#include "support/LogCapture.h"

namespace {
TEST(BindTest, AcceptsTwoEqualEntriesOfSixCharactersOrMore) {
  struct Case {
    const char* first;
    const char* second;
    bool accepted;
  } cases[] = {
      {"abcde", "abcde", false},           // five characters
      {"abcdef", "abcdef", true},          // six
      {"Abcdef", "abcdef", false},         // differs only in case
      {"abcdef", "abcdefg", false},        // the repeat runs on
      {" ab cd ", " ab cd ", true},        // blanks count and are kept
      {"ñandú€", "ñandú€", true},          // six characters in more bytes
      {"ñandú", "ñandú", false},           // five characters in six bytes
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.first) + " / " + c.second);
    CashOutFixture f;
    // Opened before typing, since a refused entry has to leave the form open and an accepted one
    // has to close it.
    f.form->canvasBind->SetActive(true);
    f.Type(c.first, c.second);
    EXPECT_EQ(f.form->BindAccount(), c.accepted);
    EXPECT_EQ(PrefKeys::Account.Get(), c.accepted ? c.first : "");
    EXPECT_EQ(PrefKeys::Binded.Get(), c.accepted ? 1 : 0);
    EXPECT_EQ(PrefKeys::AdsWatched.Get(), c.accepted ? 1 : 0);
    EXPECT_EQ(f.form->canvasBind->activeSelf(), !c.accepted);
    EXPECT_EQ(f.form->inputField1->text(), c.first) << "the entries stay in the fields";
  }
}

// The bound mark is a flag and stays 1, while the video count adds up, one for each accepted
// binding.
TEST(BindTest, TwoBindingsCountTwoVideosAndKeepTheSecondAccount) {
  CashOutFixture f;
  f.Type("first@example.org", "first@example.org");
  ASSERT_TRUE(f.form->BindAccount());
  f.Type("second@example.org", "second@example.org");
  ASSERT_TRUE(f.form->BindAccount());
  EXPECT_EQ(PrefKeys::Account.Get(), "second@example.org");
  EXPECT_EQ(PrefKeys::AdsWatched.Get(), 2);
  EXPECT_EQ(PrefKeys::Binded.Get(), 1);
}

TEST(BindTest, ShowsTheStoredAccountAndTheCashOnItsWayTo1500) {
  struct Case {
    const char* what;
    float cash;  // as the store may hold it: a float
    const char* text;
  } cases[] = {
      {"a whole amount", 250, "250/1500"},
      {"more than two decimals, an exact half going to the even cent", 12.345f, "12.34/1500"},
      {"a small fraction", 0.5f, "0.5/1500"},
      {"past the goal", 1600, "1600/1500"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CashOutFixture f;
    // Written by key name as a float, so a fraction such as 12.345 reaches the form. The form
    // reads it on activation, hence the order.
    Prefs::SetFloat(PrefKeys::Cash.Name(), c.cash);
    f.form->Object().SetActive(true);
    EXPECT_EQ(f.form->cardTxt->text, c.text);
    EXPECT_EQ(f.form->cardSlider->maxValue(), 1500);
    // 1600 is cut to 1500, while 12.345 stays as it is although the text says 12.34.
    EXPECT_EQ(f.form->cardSlider->value(), std::min(c.cash, 1500.f)) << "the slider gets the unrounded amount";
  }
}

// The game writes Cash as an integer: every one of them is written exactly, past what a float holds.
TEST(BindTest, AWholeCashAmountIsShownExactly) {
  struct Case {
    int cash;
    const char* text;
  } cases[] = {
      {0, "0/1500"},
      {16777217, "16777217/1500"},  // 2^24 + 1: the first a float rounds
      {2147483647, "2147483647/1500"},
      {-2147483647 - 1, "-2147483648/1500"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cash);
    CashOutFixture f;
    PrefKeys::Cash.Set(c.cash);
    f.form->Object().SetActive(true);
    EXPECT_EQ(f.form->cardTxt->text, c.text);
    EXPECT_EQ(f.form->cardSlider->value(), std::clamp(float(c.cash), 0.f, 1500.f));
  }
}

TEST(BindTest, AStoredAccountIsShownAndTheFieldsClearedEachTimeTheFormOpens) {
  struct Case {
    const char* stored;
    bool shown;
  } cases[] = {{"", false}, {"abcde", false}, {"abcdef", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    CashOutFixture f;
    PrefKeys::Account.Set(c.stored);
    PrefKeys::Cash.Set(40);  // written as an integer, read through the float reader
    // Filled before opening so that clearing shows. A stored account of five characters counts as
    // none: the scene's texts and the typed entries stay.
    f.Type("typed-before", "typed-before");
    f.form->Object().SetActive(true);
    EXPECT_EQ(f.form->txt->text, c.shown ? "Current Paypal Account" : "Link your account");
    EXPECT_EQ(f.form->txt2->text, c.shown ? "(" + std::string(c.stored) + ")" : "(none)");
    EXPECT_EQ(f.form->inputField1->text(), c.shown ? "" : "typed-before");
    EXPECT_EQ(f.form->cardTxt->text, "40/1500");
  }
}

TEST(BindTest, TheAccountNeverReachesTheLog) {
  const std::string account = "private.person+cash@example.org";
  // The capture starts before the fixture and is read after the inner block, so setup and teardown
  // messages are covered too.
  LogCapture log;
  {
    CashOutFixture f;
    WithdrawalPage_2* page = f.Page("PayPalScore", 2, {1, 1});
    PrefKeys::PayPalScore.Set(50);
    page->Object().SetActive(true);
    f.Frames(2);
    page->withdrawCards[0].cashOutBtn->onClick.Invoke();
    // The refusal leaves the listener on the confirm button, so the second attempt needs no new
    // tap on the card.
    f.Type(account, account + "x");
    f.confirm->onClick.Invoke();  // refused first
    f.Type(account, account);
    f.confirm->onClick.Invoke();
    f.form->Object().SetActive(true);  // shows it on the form
    f.Frames(120);
    ASSERT_EQ(PrefKeys::Account.Get(), account);
    EXPECT_EQ(f.form->txt2->text, "(" + account + ")");
  }
  EXPECT_FALSE(log.Mentions("private.person")) << log.All();
}
}  // namespace
