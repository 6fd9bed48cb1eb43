/*
 * Counts start-up reports and opens the game once enough have come in and the checks pass. Each
 * LoadGame call is one report; the fourth tests the error flag and the SDK, then either swaps this
 * screen for the game root or shows the retry button. Update only animates the spinner and the
 * bar, while Loaded opens the game without any check.
 */
#include "game/startup/LoadinScreen.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/localisation/Translations.h"
#include "game/rewards/Vantor.h"

void LoadinScreen::Awake() {
  instance = this;
  if (slider) {
    // The panel is the bar's grandparent.
    SceneObject* bar = slider->Object().Parent();
    if (SceneObject* panel = bar ? bar->Parent() : nullptr) panel->SetActive(true);
    slider->SetMaxValue(float(STEPS_NEEDED));
  }
}

void LoadinScreen::Start() { SetStatus(CONNECTING); }

void LoadinScreen::OnDestroy() {
  // A newer screen may already have taken the pointer, so only its present holder clears it.
  if (instance == this) instance = nullptr;
}

void LoadinScreen::Update() {
  const float dt = Time::unscaledDeltaTime();
  if (spinner) spinner->transform.Rotate(-SPIN_DEGREES_PER_SECOND * dt);
  if (slider && slider->value() < float(steps)) {
    // Eases towards the count; the count itself, not this picture of it, decides when the game opens.
    float step = std::max(dt / FILL_SECONDS, (float(steps) - slider->value()) * dt * 8.f);
    // With dt 0.02 and a gap of 1, the step is max(0.08, 0.16) = 0.16; at a gap of 0.25 it is
    // max(0.08, 0.04) = 0.08, so the bar arrives instead of creeping. The min stops it at the
    // count.
    slider->SetValue(std::min(float(steps), slider->value() + step));
  }
}

void LoadinScreen::SetStatus(const char* english) {
  if (loadingTxt) loadingTxt->text = Translations::InForce(english);
}

void LoadinScreen::LoadGame() {
  Log::Info("Loading");
  SetStatus(CONNECTING);
  steps = std::min(steps + 1, STEPS_NEEDED);
  if (steps < STEPS_NEEDED) return;
  if (!error && Vantor::Instance && Vantor::Instance->isInitialized) {
    if (slider) slider->SetValue(float(STEPS_NEEDED));
    if (game) game->SetActive(true);
    Object().SetActive(false);
    return;
  }
  SetStatus(CHECK_CONNECTION);
  if (button) button->SetActive(true);
}

// The count stays at 4 after a failure, so this call goes straight to the checks again, and a
// second failure brings the button back.
void LoadinScreen::RetryLoading() {
  if (button) button->SetActive(false);
  LoadGame();
}

void LoadinScreen::Loaded() {
  if (game) game->SetActive(true);
  Object().SetActive(false);
}
