#pragma once
#include <cstdint>

#include "engine/core/Math.h"

class Engine;
class SdlRenderer;
union SDL_Event;

// Turns window events into Input state. Pointer positions given to Input are reference-canvas
// units (1080 x 1920, origin top left, y down) of the letterboxed game area, never window pixels:
// Input::ScreenSize() is set to the reference size, and a press on a bar lands on the nearest
// canvas edge. Mouse and the first touch finger drive the one pointer (touch coordinates are
// fractions of the window). Also: quit requests, F11 toggles fullscreen, resizes re-fit the canvas.
class SdlPlatform {
 public:
  explicit SdlPlatform(SdlRenderer& renderer);
  ~SdlPlatform();
  SdlPlatform(const SdlPlatform&) = delete;
  SdlPlatform& operator=(const SdlPlatform&) = delete;

  // Pumps events at the start of the Input phase; install before anything that reads Input there.
  void Install(Engine& engine);
  void Uninstall();
  void PumpEvents();
  void Handle(const SDL_Event& e);

  bool QuitRequested() const { return quit_; }
  void ClearQuit() { quit_ = false; }

 private:
  Vec2 ToCanvas(Vec2 windowPoint) const;
  SdlRenderer& renderer_;
  Engine* engine_ = nullptr;
  int hook_ = 0;
  bool quit_ = false;
  bool mouseDown_ = false;
  bool touchActive_ = false;
  int64_t finger_ = 0;
};
