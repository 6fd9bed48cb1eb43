#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/cashout/WithdrawCard.h"
#include "game/core/PrefKey.h"

class Bind;
class Button;
class SceneObject;
class Text;
class VerticalLayoutGroup;

// The cash-out cards of one balance: locked below their threshold, eligible above it, and once
// bound walked through five stages of watched-video targets and two day-long countdowns.
class WithdrawalPage_2 : public Component {
 public:
  static constexpr float LIST_HEIGHT = 2000, EXPANDED = 750, COLLAPSED = 400, EXPAND_BY = 350;
  static constexpr size_t STATUS_LINES = 5;  // entries 2 and 4 are shown while a countdown runs

  // Scene values.
  std::string prefName;  // the balance key: "PayPalScore" or "Cash"
  std::vector<WithdrawCard> withdrawCards;
  Ref<Text> currentAmountTxt;
  Ref<Text> bindTxt;
  std::vector<std::string> vStatuses;
  std::vector<std::string> hStatuses;
  Ref<VerticalLayoutGroup> vGroup;
  Ref<Button> bindBtn;
  Ref<::Bind> bind;

  int nextUpdate = 1;

  void OnEnable() override;
  void Update() override;

  void RefreshCards();
  void UpdateEverySecond();
  // The countdown stored under key ("Time1" or "Time2") and the card index, in seconds.
  static int64_t Gettime(const std::string& key, int i);
  void ExpandShrink(SceneObject& frame);
  void SetAccountActive(int i, int subtractingAmount, const std::string& text);
  void Bind(int i, int subtractingAmount);

  // What is wrong with the scene's set-up of this page; empty when it can run.
  std::string SetUpFault() const;
  // Checks the set-up once (the scene does at assembly), logging the fault: a faulty page then
  // leaves its cards as they are instead of reading what is not there.
  bool CheckSetUp();
  const PrefKey<int>& BalanceKey() const;
  // The balance line of the page, written as the HUD writes that balance.
  std::string BalanceText(int balance) const;

 private:
  void LayOutActivated(int i, WithdrawCard& card, float& listHeight);
  // Lays out the card's stage and returns it: 2 to 6, or 7 once complete.
  int LayOutStage(int i, WithdrawCard& card);
  static void LightColumn(const WithdrawCard& card, int stage);
  // A countdown as the player reads it: one past its end shows 00:00:00.
  static std::string Clock(int64_t seconds);
  bool checked_ = false, faulty_ = false;
};
