#pragma once
#include <functional>

class Engine;
class SdlRenderer;

// Turns the window's SDL events into Input each frame (Engine::Phase::Input): mouse (and touch,
// which SDL reports as mouse) in canvas units, keys, typed text. The close button and Esc ask
// to quit; F11 toggles fullscreen.
class WindowEvents {
 public:
  WindowEvents(SdlRenderer& renderer, std::function<void()> quit);
  ~WindowEvents();
  WindowEvents(const WindowEvents&) = delete;
  WindowEvents& operator=(const WindowEvents&) = delete;

  void Install(Engine& engine);
  void Pump();

 private:
  SdlRenderer& renderer_;
  std::function<void()> quit_;
  Engine* engine_ = nullptr;
  int hook_ = 0;
};
