#pragma once
#include "engine/core/Component.h"

// Children of this object are drawn and hit only inside its rectangle (axis-aligned bounds).
class UiClip : public Component {};
