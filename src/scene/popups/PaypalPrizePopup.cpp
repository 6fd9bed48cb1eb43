/*
 * Fills the shared prize frame with the note picture and passes each answer, taken or refused, to
 * Navigation if it exists by then.
 */
#include "scene/popups/PopupBuilders.h"

#include "engine/core/SceneObject.h"
#include "game/ui/Navigation.h"
#include "scene/kit/GameSceneParts.h"
#include "scene/art/GameArt.h"
#include "scene/popups/PrizePopup.h"

SceneObject* BuildPaypalPrizePopup(GameSceneParts& parts) {
  SceneObject* root = BuildPrizePopup(parts, "PaypalPrizePopup", "PayPal prize", parts.art->paypalNote, [](bool no) {
    if (Navigation::Instance) Navigation::Instance->ClosePaypalPopup(no);
  });
  return root;
}
