/*
 * Checks the built popups inside a running game: where their objects sit, what their texts say,
 * whether those texts can be translated, and how the phone prize and the settings switches behave.
 * Each test builds its own GameFixture, reaches objects by path under GameRoot/HUD and drives them
 * through the Navigation, Translations and SoundManager singletons. Preferences carry the state
 * between a test and the game, so a test sets them before it opens the popup that shows them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/AudioListenerVolume.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/core/PrefKeys.h"
#include "game/core/SoundManager.h"
#include "game/localisation/Translations.h"
#include "game/ui/Navigation.h"
#include "integration/GameFixture.h"
#include "scene/popups/PopupTable.h"

namespace {
// The text of the object at the path, or a note of what is missing.
std::string TextOf(SceneObject* o) {
  // A missing object and an object without a Text give the same marker, so a comparison fails with
  // a readable value instead of dereferencing null.
  Text* t = o ? o->GetComponent<Text>() : nullptr;
  return t ? t->text : "<no text>";
}

// Three passes over the same scene: by path for presence, state and wording, by Navigation member
// for the parent, and by child index for the places that are reached by position.
TEST(PopupScene, EveryPopupHoldsItsObjectsWhereTheControllerAndThePlayerFindThem) {
  GameFixture f;
  struct Row {
    // Relative to GameRoot/HUD, which the loop puts in front.
    const char* path;
    // The object's own flag, not whether it is visible: children of a hidden popup are still
    // expected to be true.
    bool active;
    const char* text;  // nullptr: no text to check
  } rows[] = {
      {"SettingsButton", true, nullptr},
      {"PhonePrizeButton", true, nullptr},
      {"PaypalPrizePopup", false, nullptr},
      {"PaypalPrizePopup/Panel/Title", true, "PayPal prize"},
      {"PaypalPrizePopup/ClaimButton/Label/Text", true, "Claim"},
      {"PaypalPrizePopup/Video/VideoButton/Label/Text", true, "Watch video"},
      {"PaypalPrizePopup/NoThanks/Label", true, "No thanks"},
      {"PaypalPrizePopup/Caption", true, "Your reward"},
      {"PaypalPrizePopup/Amount/Value", true, "+0"},
      {"CashPrizePopup", false, nullptr},
      {"CashPrizePopup/Panel/Title", true, "Cash prize"},
      {"CashPrizePopup/ClaimButton/Label/Text", true, "Claim"},
      {"CashPrizePopup/Video/VideoButton/Label/Text", true, "Watch video"},
      {"CashPrizePopup/NoThanks/Label", true, "No thanks"},
      {"CashPrizePopup/Amount/Value", true, "+0"},
      {"LevelPrizePopup", false, nullptr},
      {"LevelPrizePopup/Panel/Title", true, "Pick your prizes"},
      {"LevelPrizePopup/Hint", true, "Every card is a prize"},
      {"LevelPrizePopup/Cards/Card0/Face/Name", true, "PayPal"},
      {"LevelPrizePopup/Cards/Card1/Face/Name", true, "Cash"},
      {"LevelPrizePopup/Cards/Card2/Face/Name", true, "Fragments"},
      {"LevelPrizePopup/Cards/Card3/Face/Name", true, "Knives"},
      {"LevelPrizePopup/Cards/Card3/Back", true, nullptr},
      {"LevelPrizePopup/Progress/Count", true, "0/4"},
      {"LevelPrizePopup/NoThanks/Label", true, "No thanks"},
      {"ContinuePopup", false, nullptr},
      {"ContinuePopup/Panel/Title", true, "Keep going?"},
      {"ContinuePopup/Countdown/Seconds", true, "10"},
      {"ContinuePopup/NoChancesHolder/NoChances/Label", true, "No chances left: watch a video"},
      {"ContinuePopup/ContinueButton/Label/Text", true, "Continue"},
      {"ContinuePopup/Chances/Value", true, "x3"},
      {"ContinuePopup/RestartButton/Label", true, "Restart"},
      {"iPhoneRewardedPopup", false, nullptr},
      {"iPhoneRewardedPopup/Panel/Title", true, "Phone prize"},
      {"iPhoneRewardedPopup/Amount/Text", true, "+10 fragments"},
      {"iPhoneRewardedPopup/CollectButton/Label/Text", true, "Collect"},
      {"iPhonePopup", false, nullptr},
      {"iPhonePopup/Panel/Title", true, "iPhone 13 Pro Max"},
      {"iPhonePopup/Panel/CloseButton", true, nullptr},
      {"iPhonePopup/Fragments/Bar", true, nullptr},
      {"iPhonePopup/Videos/Bar", true, nullptr},
      {"iPhonePopup/OkButton/Label/Text", true, "OK"},
      {"KnivesPopup", false, nullptr},
      {"KnivesPopup/Panel/Title", true, "Extra knives"},
      {"KnivesPopup/Amount/Text", true, "+3 chances"},
      {"KnivesPopup/VideoButton/Label/Text", true, "Watch video"},
      {"KnivesPopup/NoThanks/Label", true, "No thanks"},
      {"SettingsPopup", false, nullptr},
      {"SettingsPopup/Panel/Title", true, "Settings"},
      {"SettingsPopup/Sound/Label", true, "Sound"},
      {"SettingsPopup/Music/Label", true, "Music"},
      {"SettingsPopup/Sound/Switch/On", true, nullptr},
      {"SettingsPopup/Sound/Switch/Off", true, nullptr},  // its knob is hidden by the switch while on
      {"SettingsPopup/OkButton/Label/Text", true, "OK"},
      {"RatePopup", false, nullptr},
      {"RatePopup/Panel/Title", true, "Enjoying the game?"},
      {"RatePopup/Ask", true, "Rate us and get"},
      {"RatePopup/Amount", true, "$100"},
      {"RatePopup/RateButton/Label/Text", true, "Rate"},
      {"RatePopup/LaterButton/Label", true, "Later"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.path);
    SceneObject* o = f.Find(std::string("GameRoot/HUD/") + r.path);
    // Stops the test at the first missing path, because the lines below dereference the object.
    ASSERT_TRUE(o);
    EXPECT_EQ(o->activeSelf(), r.active);
    if (r.text) {
      EXPECT_EQ(TextOf(o), r.text);
    }
  }

  // The controller's thirteen popups are set, and reaches children by position.
  Navigation& nav = *Navigation::Instance;
  // The list holds the addresses of the members, so each is checked as it stands in Navigation: it
  // must be filled and its object must be a direct child of the HUD.
  for (const Ref<SceneObject>* popup :
       {&nav.withDrawPopup, &nav.crazyCashPopup, &nav.bindPopup, &nav.paypalPrizePopup, &nav.cashPrizepopup,
        &nav.levelPopup, &nav.continuePopup, &nav.iPhoneRewardedPopup, &nav.iPhonePopup, &nav.knivesPopup,
        &nav.shopPopup, &nav.settingsPopup, &nav.ratePopup})
    EXPECT_TRUE(*popup && (*popup)->Parent() == f.Find("GameRoot/HUD"));
  // Ties child indexes to names. For the PayPal popup, child 5 then child 0 must be the very
  // object found at Amount/Value, so a new sibling placed before it shifts the index and fails
  // here.
  struct Position {
    SceneObject* popup;
    const char* at3;  // child 3, then child 0
    const char* at5;  // child 5, then child 0
  } positions[] = {{nav.paypalPrizePopup.Get(), "Video/VideoButton", "Amount/Value"},
                   {nav.cashPrizepopup.Get(), "Video/VideoButton", "Amount/Value"},
                   {nav.continuePopup.Get(), "NoChancesHolder/NoChances", "Chances/Value"}};
  for (const Position& p : positions) {
    SCOPED_TRACE(p.popup->name);
    EXPECT_EQ(p.popup->Child(3)->Child(0), p.popup->Find(p.at3));
    EXPECT_EQ(p.popup->Child(5)->Child(0), p.popup->Find(p.at5));
  }
}

// Gathers the Text components below each row of the popup table, hidden ones included, and looks
// each string up as a whole in the English list. A caption that differs by one character from its
// row counts as missing.
TEST(PopupScene, EveryWordOfThePopupsHasItsRowInTheTranslationTable) {
  GameFixture f;
  const std::vector<std::string>& english = Translations::Instance->List(Language::English);
  ASSERT_FALSE(english.empty());
  for (const PopupRow& row : Popups())
    for (Text* t : f.Find(row.Path())->GetComponentsInChildren<Text>(true)) {
      // The empty test comes first because the next one reads the first character. That character
      // alone decides for amounts: "x3", "$100" and "+10 fragments" are all passed over by it.
      const std::string& s = t->text;
      // Amounts, counts, the prize's own name and the shop's page arrows are no words to translate.
      if (s.empty() || std::string("+x$0123456789").find(s[0]) != std::string::npos || s == "iPhone 13 Pro Max" ||
          s == "PayPal" || s == "\xE2\x80\xB9" || s == "\xE2\x80\xBA")
        continue;
      // The crazy-cash clock translates its caption and writes the time after it.
      if (s.starts_with("Time Left: ")) {
        // The row holds the caption without the space that the clock puts between it and the time.
        EXPECT_NE(std::find(english.begin(), english.end(), "Time Left:"), english.end());
        continue;
      }
      EXPECT_NE(std::find(english.begin(), english.end(), s), english.end()) << row.name << ": " << s;
    }
  // The phone prize's lines are made when shown, from rows with the number's place marked.
  for (const char* line : {"Collect {0} fragments to exchange for iPhone 13 Pro Max",
                           "Watch {0} ads to exchange for iPhone 13 Pro Max", "You have watched all ads",
                           "You can now exchange fragments for iPhone 13 Pro Max"})
    EXPECT_NE(std::find(english.begin(), english.end(), line), english.end()) << line;
}

// The language is switched and the fragments are stored before the popup opens, since its lines
// are composed at opening. With 12 of 30 fragments the line must name the 18 still missing, while
// the count shows 12/30.
TEST(PopupScene, ThePhonePrizeLinesFollowTheLanguage) {
  GameFixture f;
  Translations::Instance->TranslateToJap();
  PrefKeys::Fragments.Set(12);
  Navigation::Instance->OpeniPhonePopup();
  EXPECT_EQ(TextOf(f.Find("GameRoot/HUD/iPhonePopup/Fragments/Line")), "あと18個のかけらでiPhone 13 Pro Maxと交換");
  EXPECT_EQ(TextOf(f.Find("GameRoot/HUD/iPhonePopup/Fragments/Count")), "12/30");
  // This test does not open the rating popup, yet its amount must already be converted: 100 at 150
  // yen each gives 15000.
  EXPECT_EQ(TextOf(f.Find("GameRoot/HUD/RatePopup/Amount")), "¥15000") << "the rating's 100 in yen";
}

// A full bar of fragments says what comes next and that the exchange is not the game's; before, nothing.
TEST(PopupScene, ThePhonePrizeAtFullFragmentsSaysWhatComesNext) {
  GameFixture f;
  // The cases sit on both sides of the limits: 29 fragments is one short of 30, so the line stays
  // empty even with 100 videos, and 99 videos is one short of 100, so the line still asks for ads.
  struct Case {
    int fragments, videos;
    bool japanese;
    const char* next;
  } cases[] = {
      {29, 100, false, ""},
      {30, 3, false, "Next: watch the ads above. The exchange itself is made outside the game."},
      {45, 100, false, "Both goals reached. The exchange itself is made outside the game."},
      {30, 99, true, "次は上の広告を見よう。交換はゲームの外で行われます。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.fragments << " fragments, " << c.videos << " videos");
    // Nothing switches the language back, so the Japanese case has to stay last.
    if (c.japanese) Translations::Instance->TranslateToJap();
    PrefKeys::Fragments.Set(c.fragments);
    PrefKeys::AdsWatched.Set(c.videos);
    Navigation::Instance->OpeniPhonePopup();
    EXPECT_EQ(TextOf(f.Find("GameRoot/HUD/iPhonePopup/Next")), c.next);
    Navigation::Instance->CloseiPhonePopup();
    // Gives the close half a second of game time before the next case opens the same popup.
    f.Seconds(0.5f);
  }
}

// Whether a switch's knob is drawn: its object shows and its picture is on.
bool KnobDrawn(GameFixture& f, const std::string& toggle, const char* knob) {
  // Reads the knob's own flag and not its parents', so the answer also holds while the settings
  // popup is closed.
  SceneObject* o = f.Find("GameRoot/HUD/SettingsPopup/" + toggle + "/Switch/" + knob);
  Image* img = o ? o->GetComponent<Image>() : nullptr;
  return img && o->activeSelf() && img->enabled();
}

// Whether the music source is heard.
bool MusicOn() {
  // A missing manager or source counts as silence, and so does a volume of 0.1 or less.
  SoundManager* sm = SoundManager::instance;
  return sm && sm->musicSource && sm->musicSource->volume > 0.1f;
}

// The first run flips the switches and checks sound, knobs and stored values at once. Its block
// destroys that game before the second is built, which starts from stored zeros.
TEST(PopupScene, TheSoundAndMusicSwitchesActAtOnceAndHoldInTheNextRun) {
  {
    GameFixture f;
    // Both must be audible at the start, or the silence checked later would prove nothing.
    ASSERT_GT(AudioListenerVolume::Get(), 0.1f);
    ASSERT_TRUE(MusicOn());
    Toggle* sound = f.Find("GameRoot/HUD/SettingsPopup/Sound/Switch")->GetComponent<Toggle>();
    Toggle* music = f.Find("GameRoot/HUD/SettingsPopup/Music/Switch")->GetComponent<Toggle>();
    EXPECT_TRUE(sound->isOn() && music->isOn()) << "on for a new install";
    // Turning sound off takes the listener volume to 0 but leaves the music source's own volume
    // alone, which is why the two are measured separately.
    sound->SetIsOn(false);
    EXPECT_FLOAT_EQ(AudioListenerVolume::Get(), 0.f);
    EXPECT_TRUE(MusicOn()) << "the music has its own switch";
    EXPECT_TRUE(KnobDrawn(f, "Sound", "Off")) << "the knob shows off";
    EXPECT_FALSE(KnobDrawn(f, "Sound", "On"));
    music->SetIsOn(false);
    EXPECT_FALSE(MusicOn());
    EXPECT_EQ(PrefKeys::SoundOn.Get(), 0);
    EXPECT_EQ(PrefKeys::MusicOn.Get(), 0);
    sound->SetIsOn(true);
    EXPECT_FLOAT_EQ(AudioListenerVolume::Get(), 1.f);
    EXPECT_EQ(PrefKeys::SoundOn.Get(), 1);
  }
  // A later run of an install whose player turned both off starts silent, its switches off.
  GameFixture f(GameFixture::DefaultSheet(), 7, [] {
    // Stores both switches as off through the fixture's setup callback. No switch is touched
    // afterwards, so the silence and the knobs below must come from the game reading these values.
    PrefKeys::SoundOn.Set(0);
    PrefKeys::MusicOn.Set(0);
  });
  EXPECT_FLOAT_EQ(AudioListenerVolume::Get(), 0.f);
  EXPECT_FALSE(MusicOn());
  EXPECT_FALSE(f.Find("GameRoot/HUD/SettingsPopup/Sound/Switch")->GetComponent<Toggle>()->isOn());
  EXPECT_FALSE(f.Find("GameRoot/HUD/SettingsPopup/Music/Switch")->GetComponent<Toggle>()->isOn());
  for (const char* row : {"Sound", "Music"}) {
    SCOPED_TRACE(row);
    EXPECT_TRUE(KnobDrawn(f, row, "Off")) << "a stored off shows its knob, opened or not";
    EXPECT_FALSE(KnobDrawn(f, row, "On"));
  }
  // The listener volume belongs to the process and not to the fixture, so it is raised again for
  // the tests that follow.
  AudioListenerVolume::Set(1);
}
}  // namespace
