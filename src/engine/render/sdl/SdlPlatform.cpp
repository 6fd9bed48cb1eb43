/*
 * Pumps SDL's event queue once per Input phase and feeds pointer, key and text events into Input,
 * with positions converted to canvas units by the renderer. Mouse and touch share one pointer:
 * mouseDown_ and touchActive_ are never both true, so whichever pressed first owns it until its
 * release.
 */
#include "engine/render/sdl/SdlPlatform.h"

#include <SDL.h>

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/render/Renderer.h"
#include "engine/render/sdl/SdlKeyMap.h"
#include "engine/render/sdl/SdlRenderer.h"

SdlPlatform::SdlPlatform(SdlRenderer& renderer) : renderer_(renderer) {
  // Game and UI code see the reference canvas only, whatever the window size.
  Input::SetScreenSize({REFERENCE_WIDTH, REFERENCE_HEIGHT});
}

SdlPlatform::~SdlPlatform() { Uninstall(); }

void SdlPlatform::Install(Engine& engine) {
  // Installing again first removes the old hook, which would otherwise pump events a second time.
  Uninstall();
  engine_ = &engine;
  hook_ = engine.AddHook(Engine::Phase::Input, [this](float) { PumpEvents(); });
}

void SdlPlatform::Uninstall() {
  // A hook of 0 means none. The engine is called here, also from the destructor, so it must still
  // exist unless Uninstall ran earlier.
  if (engine_ && hook_) engine_->RemoveHook(hook_);
  engine_ = nullptr;
  hook_ = 0;
}

Vec2 SdlPlatform::ToCanvas(Vec2 p) const { return renderer_.WindowToCanvas(p); }

void SdlPlatform::PumpEvents() {
  Input::SetScreenSize({REFERENCE_WIDTH, REFERENCE_HEIGHT});
  SDL_Event e;
  while (SDL_PollEvent(&e)) Handle(e);
}

void SdlPlatform::Handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      quit_ = true;
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED)
        renderer_.OnResize();
      else if (e.window.event == SDL_WINDOWEVENT_CLOSE)
        quit_ = true;
      break;
    case SDL_MOUSEBUTTONDOWN:
      // SDL can report touches as mouse events under this id too; the finger cases below handle
      // those.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || touchActive_) break;
      mouseDown_ = true;
      Input::FeedPointerDown(ToCanvas({float(e.button.x), float(e.button.y)}));
      break;
    case SDL_MOUSEBUTTONUP:
      // Only a press that was passed on gets a release, so Input does not see an unmatched one.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
      mouseDown_ = false;
      Input::FeedPointerUp(ToCanvas({float(e.button.x), float(e.button.y)}));
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID || touchActive_) break;
      Input::FeedPointerMove(ToCanvas({float(e.motion.x), float(e.motion.y)}));
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      Vec2 ws = renderer_.WindowSize();
      // A touch at fraction 0.5 of a window 540 wide becomes window x 270 before the conversion.
      Vec2 p = ToCanvas({e.tfinger.x * ws.x, e.tfinger.y * ws.y});  // touch comes as window fractions
      // Further fingers are ignored until the one remembered in finger_ lifts.
      if (e.type == SDL_FINGERDOWN && !touchActive_ && !mouseDown_) {
        touchActive_ = true;
        finger_ = e.tfinger.fingerId;
        Input::FeedPointerDown(p);
      } else if (touchActive_ && e.tfinger.fingerId == finger_) {
        if (e.type == SDL_FINGERUP) {
          touchActive_ = false;
          Input::FeedPointerUp(p);
        } else if (e.type == SDL_FINGERMOTION) {
          Input::FeedPointerMove(p);
        }
      }
      break;
    }
    case SDL_KEYDOWN: {
      // Key repeats are skipped, or holding F11 would flip the mode back and forth. The key still
      // goes on to Input.
      if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat) renderer_.ToggleFullscreen();
      KeyCode k = SdlKeyMap::FromSdl(e.key.keysym.sym);
      if (k != KeyCode::None) Input::FeedKeyDown(k);
      break;
    }
    case SDL_KEYUP: {
      KeyCode k = SdlKeyMap::FromSdl(e.key.keysym.sym);
      if (k != KeyCode::None) Input::FeedKeyUp(k);
      break;
    }
    case SDL_TEXTINPUT:
      Input::FeedText(e.text.text);
      break;
    default:
      break;
  }
}
