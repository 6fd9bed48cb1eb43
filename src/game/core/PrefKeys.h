#pragma once
#include <string>

#include "game/core/PrefKey.h"

// Every key of the player's progress store, spelled once with its type and its one default.
// Nothing deletes a key; a key never written reads as its default.
namespace PrefKeys {
// Countdowns of nearly a day, stored as [-][d.]hh:mm:ss text; an absent one starts full.
inline constexpr const char* FULL_COUNTDOWN = "23:59:59";

inline constexpr PrefKey<int> Level{"Level", 0};                // stages cleared since the last full reset
inline constexpr PrefKey<int> CurrentStage{"CurrentStage", 1};  // 1 to 5, the fifth a boss
inline constexpr PrefKey<int> CurrentLevel{"CurrentLevel", 1};  // the level number shown
inline constexpr PrefKey<int> Knives3{"Knives3", 0};            // still to be drawn; -1 once the last has stuck
inline constexpr PrefKey<int> Chances{"Chances", 3};            // continues left, never below 0
inline constexpr PrefKey<int> CurrentKnife{"CurrentKnife", 0};  // chosen knife skin
inline constexpr PrefKey<int> PayPalScore{"PayPalScore", 0};    // in the game's own units, never left negative
inline constexpr PrefKey<int> Cash{"Cash", 0};                  // never left negative
inline constexpr PrefKey<int> Fragments{"Fragments", 0};        // towards the phone prize
inline constexpr PrefKey<int> AdsWatched{"AdsWatched", 0};      // credited videos; the cards' ad goals count it
inline constexpr PrefKey<int> Rated{"Rated", 0};                // 1 once the rating popup was offered
inline constexpr PrefKey<std::string> Account{"Account", ""};   // the bound PayPal account as typed
inline constexpr PrefKey<int> Binded{"Binded", 0};              // 1 once an account was bound
inline constexpr PrefKey<int> DAY{"DAY", 0};                    // day of the month the daily countdown restarted
inline constexpr PrefKey<std::string> CashOutTime{"CashOutTime", FULL_COUNTDOWN};  // the daily countdown
inline constexpr PrefKey<int> FirstThrowDone{"FirstThrowDone", 0};  // 1 once a knife was thrown: no more hint
inline constexpr PrefKey<std::string> CurrentTranslation{"CurrentTranslation", ""};  // written only, never read
inline constexpr PrefKey<int> SoundOn{"SoundOn", 1};  // the settings popup's sound switch, 0 when off
inline constexpr PrefKey<int> MusicOn{"MusicOn", 1};  // the settings popup's music switch, 0 when off

// 1 once the knife skin is unlocked.
PrefKey<int> Unlocked(int skin);
// 1 once the withdrawal card was bound on the page whose balance is `balance` (PayPalScore or Cash).
PrefKey<int> AccountCard(const PrefKey<int>& balance, int card);
// The "AdsWatched" value that completes cash-out step 2 to 6 of the card; 0 until the step starts.
// Shared by the card of that index on every page.
PrefKey<int> StatusAds(int step, int card);
// Time left on the card's first (step 3) and second (step 5) timed step.
PrefKey<std::string> Time1(int card);
PrefKey<std::string> Time2(int card);
}  // namespace PrefKeys
