/*
 * Polls four tester keys each frame and hands each press to GameHandler, using the amounts set on
 * the component.
 */
#include "game/core/DebugGame.h"

#include "engine/core/ComponentCast.h"
#include "engine/core/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "game/core/GameHandler.h"

namespace {
// The letters typed into a focused text field are the player's text, not tester keys.
bool TextFieldHasFocus() {
  // Without an event system no field counts as focused, so the keys stay usable.
  EventSystem* es = EventSystem::Current();
  auto* field = es ? ComponentCast<InputField>(es->Selected()) : nullptr;
  return field && field->isFocused();
}
}  // namespace

void DebugGame::Update() {
  GameHandler* gh = GameHandler::Instance;
  if (!gh || !(TESTING || keysActive) || TextFieldHasFocus()) return;
  // With KeepPressed a held key acts again every frame; otherwise it acts once per press.
  auto pressed = [this](KeyCode k) { return KeepPressed ? Input::GetKey(k) : Input::GetKeyDown(k); };
  if (pressed(KeyCode::Z)) gh->EarnPayPalCurrency(paypalAmount, false, nullptr);
  if (pressed(KeyCode::X)) gh->EarnCashCurrency(cashAmount, false, nullptr);
  if (pressed(KeyCode::C)) gh->GiveFragments(puzzleAmount);
  if (pressed(KeyCode::V)) gh->FakeAd();
}
