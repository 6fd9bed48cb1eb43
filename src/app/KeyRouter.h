#pragma once
#include <functional>

#include "engine/core/KeyCode.h"

// What a key does in a window, pressed on the keyboard or by a script: Escape (a phone's Back) closes the
// top open popup as its own close control would, and on the bare game asks to quit; F11 toggles
// fullscreen; neither acts again while the key auto-repeats. Every other key goes to Input.
class KeyRouter {
 public:
  struct Actions {
    std::function<void()> quit;
    std::function<void()> toggleFullscreen;
  };
  explicit KeyRouter(Actions actions) : actions_(std::move(actions)) {}

  void KeyDown(KeyCode key, bool repeat = false);
  void KeyUp(KeyCode key);

 private:
  static bool IsWindowKey(KeyCode key) { return key == KeyCode::Escape || key == KeyCode::F11; }
  Actions actions_;
};
