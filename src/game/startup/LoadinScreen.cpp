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
  waited_ += dt;
  if (offlineButton) {
    const bool offer = !offline_ && waited_ >= OFFLINE_AFTER_SECONDS && OfflinePossible();
    if (offlineButton->activeSelf() != offer) offlineButton->SetActive(offer);
  }
  if (spinner) spinner->transform.Rotate(-SPIN_DEGREES_PER_SECOND * dt);
  if (slider && slider->value() < float(steps)) {
    // Eases towards the count; the count itself, not this picture of it, decides when the game opens.
    float step = std::max(dt / FILL_SECONDS, (float(steps) - slider->value()) * dt * 8.f);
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
  // Offline, the game waits for its sheets only: the country lookup and the switch may be out of reach too.
  if (steps < STEPS_NEEDED && !(offline_ && AllSheetsIn())) return;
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

std::shared_ptr<LoadinScreen::Sheet> LoadinScreen::ExpectSheet(std::string copy) {
  auto sheet = std::make_shared<Sheet>();
  sheet->copy = std::move(copy);
  sheets_.push_back(sheet);
  return sheet;
}

bool LoadinScreen::AllSheetsIn() const {
  return std::all_of(sheets_.begin(), sheets_.end(), [](const auto& s) { return s->in; });
}

bool LoadinScreen::OfflinePossible() const {
  return !AllSheetsIn() &&
         std::all_of(sheets_.begin(), sheets_.end(), [](const auto& s) { return s->in || !s->copy.empty(); });
}

void LoadinScreen::PlayOffline() {
  if (offline_ || !OfflinePossible()) return;
  Log::Info("LoadinScreen: playing offline with the sheets kept on this device");
  offline_ = true;
  error = false;  // the copies stand in for the failed downloads
  if (offlineButton) offlineButton->SetActive(false);
  if (button) button->SetActive(false);
  for (auto& s : sheets_)
    if (!s->in) s->offline = true;  // each loader reads its copy in its next frame and reports it
}
