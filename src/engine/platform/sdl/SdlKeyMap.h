#pragma once
#include <cstdint>

#include "engine/core/KeyCode.h"

// SDL key symbols to the engine's key codes.
class SdlKeyMap {
 public:
  static KeyCode FromSdl(int32_t sdlKeycode);  // KeyCode::None for keys the engine does not know
};
