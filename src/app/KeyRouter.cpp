#include "app/KeyRouter.h"

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "game/sdk/VideoStandIn.h"
#include "scene/popups/PopupTable.h"

void KeyRouter::KeyDown(KeyCode key, bool repeat) {
  if (key == KeyCode::None) return;
  if (key == KeyCode::Escape) {
    // Held down, the auto-repeat must not close one popup after another and then quit.
    if (repeat) return;
    // A video takes Back while it plays, as the plugin's own does: nothing under it closes, nothing quits.
    if (VideoStandIn::Instance && VideoStandIn::Instance->IsPlaying()) return;
    if (Engine* engine = Engine::Current(); engine && CloseTopPopup(engine->scene())) return;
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
