#include "scene/popups/ContinuePopup.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "game/core/GameHandler.h"
#include "game/ui/Navigation.h"
#include "scene/GameSceneParts.h"
#include "scene/UiKit.h"
#include "scene/art/GameArt.h"
#include "scene/popups/PopupFrame.h"

void BuildContinuePopup(GameSceneParts& parts) {
  const GameArt& art = *parts.art;
  PopupFrame frame = BuildPopupFrame(parts.hud, "ContinuePopup", art, {0, 40}, {860, 760}, "Keep going?");
  SceneObject* panel = frame.panel;
  ui::MakePicture(panel, "Heart", ui::CENTRE, {-50, 70}, {110, 110}, art.heart);
  SceneObject* hint = ui::Node(panel, "Hint", ui::CENTRE, {120, 70}, {200, 100});
  ui::AddText(*hint, "x1", 72, TextAlignment::MiddleLeft, Color::RGB8(230, 70, 100));
  ui::MakeButton(panel, "ContinueButton", ui::BOTTOM, {0, 250}, {560, 150}, art.buttonGreen, "Continue", [] {
    if (GameHandler::Instance) GameHandler::Instance->Continue();
  });
  ui::MakeButton(panel, "RestartButton", ui::BOTTOM, {0, 90}, {400, 110}, art.buttonGrey, "Restart", [] {
    if (GameHandler::Instance) GameHandler::Instance->ResetStages();
  });
  frame.root->SetActive(false);
  if (parts.navigation) parts.navigation->continuePopup = frame.root;
}
