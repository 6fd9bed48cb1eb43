#include "game/cashout/CrazCashPage.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/PrefKeys.h"
#include "game/localisation/Translations.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {
// Launches of the page on chosen dates over one store.
class CrazCashPageTest : public ::testing::Test {
 protected:
  // The directory precedes the store that keeps its file in it, and the clock precedes the engine
  // built on it.
  TempDir dir{"crazcash"};
  PreferenceStore store{dir / "prefs.sqlite"};
  ManualClock clock;
  Engine engine{clock, 1.f / 60.f};
  TweenManager tweens;

  CrazCashPageTest() {
    PreferenceStore::SetCurrent(&store);
    tweens.Install(engine);
  }
  ~CrazCashPageTest() override { PreferenceStore::SetCurrent(nullptr); }

  // The scene's page as it is created at a launch on that local date.
  CrazCashPage* Launch(int year, int month, int day) {
    // The time of day is fixed at ten; the launches differ in the date alone. Play time starts
    // again from zero.
    clock.start = {year, month, day, 10, 0, 0};
    clock.now = 0;
    SceneObject* o = engine.scene().CreateObject("CrazyCash");
    RectTransform::Of(*o);
    auto* page = o->AddComponent<CrazCashPage>();  // not yet: its scene values come first
    // The page hides this object, which is its own, so a hidden page also stops updating.
    page->canvas = o;
    page->cardTxt = Child(o, "Card")->AddComponent<Text>();
    page->timeLeftTxt = Child(o, "TimeLeft")->AddComponent<Text>();
    page->cardSlider = Child(o, "Bar")->AddComponent<Slider>();
    return page;
  }
  SceneObject* Child(SceneObject* o, const std::string& name) {
    SceneObject* c = engine.scene().CreateObject(name, o);
    RectTransform::Of(*c);
    return c;
  }
};

TEST_F(CrazCashPageTest, ShowsItselfOnTheFirstLaunchOfADayOfTheMonth) {
  struct Start {
    const char* what;
    int year, month, day;
    const char* storedBefore;  // what the countdown holds before the launch; null keeps it
    bool shown;
    const char* countdownAfter;
  } launches[] = {
      {"first launch ever", 2026, 12, 23, nullptr, true, "23:59:59"},
      {"again the same day", 2026, 12, 23, "05:00:00", false, "05:00:00"},
      {"the same day of the next month", 2027, 1, 23, "04:00:00", false, "04:00:00"},
      {"the next day", 2027, 1, 24, "-01:00:00", true, "23:59:59"},
      {"the 24th of another year", 2030, 6, 24, "03:00:00", false, "03:00:00"},
  };
  // The order of the rows matters: each launch compares its day with the one the row before left
  // in the store. Since the day of the month is all that is stored, 23 January after 23 December
  // counts as the same day.
  for (const Start& l : launches) {
    SCOPED_TRACE(l.what);
    if (l.storedBefore) PrefKeys::CashOutTime.Set(l.storedBefore);
    LogCapture log;
    // Without the batch the day check would run inside AddComponent, before Launch has set the
    // texts and the slider.
    engine.scene().BeginBatch();
    CrazCashPage* page = Launch(l.year, l.month, l.day);
    engine.scene().EndBatch();  // the page is created: the day check runs
    EXPECT_EQ(page->Object().activeSelf(), l.shown);
    EXPECT_EQ(PrefKeys::DAY.Get(), l.day);
    EXPECT_EQ(PrefKeys::CashOutTime.Get(), l.countdownAfter);
    // The equals sign ends the number, so day 2 could not pass for day 23.
    EXPECT_TRUE(log.Mentions("Day: " + std::to_string(l.day) + "=")) << log.All();
    Destroy(&page->Object());
    // One frame between launches lets the destroyed page go before the next one is built.
    engine.RunFrame();
  }
}

