#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"

// Settings sheet, country lookup and feature switch. Until they are built the cash features stay
// off and the reward lists stay empty, so rewards use their fixed fallback ranges.
class GoogleSheetsDataLoad : public Component {
 public:
  static inline GoogleSheetsDataLoad* instance = nullptr;
  static inline bool vantorSDKOpen = false;

  std::vector<std::string> currentCashLimit;
  std::vector<std::string> ppCardReward;
  std::vector<std::string> cashReward;

  void Awake() override { instance = this; }
  void OnDestroy() override {
    if (instance == this) instance = nullptr;
  }
};
