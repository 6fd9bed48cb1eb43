#pragma once
#include <cstdint>

#include "engine/render/Window.h"

class SdlRenderer;
union SDL_Event;

// The SDL window of an SdlRenderer and its event pump. Pointer positions given to Input are
// reference-canvas units of the letterboxed game area, never window pixels: a press on a bar lands
// on the nearest canvas edge. The mouse and the first touch finger drive the one pointer (SDL's
// emulations between the two are off, so a tap is one press). Keys map through SdlKeyMap. Focus,
// minimising and the app's background events tell whether the game is in front.
class SdlWindow : public Window {
 public:
  explicit SdlWindow(SdlRenderer& renderer);  // the renderer outlives the window
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  Vec2 Size() const override;
  Vec2 ToCanvas(Vec2 windowPoint) const override;
  void ToggleFullscreen() override;
  bool IsFullscreen() const override;
  void PumpEvents() override;
  TextEntry::Platform TextInput() override;

  void Handle(const SDL_Event& e);  // one event, as the pump would

 private:
  void Finger(const SDL_Event& e);
  void UpdateFront();
  SdlRenderer& renderer_;
  bool mouseDown_ = false;
  bool touchActive_ = false;
  int64_t finger_ = 0;
  bool focusLost_ = false, minimised_ = false, background_ = false;
};
