#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class ScrollSnap;

// While enabled, the Left and Right keys page `snap` back and forth, as a swipe would.
class ScrollSnapKeys : public Component {
 public:
  Ref<ScrollSnap> snap;

  void Update() override;
};
