/*
 * Checks how a popup turns two stored counters, fragments and watched videos, into bars,
 * "count/maximum" texts and a line saying how many are missing. The PhonePopup fixture builds the
 * popup on a preference store of its own; a test writes the counters through PrefKeys and then
 * calls Show. The popup takes the numbers at the moment it is shown, so they must be written
 * before that. The current store is one pointer for the whole process, which the fixture sets and
 * clears.
 */
#include "game/rewards/iPhoneRewardPopup.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/PrefKeys.h"
#include "support/TempDir.h"

namespace {
struct PhonePopup {
  TempDir dir{"phone"};
  // Needs dir to exist first, since its path lies inside. Destruction runs the other way round, so
  // the store goes before the directory object.
  PreferenceStore store{dir / "prefs.sqlite"};
  ManualClock clock;
  Engine engine{clock, 1.f / 60.f};
  SceneObject* root = nullptr;
  iPhoneRewardPopup* popup = nullptr;

  PhonePopup(float fragmentsNeeded, float videosNeeded) {
    // Comes before the popup is built and before a test touches PrefKeys, whose calls name no
    // store and so depend on the current one.
    PreferenceStore::SetCurrent(&store);
    root = engine.scene().CreateObject("iPhonePopup");
    // Inactive until Show, so the popup does not look for sliders and texts that are not yet
    // assigned.
    root->SetActive(false);
    popup = root->AddComponent<iPhoneRewardPopup>();
    popup->slider = MakeSlider("Fragments", fragmentsNeeded);
    popup->adsSlider = MakeSlider("Videos", videosNeeded);
    popup->sliderTxt = MakeText("FragmentsCount");
    popup->piecesLeftTxt = MakeText("FragmentsLine");
    popup->adsSliderTxt = MakeText("VideosCount");
    popup->adsLeftTxt = MakeText("VideosLine");
  }
  ~PhonePopup() { PreferenceStore::SetCurrent(nullptr); }
  Slider* MakeSlider(const char* name, float max) {
    SceneObject* o = root->CreateChild(name);
    RectTransform::Of(*o);
    auto* s = o->AddComponent<Slider>();
    s->SetMaxValue(max);
    return s;
  }
  Text* MakeText(const char* name) {
    SceneObject* o = root->CreateChild(name);
    RectTransform::Of(*o);
    return o->AddComponent<Text>();
  }
  // Switching off first makes this a fresh showing even when the popup is already up, which is
  // what makes it read the counters again.
  void Show() {
    root->SetActive(false);
    root->SetActive(true);
  }
};

TEST(iPhoneRewardPopupTest, BarsAndLinesSayWhatIsCollectedAndWhatIsMissing) {
  // The lines for a counter that has reached its maximum. Exactly 30 of 30 already counts as
  // reached; below that the line names the difference, as in 30 - 12 = 18.
  const std::string all = "You can now exchange fragments for iPhone 13 Pro Max";
  const std::string allAds = "You have watched all ads";
  struct Case {
    int fragments, ads;
    const char *count, *adsCount;
    std::string line, adsLine;
  } cases[] = {
      {12, 0, "12/30", "0/100", "Collect 18 fragments to exchange for iPhone 13 Pro Max",
       "Watch 100 ads to exchange for iPhone 13 Pro Max"},
      {0, 99, "0/30", "99/100", "Collect 30 fragments to exchange for iPhone 13 Pro Max",
       "Watch 1 ads to exchange for iPhone 13 Pro Max"},
      {30, 100, "30/30", "100/100", all, allAds},
      {75, 340, "30/30", "100/100", all, allAds},  // over the maximum: the bar is full and shows it twice
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.fragments << " fragments, " << c.ads << " videos");
    PhonePopup p(30, 100);
    PrefKeys::Fragments.Set(c.fragments);
    PrefKeys::AdsWatched.Set(c.ads);
    p.Show();
    EXPECT_EQ(p.popup->sliderTxt->text, c.count);
    EXPECT_EQ(p.popup->piecesLeftTxt->text, c.line);
    EXPECT_EQ(p.popup->adsSliderTxt->text, c.adsCount);
    EXPECT_EQ(p.popup->adsLeftTxt->text, c.adsLine);
    // The bar's value is capped as its text is: 75 fragments leave it at 30.
    EXPECT_FLOAT_EQ(p.popup->slider->value(), float(std::min(c.fragments, 30)));
    EXPECT_FLOAT_EQ(p.popup->adsSlider->value(), float(std::min(c.ads, 100)));
  }
}

TEST(iPhoneRewardPopupTest, TextsAreTakenWhenShownAndNotFollowedWhileShown) {
  PhonePopup p(30, 100);
  PrefKeys::Fragments.Set(4);
  p.Show();
  EXPECT_EQ(p.popup->sliderTxt->text, "4/30");
  PrefKeys::Fragments.Set(9);
  // The popup stays up through these frames, so a text that followed the counter would have turned
  // to 9/30 by now.
  p.engine.RunFrames(3);
  EXPECT_EQ(p.popup->sliderTxt->text, "4/30");
  p.Show();
  EXPECT_EQ(p.popup->sliderTxt->text, "9/30");
}

TEST(iPhoneRewardPopupTest, NumbersTakeTheirShortestDecimalForm) {
  // 0.1f is not exactly a tenth, and with all its digits written out it would be longer than
  // "0.1". Whole numbers carry no decimal point.
  struct Case {
    float value;
    const char* text;
  } cases[] = {{7, "7"}, {0, "0"}, {2.5f, "2.5"}, {0.1f, "0.1"}, {100, "100"}, {12.75f, "12.75"}};
  for (const Case& c : cases) EXPECT_EQ(iPhoneRewardPopup::Number(c.value), c.text);
  PhonePopup p(7.5f, 100);  // a maximum that is no whole number shows as it is
  PrefKeys::Fragments.Set(3);
  p.Show();
  // The missing amount is formatted the same way: 7.5 - 3 gives 4.5, not a rounded count.
  EXPECT_EQ(p.popup->sliderTxt->text, "3/7.5");
  EXPECT_EQ(p.popup->piecesLeftTxt->text, "Collect 4.5 fragments to exchange for iPhone 13 Pro Max");
}
}  // namespace
