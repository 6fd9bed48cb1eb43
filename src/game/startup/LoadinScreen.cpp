#include "game/startup/LoadinScreen.h"

#include "engine/core/Log.h"

void LoadinScreen::Awake() { instance = this; }

void LoadinScreen::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void LoadinScreen::LoadGame() {
  Log::Info("Loading");
  if (steps < STEPS_NEEDED) ++steps;
  if (steps < STEPS_NEEDED) return;
  if (!error) Loaded();
}

void LoadinScreen::Loaded() {
  if (game) game->SetActive(true);
  Object().SetActive(false);
}
