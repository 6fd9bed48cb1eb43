#include "scene/cashout/CashOutPages.h"

#include "engine/core/SceneObject.h"
#include "scene/kit/GameSceneParts.h"
#include "scene/cashout/BindPopup.h"
#include "scene/cashout/CrazyCashPopup.h"
#include "scene/cashout/WithdrawPopup.h"

void BuildCashOutPages(GameSceneParts& parts) {
  BindForm form = BuildBindPopup(parts);
  BuildWithdrawPopup(parts, form);
  // The form opens over the withdrawal page.
  if (SceneObject* bindRoot = parts.hud->Find("BindPopup")) bindRoot->SetAsLastSibling();
  BuildCrazyCashPopup(parts);
}
