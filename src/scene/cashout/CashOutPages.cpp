#include "scene/cashout/CashOutPages.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "game/ui/Navigation.h"
#include "scene/GameSceneParts.h"
#include "scene/UiKit.h"
#include "scene/art/GameArt.h"
#include "scene/cashout/BindPopup.h"
#include "scene/cashout/CrazyCashPopup.h"
#include "scene/cashout/WithdrawPopup.h"

namespace {
// Under the PayPal balance, left of the level line, clear of the target and its knives.
void HudButtons(GameSceneParts& parts) {
  const GameArt& art = *parts.art;
  ui::ButtonLook look;
  look.caption.style.size = 34;
  look.caption.lift = 0.04f;
  look.punch = true;
  Button* withdraw = ui::MakeButton(parts.hud, "WithdrawButton", ui::TOP_LEFT, {130, -235}, {220, 96}, art.buttonGreen,
                                    "Withdraw", [] {
                                      if (Navigation::Instance) Navigation::Instance->OpenWithDraw();
                                    },
                                    look);
  Button* crazy = ui::MakeButton(parts.hud, "CrazyCashButton", ui::TOP_LEFT, {130, -345}, {220, 96}, art.buttonOrange,
                                 "Crazy Cash", [] {
                                   if (Navigation::Instance) Navigation::Instance->OpenCrazy();
                                 },
                                 look);
  // Below every popup and effect already on the HUD: a popup covers these buttons.
  if (SceneObject* effects = parts.hud->Find("Effects")) {
    int at = effects->SiblingIndex();
    crazy->Object().SetSiblingIndex(at);
    withdraw->Object().SetSiblingIndex(at);
  }
}
}  // namespace

void BuildCashOutPages(GameSceneParts& parts) {
  HudButtons(parts);
  BindForm form = BuildBindPopup(parts);
  BuildWithdrawPopup(parts, form);
  // The form opens over the withdrawal page.
  if (SceneObject* bindRoot = parts.hud->Find("BindPopup")) bindRoot->SetAsLastSibling();
  BuildCrazyCashPopup(parts);
}
