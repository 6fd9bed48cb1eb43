/*
 * Builds the store keys that carry a skin or card index; the store itself is untouched until a
 * caller uses the returned key.
 */
#include "game/core/PrefKeys.h"

#include "engine/core/Assert.h"

PrefKey<int> PrefKeys::Unlocked(int skin) { return {"Unlocked", 0, skin}; }

PrefKey<int> PrefKeys::AccountCard(const PrefKey<int>& balance, int card) {
  // Only the balance key's literal is used: card 2 under Cash gives "AccountCash2".
  return {"Account", balance.Literal(), 0, card};
}

PrefKey<int> PrefKeys::StatusAds(int step, int card) {
  static constexpr const char* LITERALS[] = {"Status2Ads", "Status3Ads", "Status4Ads", "Status5Ads", "Status6Ads"};
  PELMORA_ASSERT(step >= 2 && step <= 6, "a card's counted cash-out steps are 2 to 6");
  // Step 2 sits at index 0, so step 3 of card 1 gives "Status3Ads1".
  return {LITERALS[step - 2], 0, card};
}

PrefKey<std::string> PrefKeys::Time1(int card) { return {"Time1", FULL_COUNTDOWN, card}; }

PrefKey<std::string> PrefKeys::Time2(int card) { return {"Time2", FULL_COUNTDOWN, card}; }
