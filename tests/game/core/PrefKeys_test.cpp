#include "game/core/PrefKeys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/prefs/PreferenceStore.h"
#include "support/TempDir.h"

namespace {
// A real store file in a fresh folder, installed as the one the game reads and writes.
struct InstalledStore {
  TempDir dir{"prefkeys"};
  PreferenceStore store{dir / "prefs.sqlite"};
  InstalledStore() { PreferenceStore::SetCurrent(&store); }
};

// One catalogue entry, type-erased so keys of every type sit in one table.
struct Row {
  std::string name;
  PrefValue fallback;
  std::function<PrefValue()> get;
  std::function<void()> writeSample;  // stores a value unlike the default
  PrefValue sample;
  std::string text;   // the key text the game relies on
  PrefValue expected;  // and its default
};

template <class T>
Row R(PrefKey<T> key, std::string text, std::type_identity_t<T> expected) {
  T sample;
  if constexpr (std::is_same_v<T, std::string>)
    sample = expected + "!";
  else
    sample = expected + 7;
  return {key.Name(),
          key.Default(),
          [key] { return PrefValue(key.Get()); },
          [key, sample] { key.Set(sample); },
          sample,
          std::move(text),
          expected};
}
}  // namespace

TEST(PrefKeysTest, CatalogueHoldsEveryKeyWithItsTypeAndDefault) {
  // Key text, type and default as the stored progress of every install depends on them; indexed keys
  // append the plain decimal index (no separator, no padding), binding keys put the page's balance key between.
  using namespace PrefKeys;
  const std::string full = "23:59:59";
  const std::vector<Row> rows = {
      R(Level, "Level", 0),
      R(CurrentStage, "CurrentStage", 1),
      R(CurrentLevel, "CurrentLevel", 1),
      R(Knives3, "Knives3", 0),
      R(Chances, "Chances", 3),
      R(CurrentKnife, "CurrentKnife", 0),
      R(PayPalScore, "PayPalScore", 0),
      R(Cash, "Cash", 0),
      R(Fragments, "Fragments", 0),
      R(AdsWatched, "AdsWatched", 0),
      R(Rated, "Rated", 0),
      R(Account, "Account", ""),
      R(Binded, "Binded", 0),
      R(DAY, "DAY", 0),
      R(CashOutTime, "CashOutTime", full),
      R(FirstThrowDone, "FirstThrowDone", 0),
      R(CurrentTranslation, "CurrentTranslation", ""),
      R(SoundOn, "SoundOn", 1),
      R(MusicOn, "MusicOn", 1),
      R(Unlocked(0), "Unlocked0", 0),
      R(Unlocked(39), "Unlocked39", 0),
      R(AccountCard(PayPalScore, 0), "AccountPayPalScore0", 0),
      R(AccountCard(Cash, 3), "AccountCash3", 0),
      R(StatusAds(2, 0), "Status2Ads0", 0),
      R(StatusAds(3, 1), "Status3Ads1", 0),
      R(StatusAds(4, 2), "Status4Ads2", 0),
      R(StatusAds(5, 10), "Status5Ads10", 0),
      R(StatusAds(6, 5), "Status6Ads5", 0),
      R(Time1(0), "Time10", full),
      R(Time1(12), "Time112", full),
      R(Time2(5), "Time25", full),
  };
  InstalledStore installed;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(row.name, row.text);
    EXPECT_EQ(PrefTypeOf(row.fallback), PrefTypeOf(row.expected));
    EXPECT_EQ(row.fallback, row.expected);
    EXPECT_EQ(row.get(), row.expected) << "a fresh install reads the default";
    row.writeSample();
    EXPECT_EQ(row.get(), row.sample);
  }
  // What was written sits under exactly the expected texts, each with its own type.
  std::vector<PrefEntry> stored = installed.store.All();
  ASSERT_EQ(stored.size(), rows.size()) << "two keys share a text";
  for (const Row& row : rows) {
    auto it = std::find_if(stored.begin(), stored.end(), [&](const PrefEntry& e) { return e.key == row.text; });
    ASSERT_NE(it, stored.end()) << row.text;
    EXPECT_EQ(it->value, row.sample) << row.text;
  }
}