TEST_F(CrazCashPageTest, CountsDownOnceASecondWhileOpenAndGoesBelowZero) {
  // The stored day equals the launch day, so the page starts hidden and leaves the countdown at
  // two seconds.
  PrefKeys::DAY.Set(23);
  PrefKeys::CashOutTime.Set("00:00:02");
  engine.scene().BeginBatch();
  CrazCashPage* page = Launch(2026, 12, 23);
  engine.scene().EndBatch();
  ASSERT_FALSE(page->Object().activeSelf());
  engine.RunFrames(300);
  EXPECT_EQ(PrefKeys::CashOutTime.Get(), "00:00:02") << "a hidden page stands still";
  page->Object().SetActive(true);  // play second 5: due since 1
  engine.RunFrames(1);
  EXPECT_EQ(page->timeLeftTxt->text, "Time Left: 00:00:01");
  // Play time goes from just past 5 to just past 7.5, so two seconds come off: 00:00:01, 00:00:00,
  // -00:00:01.
  engine.RunFrames(150);  // seconds 6 and 7
  EXPECT_EQ(page->timeLeftTxt->text, "Time Left: -00:00:01");
  EXPECT_EQ(PrefKeys::CashOutTime.Get(), "-00:00:01");
  for (int i = 0; i < 20; ++i) Time::BeginFrame(0.25f);  // five seconds without a frame of the page
  page->Update();
  // The second call falls in the same moment and takes nothing more off, so the five missed
  // seconds are not made up.
  page->Update();
  EXPECT_EQ(PrefKeys::CashOutTime.Get(), "-00:00:02") << "a long gap is one second";
}

TEST_F(CrazCashPageTest, FillsItsBarFromZeroAFifthOfASecondAfterOpening) {
  PrefKeys::DAY.Set(23);
  PrefKeys::PayPalScore.Set(1600);
  engine.scene().BeginBatch();
  CrazCashPage* page = Launch(2026, 12, 23);
  engine.scene().EndBatch();
  page->cardSlider->SetMaxValue(1500);
  page->cardSlider->SetValue(900);  // what an earlier opening left
  page->Object().SetActive(true);
  engine.RunFrames(6);  // 0.1 s
  EXPECT_EQ(page->cardSlider->value(), 900);
  engine.RunFrames(7);  // past 0.2 s: the text, and the bar from zero
  EXPECT_EQ(page->cardTxt->text, "1600/1500");
  EXPECT_LT(page->cardSlider->value(), 900);
  const float early = page->cardSlider->value();
  engine.RunFrames(12);
  EXPECT_GT(page->cardSlider->value(), early);
  EXPECT_LT(page->cardSlider->value(), 1500);
  engine.RunFrames(30);  // past 0.7 s
  EXPECT_EQ(page->cardSlider->value(), 1500) << "1600 fills the bar";
  EXPECT_EQ(page->cardSlider->maxValue(), 1500);
}

// The goal's line is in the player's currency from the page's first frame; only the balance and its
// bar wait their fifth of a second.
TEST_F(CrazCashPageTest, TheGoalsLineIsInTheCurrencyFromTheFirstFrame) {
  SceneObject* systems = engine.scene().CreateObject("Systems");
  systems->SetActive(false);  // only its multiplier is read
  auto* tr = systems->AddComponent<Translations>();
  Translations::Instance = tr;
  tr->currentMultiplier = 5;
  PrefKeys::DAY.Set(23);
  engine.scene().BeginBatch();
  CrazCashPage* page = Launch(2026, 12, 23);
  page->pitchTxt = Child(&page->Object(), "Pitch")->AddComponent<Text>();
  page->pitchTxt->text = CrazCashPage::PITCH;
  engine.scene().EndBatch();
  page->Object().SetActive(true);
  engine.RunFrames(1);
  EXPECT_EQ(page->pitchTxt->text, "Reach 7500 to cash out today!");
  EXPECT_EQ(page->cardTxt->text, "") << "the balance waits for its fifth of a second";
  Translations::Instance = nullptr;
}

// Without a game controller the page writes the balance and its goal times the multiplier in force,
// whole and exact in 64 bits, in each language's multiplier.
TEST_F(CrazCashPageTest, ALargeBalanceIsWrittenWholeInEveryMultiplier) {
  struct Case {
    int multiplier;
    int balance;
    const char* text;
  } cases[] = {
      {1, 2147483647, "2147483647/1500"},
      {5, 2147483647, "10737418235/7500"},
      {150, 2147483647, "322122547050/225000"},
      {25000, 2147483647, "53687091175000/37500000"},
      {25000, 16777217, "419430425000/37500000"},
      {25000, 3, "75000/37500000"},
  };
  SceneObject* systems = engine.scene().CreateObject("Systems");
  systems->SetActive(false);  // only its multiplier is read
  auto* tr = systems->AddComponent<Translations>();
  Translations::Instance = tr;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.multiplier) + " x " + std::to_string(c.balance));
    tr->currentMultiplier = c.multiplier;
    PrefKeys::PayPalScore.Set(c.balance);
    CrazCashPage* page = Launch(2026, 12, 23);
    page->SetValues();
    EXPECT_EQ(page->cardTxt->text, c.text);
  }
  Translations::Instance = nullptr;
}
}  // namespace
