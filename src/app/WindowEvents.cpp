/*
 * Drains SDL's event queue once per frame and hands the events on: quitting to the callback,
 * resizes to the renderer, keys to the key router, text and pointer positions to Input. Install
 * hooks Pump into the engine's input phase, and the destructor takes the hook out again.
 */
#include "app/WindowEvents.h"

#include <SDL.h>

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/render/sdl/SdlRenderer.h"

// keys_ copies quit_, not the moved-from parameter, which works because quit_ is declared before
// keys_.
WindowEvents::WindowEvents(SdlRenderer& renderer, std::function<void()> quit)
    : renderer_(renderer), quit_(std::move(quit)), keys_({quit_, [this] { renderer_.ToggleFullscreen(); }}) {}

WindowEvents::~WindowEvents() {
  // The engine may already be gone, so the pointer is compared with the current one before it is
  // used.
  if (engine_ && Engine::Current() == engine_) engine_->RemoveHook(hook_);
}

void WindowEvents::Install(Engine& engine) {
  engine_ = &engine;
  hook_ = engine.AddHook(Engine::Phase::Input, [this](float) { Pump(); });
}

void WindowEvents::Pump() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        quit_();
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) renderer_.OnResize();
        break;
      case SDL_KEYDOWN:
        keys_.KeyDown(KeyFromName(SDL_GetKeyName(e.key.keysym.sym)), e.key.repeat != 0);
        break;
      case SDL_KEYUP:
        keys_.KeyUp(KeyFromName(SDL_GetKeyName(e.key.keysym.sym)));
        break;
      case SDL_TEXTINPUT:
        Input::FeedText(e.text.text);
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT)
          Input::FeedPointerDown(renderer_.WindowToCanvas({float(e.button.x), float(e.button.y)}));
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT)
          Input::FeedPointerUp(renderer_.WindowToCanvas({float(e.button.x), float(e.button.y)}));
        break;
      case SDL_MOUSEMOTION:
        Input::FeedPointerMove(renderer_.WindowToCanvas({float(e.motion.x), float(e.motion.y)}));
        break;
      default:
        break;
    }
  }
}
