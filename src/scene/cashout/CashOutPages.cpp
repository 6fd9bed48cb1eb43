#include "scene/cashout/CashOutPages.h"

#include <functional>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/ui/Navigation.h"
#include "scene/GameSceneParts.h"
#include "scene/UiKit.h"
#include "scene/art/GameArt.h"
#include "scene/cashout/BindPopup.h"
#include "scene/cashout/CrazyCashPopup.h"
#include "scene/cashout/WithdrawPopup.h"

namespace {
// Round buttons in the HUD's top-left column, below settings, phone prize and shop (slots 3 and 4).
constexpr float ROUND_SIZE = 116, ROUND_STEP = 134, ROUND_FIRST_Y = -250, ROUND_X = 100;

Button* RoundButton(SceneObject* hud, const std::string& name, int slot, const Sprite& icon, Vec2 iconSize,
                    std::function<void()> action) {
  const GameArt& art = GameArt::Get();
  ui::ButtonLook look;
  look.punch = true;
  Button* b = ui::MakeButton(hud, name, ui::TOP_LEFT, {ROUND_X, ROUND_FIRST_Y - ROUND_STEP * float(slot)},
                             {ROUND_SIZE, ROUND_SIZE}, art.circle, "", std::move(action), look);
  b->GetComponent<Image>()->color = Color::RGB8(40, 30, 92, 235);
  ui::MakePicture(&b->Object(), "Icon", ui::CENTRE, {0, 0}, iconSize, icon);
  return b;
}

void HudButtons(GameSceneParts& parts) {
  const GameArt& art = *parts.art;
  Button* withdraw = RoundButton(parts.hud, "WithdrawButton", 3, art.paypalNote, {92, 56}, [] {
    if (Navigation::Instance) Navigation::Instance->OpenWithDraw();
  });
  Button* crazy = RoundButton(parts.hud, "CrazyCashButton", 4, art.cashNote, {92, 56}, [] {
    if (Navigation::Instance) Navigation::Instance->OpenCrazy();
  });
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
