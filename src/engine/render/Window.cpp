/*
 * Hooks a window's event pump into the engine's Input phase and routes what the pump delivers to
 * the listener, or to Input for keys without a handler.
 */
#include "engine/render/Window.h"

#include "engine/core/Engine.h"
#include "engine/core/Input.h"

Window::~Window() { Uninstall(); }

void Window::Install(Engine& engine) {
  Uninstall();
  engine_ = &engine;
  hook_ = engine.AddHook(Engine::Phase::Input, [this](float) { PumpEvents(); });
}

void Window::Uninstall() {
  // engine_ is only compared until it proves to be the current engine, so a stale pointer is never
  // followed.
  if (engine_ && hook_ && Engine::Current() == engine_) engine_->RemoveHook(hook_);
  engine_ = nullptr;
  hook_ = 0;
}

void Window::DeliverKeyDown(KeyCode key, bool repeat) {
  if (key == KeyCode::None) return;
  if (listener_.keyDown) listener_.keyDown(key, repeat);
  else if (!repeat) Input::FeedKeyDown(key);
}

void Window::DeliverKeyUp(KeyCode key) {
  if (key == KeyCode::None) return;
  if (listener_.keyUp) listener_.keyUp(key);
  else Input::FeedKeyUp(key);
}

void Window::DeliverQuit() {
  if (listener_.quit) listener_.quit();
}

void Window::SetInFront(bool inFront) {
  if (inFront == inFront_) return;
  inFront_ = inFront;
  if (listener_.inFront) listener_.inFront(inFront);
}
