/*
 * Drains SDL's event queue and turns each event into calls on Input, on the renderer or on the
 * Deliver methods. Window size, canvas mapping and fullscreen switching are left to the renderer,
 * so pointer positions pass through ToCanvas before Input gets them. Mouse and touch share one
 * pointer: mouseDown_ and touchActive_ are never both true, because each kind of press is refused
 * while the other is held. Three separate flags decide whether the game is in front.
 */
#include "engine/platform/sdl/SdlWindow.h"

#include <SDL.h>

#include "engine/core/Input.h"
#include "engine/render/Renderer.h"
#include "engine/platform/sdl/SdlKeyMap.h"
#include "engine/platform/sdl/SdlRenderer.h"
#include "engine/platform/sdl/SdlTextEntry.h"

SdlWindow::SdlWindow(SdlRenderer& renderer) : renderer_(renderer) {
  // Game and UI code see the reference canvas only, whatever the window size.
  Input::SetScreenSize({REFERENCE_WIDTH, REFERENCE_HEIGHT});
}

Vec2 SdlWindow::Size() const { return renderer_.WindowSize(); }
Vec2 SdlWindow::ToCanvas(Vec2 p) const { return renderer_.WindowToCanvas(p); }
void SdlWindow::ToggleFullscreen() { renderer_.ToggleFullscreen(); }

bool SdlWindow::IsFullscreen() const {
  // The desktop fullscreen value includes the plain fullscreen bit, so a non-zero test accepts
  // either mode.
  return renderer_.window() && (SDL_GetWindowFlags(renderer_.window()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

TextEntry::Platform SdlWindow::TextInput() { return SdlTextEntry::Make(); }

void SdlWindow::PumpEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) Handle(e);
}

// Each cause clears only its own flag: a window that lost focus and was minimised is still not in
// front after a restore, until focus returns too.
void SdlWindow::UpdateFront() { SetInFront(!focusLost_ && !minimised_ && !background_); }

void SdlWindow::Handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      DeliverQuit();
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
          renderer_.OnResize();
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          focusLost_ = true;
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          focusLost_ = false;
          break;
        case SDL_WINDOWEVENT_MINIMIZED:
          minimised_ = true;
          break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
          minimised_ = false;
          break;
        default:
          break;
      }
      UpdateFront();
      break;
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND:
      background_ = true;
      UpdateFront();
      break;
    case SDL_APP_WILLENTERFOREGROUND:
    case SDL_APP_DIDENTERFOREGROUND:
      background_ = false;
      UpdateFront();
      break;
    case SDL_MOUSEBUTTONDOWN:
      // A press refused here leaves mouseDown_ false, so its release is dropped as well and Input
      // gets no unmatched up.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || touchActive_) break;
      mouseDown_ = true;
      Input::FeedPointerDown(ToCanvas({float(e.button.x), float(e.button.y)}));
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
      mouseDown_ = false;
      Input::FeedPointerUp(ToCanvas({float(e.button.x), float(e.button.y)}));
      break;
    case SDL_MOUSEMOTION:
      // No button is needed, so hovering moves the pointer too.
      if (e.motion.which == SDL_TOUCH_MOUSEID || touchActive_) break;
      Input::FeedPointerMove(ToCanvas({float(e.motion.x), float(e.motion.y)}));
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      Finger(e);
      break;
    case SDL_KEYDOWN:
      DeliverKeyDown(SdlKeyMap::FromSdl(e.key.keysym.sym), e.key.repeat != 0);
      break;
    case SDL_KEYUP:
      DeliverKeyUp(SdlKeyMap::FromSdl(e.key.keysym.sym));
      break;
    case SDL_TEXTINPUT:
      Input::FeedText(e.text.text);
      break;
    default:
      break;
  }
}

// Only the first finger down drives the pointer, until it lifts; other fingers are ignored.
void SdlWindow::Finger(const SDL_Event& e) {
  Vec2 ws = Size();
  // In an 800 by 600 window, a touch at (0.5, 0.25) becomes window point (400, 150) before the
  // canvas mapping.
  Vec2 p = ToCanvas({e.tfinger.x * ws.x, e.tfinger.y * ws.y});  // touch comes as window fractions
  if (e.type == SDL_FINGERDOWN) {
    // A refused finger is not recorded, so its later moves and lift match nothing below.
    if (touchActive_ || mouseDown_) return;
    touchActive_ = true;
    finger_ = e.tfinger.fingerId;
    Input::FeedPointerDown(p);
  } else if (touchActive_ && e.tfinger.fingerId == finger_) {
    if (e.type == SDL_FINGERUP) {
      // A finger still resting on the screen does not take over; the next press needs a new finger
      // down.
      touchActive_ = false;
      Input::FeedPointerUp(p);
    } else {
      Input::FeedPointerMove(p);
    }
  }
}
