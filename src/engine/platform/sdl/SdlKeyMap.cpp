/*
 * Translates SDL key symbols, first by offset within consecutive runs and then one by one, merging
 * keypad digits and left and right Control into single codes. The offsets need KeyCode to keep its
 * letters, digits and function keys in the same unbroken order.
 */
#include "engine/platform/sdl/SdlKeyMap.h"

#include <SDL_keycode.h>

KeyCode SdlKeyMap::FromSdl(int32_t k) {
  // For example, SDLK_c is 2 past SDLK_a, so it gives the code 2 past KeyCode::A.
  if (k >= SDLK_a && k <= SDLK_z) return KeyCode(int(KeyCode::A) + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9) return KeyCode(int(KeyCode::Num0) + (k - SDLK_0));
  if (k >= SDLK_KP_1 && k <= SDLK_KP_9) return KeyCode(int(KeyCode::Num1) + (k - SDLK_KP_1));
  if (k >= SDLK_F1 && k <= SDLK_F12) return KeyCode(int(KeyCode::F1) + (k - SDLK_F1));
  switch (k) {
    // SDL places keypad 0 after keypad 9, so it falls outside the run above.
    case SDLK_KP_0:
      return KeyCode::Num0;
    case SDLK_SPACE:
      return KeyCode::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return KeyCode::Return;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      return KeyCode::Escape;  // the phone's back key acts as Escape
    case SDLK_BACKSPACE:
      return KeyCode::Backspace;
    case SDLK_TAB:
      return KeyCode::Tab;
    case SDLK_DELETE:
      return KeyCode::Delete;
    case SDLK_LEFT:
      return KeyCode::Left;
    case SDLK_RIGHT:
      return KeyCode::Right;
    case SDLK_UP:
      return KeyCode::Up;
    case SDLK_DOWN:
      return KeyCode::Down;
    case SDLK_HOME:
      return KeyCode::Home;
    case SDLK_END:
      return KeyCode::End;
    case SDLK_LCTRL:
    case SDLK_RCTRL:
      return KeyCode::Control;
    default:
      return KeyCode::None;
  }
}
