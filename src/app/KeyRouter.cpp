/*
 * Splits key events between window actions and Input.
 */
#include "app/KeyRouter.h"

#include "engine/core/Input.h"

void KeyRouter::KeyDown(KeyCode key, bool repeat) {
  if (key == KeyCode::None) return;
  if (key == KeyCode::Escape) {
    if (actions_.quit) actions_.quit();
  } else if (key == KeyCode::F11) {
    if (!repeat && actions_.toggleFullscreen) actions_.toggleFullscreen();
  } else {
    Input::FeedKeyDown(key);
  }
}

void KeyRouter::KeyUp(KeyCode key) {
  // Filters the same keys that KeyDown holds back, so Input gets no release without a press.
  if (key != KeyCode::None && !IsWindowKey(key)) Input::FeedKeyUp(key);
}
