/*
 * Turns key presses into calls on the live GameHandler, and does nothing while there is none or
 * while both TESTING and keysActive are off.
 */
#include "game/core/DebugGame.h"

#include "engine/core/Input.h"
#include "game/core/GameHandler.h"

void DebugGame::Update() {
  GameHandler* gh = GameHandler::Instance;
  if (!gh || !(TESTING || keysActive)) return;
  auto pressed = [this](KeyCode k) { return KeepPressed ? Input::GetKey(k) : Input::GetKeyDown(k); };
  if (pressed(KeyCode::Z)) gh->EarnPayPalCurrency(paypalAmount, false, nullptr);
  if (pressed(KeyCode::X)) gh->EarnCashCurrency(cashAmount, false, nullptr);
  if (pressed(KeyCode::C)) gh->GiveFragments(puzzleAmount);
  if (pressed(KeyCode::V)) gh->FakeAd();
}
