#pragma once
#include "engine/core/Component.h"

// A cash-out page. Its cards arrive with the withdrawal page itself; until then a page holds no
// card, so laying out its cards again changes nothing.
class WithdrawalPage_2 : public Component {
 public:
  void RefreshCards() {}
};
