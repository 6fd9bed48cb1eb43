#pragma once
#include <functional>

#include "app/KeyRouter.h"

class Engine;
class SdlRenderer;

// Turns the window's SDL events into Input each frame (Engine::Phase::Input): mouse (and touch,
// which SDL reports as mouse) in canvas units, keys, typed text. The close button asks to quit;
// keys go through keys(), which a script in the window shares.
class WindowEvents {
 public:
  WindowEvents(SdlRenderer& renderer, std::function<void()> quit);
  ~WindowEvents();
  WindowEvents(const WindowEvents&) = delete;
  WindowEvents& operator=(const WindowEvents&) = delete;

  void Install(Engine& engine);
  void Pump();
  KeyRouter& keys() { return keys_; }

 private:
  SdlRenderer& renderer_;
  std::function<void()> quit_;
  KeyRouter keys_;
  Engine* engine_ = nullptr;
  int hook_ = 0;
};
