/*
 * Builds a hidden popup that offers a reward for rating: a row of stars, the amount and two
 * controls. Rate passes the store address to Navigation and Later asks it to close the popup; both
 * do nothing while Navigation has no instance. The frame gets no close callback, so it has no
 * corner control.
 */
#include "scene/popups/PopupBuilders.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameHandler.h"
#include "game/localisation/Translations.h"
#include "game/ui/Navigation.h"
#include "scene/kit/GameSceneParts.h"
#include "scene/kit/UiKit.h"
#include "scene/art/GameArt.h"
#include "scene/popups/PopupArt.h"
#include "scene/popups/PopupFrame.h"
#include "scene/popups/PrizePopup.h"

namespace {
// The game's page in the phone's store.
constexpr const char* STORE_PAGE = "market://details?id=org.pelmora.game";
}

SceneObject* BuildRatePopup(GameSceneParts& parts) {
  const GameArt& art = *parts.art;
  PopupFrame frame = BuildPopupFrame(parts.hud, "RatePopup", art, {0, 40}, {860, 920}, "Enjoying the game?");
  SceneObject* root = frame.root;
  SceneObject* stars = ui::Node(root, "Stars", ui::CENTRE, {0, 190}, {700, 140});
  // Offsets run from -260 to 260 in steps of 130, leaving 10 between stars 120 wide; the second
  // and fourth sit 10 higher.
  for (int i = 0; i < 5; ++i)
    ui::MakePicture(stars, "Star" + std::to_string(i), ui::CENTRE, {float(i - 2) * 130, i % 2 ? 10.f : 0.f},
                    {120, 120}, PopupArt::Get().star);
  ui::MakeLabel(root, "Ask", ui::CENTRE, {0, 50}, {760, 70}, "Rate us and get", ui::TextStyle{50, popup::INK_DIM});
  // Registered with Translations below only if Systems is already in the scene; otherwise the text
  // keeps its dollar sign.
  Text* amount = ui::MakeLabel(root, "Amount", ui::CENTRE, {0, -40}, {600, 110}, "$" + std::to_string(GameHandler::RATING_PRIZE), ui::TextStyle{96, popup::AMOUNT});
  // Shown in the player's currency after a language switch.
  if (SceneObject* systems = parts.scene->Find("Systems"))
    if (auto* tr = systems->GetComponent<Translations>()) tr->cashRewardAmounts.push_back(amount);
  const ui::ButtonLook look = PopupButtonLook(64, true);
  Button* rate = ui::MakeButton(root, "RateButton", ui::CENTRE, {0, -200}, {560, 150}, art.buttonGreen, "Rate", [] {
    if (Navigation::Instance) Navigation::Instance->OpenUrl(STORE_PAGE);
  }, look);
  GuardAgainstDoublePress(&rate->Object());
  // The popup table finds this control by name, for the bot and for Back, so a rename must be made
  // there too.
  MakeDecline(root, "LaterButton", -330, [] {
    if (Navigation::Instance) Navigation::Instance->CloseRatePopup();
  }, "Later");
  FitTexts(root);
  root->SetActive(false);
  return root;
}
