#include "game/rewards/ContinuePopup.h"

#include <cmath>
#include <string>

#include "engine/core/Time.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Text.h"
#include "game/core/GameHandler.h"

void ContinuePopup::Update() {
  GameHandler* gh = GameHandler::Instance;
  // Once the player has continued, the popup shrinks away: its last ticks must not reset the game.
  if (gh && !gh->isGameOver) return;
  if (Time::time() < nextUpdate) return;
  --countDown;
  if (Text* t = countDownTxt.Get()) {
    t->text = std::to_string(countDown);
    Tweens::KillTweensOf(t->transform());
    t->transform().localScale = {1, 1, 1};
    Tweens::PunchScale(t->transform(), {PUNCH, PUNCH, PUNCH}, PUNCH_SECONDS, 10, 1);
  }
  nextUpdate = std::floor(Time::time()) + 1;
  if (countDown == 0 && gh) gh->ResetStages();
}
