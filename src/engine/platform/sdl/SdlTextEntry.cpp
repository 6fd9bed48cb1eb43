#include "engine/platform/sdl/SdlTextEntry.h"

#include <SDL.h>

TextEntry::Platform SdlTextEntry::Make() {
  TextEntry::Platform p;
  p.showKeyboard = [](bool on) {
    if (on) {
      SDL_StartTextInput();
    } else if (SDL_HasScreenKeyboardSupport()) {
      // A desktop keeps text input on for the whole run; only a screen keyboard is put away.
      SDL_StopTextInput();
    }
  };
  p.clipboard = [] {
    std::string text;
    if (char* c = SDL_GetClipboardText()) {
      text = c;
      SDL_free(c);
    }
    return text;
  };
  return p;
}
