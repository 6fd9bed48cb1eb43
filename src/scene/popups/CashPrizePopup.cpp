/*
 * Fills the shared prize popup with the cash note and passes its answer on to Navigation, doing
 * nothing while no Navigation exists.
 */
#include "scene/popups/PopupBuilders.h"

#include "engine/core/SceneObject.h"
#include "game/ui/Navigation.h"
#include "scene/kit/GameSceneParts.h"
#include "scene/art/GameArt.h"
#include "scene/popups/PrizePopup.h"

SceneObject* BuildCashPrizePopup(GameSceneParts& parts) {
  SceneObject* root = BuildPrizePopup(parts, "CashPrizePopup", "Cash prize", parts.art->cashNote, [](bool no) {
    if (Navigation::Instance) Navigation::Instance->CloseCashPrizePopup(no);
  });
  return root;
}