TEST(PrefKeysTest, AddReadsTheStoredValueAddsAndWritesItBack) {
  // Counters never work from a copy: whatever the store holds right now is what gets added to.
  struct Case {
    const char* what;
    PrefKey<int> key;
    std::function<void(PreferenceStore&)> before;
    int delta;
    int after;
  };
  const std::vector<Case> cases = {
      {"an absent counter starts from its default", PrefKeys::Chances, [](PreferenceStore&) {}, 3, 6},
      {"a value written behind the game's back counts", PrefKeys::Knives3,
       [](PreferenceStore& s) { s.SetInt("Knives3", 5); }, -1, 4},
      {"the last knife takes the count below zero", PrefKeys::Knives3,
       [](PreferenceStore& s) { s.SetInt("Knives3", 0); }, -1, -1},
      {"an indexed key adds to its own index only", PrefKeys::StatusAds(2, 1),
       [](PreferenceStore& s) { s.SetInt("Status2Ads1", 40); }, 30, 70},
      // A hostile or very old store: the counter stops at the 32-bit limits instead of wrapping round.
      {"cash near the top stops at it", PrefKeys::Cash, [](PreferenceStore& s) { s.SetInt("Cash", 2147483000); },
       1000, INT_MAX},
      {"the top plus one stays the top", PrefKeys::AdsWatched,
       [](PreferenceStore& s) { s.SetInt("AdsWatched", INT_MAX); }, 1, INT_MAX},
      {"a spend from the bottom stops at it", PrefKeys::Cash, [](PreferenceStore& s) { s.SetInt("Cash", INT_MIN + 5); },
       -100, INT_MIN},
      {"the largest step from zero is whole", PrefKeys::Fragments, [](PreferenceStore& s) { s.SetInt("Fragments", 0); },
       INT_MAX, INT_MAX},
      {"a step down from the top is exact", PrefKeys::PayPalScore,
       [](PreferenceStore& s) { s.SetInt("PayPalScore", INT_MAX); }, -7, INT_MAX - 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    InstalledStore installed;
    c.before(installed.store);
    EXPECT_EQ(c.key.Add(c.delta), c.after) << "answers the value written";
    EXPECT_EQ(installed.store.GetInt(c.key.Name(), -999), c.after);
  }
  // Card 11's key starts with card 1's text and must not be the one that moves.
  InstalledStore installed;
  installed.store.SetInt("Status2Ads11", 100);
  PrefKeys::StatusAds(2, 1).Add(30);
  EXPECT_EQ(installed.store.GetInt("Status2Ads11", -1), 100);
  EXPECT_EQ(installed.store.GetInt("Status2Ads1", -1), 30);
}

TEST(PrefKeysTest, ResetWritesTheDefaultRatherThanDeleting) {
  // The full reset puts the counters back to their first-run values; a reset key is still stored.
  InstalledStore installed;
  installed.store.SetInt("Chances", 0);
  installed.store.SetInt("CurrentStage", 4);
  PrefKeys::Chances.ResetToDefault();
  PrefKeys::CurrentStage.ResetToDefault();
  EXPECT_EQ(installed.store.GetInt("Chances", -1), 3);
  EXPECT_EQ(installed.store.GetInt("CurrentStage", -1), 1);
  EXPECT_TRUE(installed.store.HasKey("Chances"));
}

TEST(PrefKeysDeathTest, StatusStepsOutsideTwoToSixAreAProgrammingError) {
  // There is no "Status1Ads" or "Status7Ads": asking for one would read a key nothing writes.
  EXPECT_DEATH(PrefKeys::StatusAds(1, 0), "2 to 6");
  EXPECT_DEATH(PrefKeys::StatusAds(7, 0), "2 to 6");
}
