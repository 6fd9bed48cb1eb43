#pragma once
#include "engine/core/Component.h"

// Children of this object are drawn and hit only inside its rectangle (axis-aligned bounds); with
// clipsSelf, the object's own graphics too (a text that scrolls within its box).
class UiClip : public Component {
 public:
  bool clipsSelf = false;
};
