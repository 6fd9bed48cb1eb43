#include "game/cashout/Bind.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Utf8.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/cashout/FloatText.h"
#include "game/core/GameHandler.h"
#include "game/core/PrefKeys.h"
#include "game/localisation/Translations.h"
#include "game/ui/Navigation.h"

namespace {
constexpr const char* CURRENT_ACCOUNT = "Current Paypal Account";
constexpr size_t SHOWN_FROM = 6;  // a stored account shorter than this is not one

// The Cash entry is kept as an integer; the form reads it as a float.
float CashFloat() { return Prefs::GetFloat(PrefKeys::Cash.Name(), float(PrefKeys::Cash.Default())); }
// A whole number as stored is written exactly (a float is exact only up to 2^24); a float entry to the cent.
std::string CashText() {
  const std::string key = PrefKeys::Cash.Name();
  const int whole = Prefs::GetInt(key, 0);
  if (whole == Prefs::GetInt(key, 1)) return std::to_string(whole);  // both defaults ignored: a stored integer
  return FloatText::Cents(CashFloat());
}
// A long address keeps its start and its end on the form's one line.
std::string Shortened(const std::string& account) {
  constexpr size_t KEPT = 16;  // characters at each end
  const size_t chars = utf8::CountChars(account);
  if (chars <= 2 * KEPT + 1) return account;
  size_t head = 0, tail = 0;
  for (size_t n = 0; n < KEPT; ++n) head += utf8::CharLength(account, head);
  tail = head;
  for (size_t n = KEPT; n < chars - KEPT; ++n) tail += utf8::CharLength(account, tail);
  return account.substr(0, head) + "…" + account.substr(tail);
}
}  // namespace

void Bind::OnEnable() {
  const std::string account = PrefKeys::Account.Get();
  if (utf8::CountChars(account) >= SHOWN_FROM) {
    if (inputField1) inputField1->SetText("");
    if (inputField2) inputField2->SetText("");
    if (txt) txt->text = Translations::InForce(CURRENT_ACCOUNT);
    if (txt2) txt2->text = "(" + Shortened(account) + ")";
  }
  if (cardTxt) cardTxt->text = CashText() + "/" + std::to_string(CASH_GOAL);
  if (cardSlider) {
    cardSlider->SetMaxValue(float(CASH_GOAL));
    cardSlider->SetValue(CashFloat());
  }
}

bool Bind::BindAccount() {
  if (!inputField1 || !inputField2) return false;
  const std::string& entry = inputField1->text();
  if (utf8::CountChars(entry) < size_t(MIN_LENGTH) || inputField2->text() != entry) return false;
  PrefKeys::Account.Set(entry);
  if (PrefKeys::Binded.Get() != 1) PrefKeys::Binded.Set(1);
  if (Navigation::Instance) Navigation::Instance->OpenWithDraw();
  if (GameHandler::Instance) GameHandler::Instance->FakeAd();
  if (canvasBind) canvasBind->SetActive(false);
  return true;
}
