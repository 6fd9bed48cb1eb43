#pragma once
#include "engine/render/Sprite.h"

// The popups' own icons, drawn in code once on first use: white shapes to tint.
struct PopupArt {
  Sprite play;      // a video's play mark
  Sprite gear;      // settings
  Sprite speaker;   // sound
  Sprite note;      // music
  Sprite star;      // rating
  Sprite phone;     // the phone prize
  Sprite cardBack;  // the level prize cards' back, with a question mark
  Sprite ring;      // a round HUD button's rim

  static const PopupArt& Get();
};
