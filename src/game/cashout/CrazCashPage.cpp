#include "game/cashout/CrazCashPage.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/core/Duration.h"
#include "game/core/GameHandler.h"
#include "game/core/PrefKeys.h"
#include "game/localisation/Translations.h"

void CrazCashPage::ResetTime() {
  const int today = Time::Now().day;
  const int stored = PrefKeys::DAY.Get();
  const std::string days = std::to_string(today) + "=" + std::to_string(stored);
  Log::Info("<color=white>Day: " + days + "</color>");
  if (today == stored) {
    Log::Info("<color=red>Day: " + days + "</color>");
    if (canvas) canvas->SetActive(false);
    return;
  }
  PrefKeys::DAY.Set(today);
  PrefKeys::CashOutTime.Set(Duration::Format(Duration::FULL));
  Log::Info("<color=white>" + std::to_string(today) + " " + std::to_string(today) + "</color>");
  if (canvas) canvas->SetActive(true);
}

void CrazCashPage::OnEnable() {
  ShowPitch();  // the goal's line has nothing to animate: right from the page's first frame
  Invoke(&CrazCashPage::SetValues, VALUES_DELAY);
}

namespace {
// An amount in the player's currency, as the HUD beside the page shows it.
std::string Shown(int amount) {
  GameHandler* gh = GameHandler::Instance;
  return gh ? gh->PayPalDisplay(amount) : std::to_string(Translations::Display(amount));  // whole, in 64 bits
}
}  // namespace

void CrazCashPage::ShowPitch() {
  if (!pitchTxt) return;
  std::string pitch = Translations::InForce(PITCH);
  if (size_t at = pitch.find(std::to_string(GOAL)); at != std::string::npos)
    pitch.replace(at, std::to_string(GOAL).size(), Shown(GOAL));
  pitchTxt->text = pitch;
}

void CrazCashPage::SetValues() {
  const int balance = PrefKeys::PayPalScore.Get();
  if (cardTxt) cardTxt->text = Shown(balance) + "/" + Shown(GOAL);
  ShowPitch();  // the language may have changed since the page opened
  if (!cardSlider) return;
  cardSlider->SetMaxValue(float(GOAL));
  cardSlider->SetValue(0);
  Tweens::SliderValue(*cardSlider, float(balance), FILL_DURATION);
}

void CrazCashPage::Update() {
  if (Time::time() < float(nextUpdate)) return;
  nextUpdate = int(Time::time()) + 1;
  const int64_t left = Duration::ReadStored(PrefKeys::CashOutTime.Get(), PrefKeys::CashOutTime.Name()) - 1;
  const std::string text = Duration::Format(left);
  PrefKeys::CashOutTime.Set(text);
  if (timeLeftTxt) timeLeftTxt->text = Translations::InForce("Time Left:") + " " + text;
}
