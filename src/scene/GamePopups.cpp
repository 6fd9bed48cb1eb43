/*
 * Builds two screens as trees of interface objects: the hidden popup that asks whether to keep
 * going, and a loading panel. The popup hangs under the HUD and is handed to Navigation, while its
 * two buttons go straight to the GameHandler. The loading panel stands on a canvas of its own,
 * outside the game's objects.
 */
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiCanvas.h"
#include "game/core/GameHandler.h"
#include "game/ui/Navigation.h"
#include "scene/GameSceneParts.h"
#include "scene/UiKit.h"
#include "scene/art/GameArt.h"

// Dereferences parts.art and builds under parts.hud, so it has to run after the HUD builder has
// set that pointer.
void BuildContinuePopup(GameSceneParts& parts) {
  const GameArt& art = *parts.art;
  SceneObject* popup = ui::Stretch(parts.hud, "ContinuePopup");
  // The dim backdrop takes every press, so no knife is thrown through the popup.
  ui::AddImage(*popup, art.whitePixel, Color::RGB8(10, 6, 30, 170), false, true);
  SceneObject* panel = ui::Node(popup, "Panel", {0.5f, 0.5f}, {0, 40}, {860, 760});
  ui::AddImage(*panel, art.panel, Color::White(), true, true);
  SceneObject* title = ui::Node(panel, "Title", {0.5f, 1}, {0, -120}, {760, 110});
  ui::AddText(*title, "Keep going?", 84, TextAlignment::MiddleCenter, Color::RGB8(60, 40, 120));
  SceneObject* heart = ui::Node(panel, "Heart", {0.5f, 0.5f}, {-50, 70}, {110, 110});
  ui::AddImage(*heart, art.heart)->preserveAspect = true;
  SceneObject* hint = ui::Node(panel, "Hint", {0.5f, 0.5f}, {120, 70}, {200, 100});
  ui::AddText(*hint, "x1", 72, TextAlignment::MiddleLeft, Color::RGB8(230, 70, 100));
  // Both buttons look the handler up at the moment of the press and capture nothing, so a press
  // while no handler exists does nothing.
  ui::MakeButton(panel, "ContinueButton", {0.5f, 0}, {0, 250}, {560, 150}, art.buttonGreen, "Continue", [] {
    if (GameHandler::Instance) GameHandler::Instance->Continue();
  });
  ui::MakeButton(panel, "RestartButton", {0.5f, 0}, {0, 90}, {400, 110}, art.buttonGrey, "Restart", [] {
    if (GameHandler::Instance) GameHandler::Instance->ResetStages();
  });
  popup->SetActive(false);
  if (parts.navigation) parts.navigation->continuePopup = popup;
}

// Returns the new root and leaves parts.loading as it was; storing the result is up to the caller.
SceneObject* BuildLoadingPanel(Scene& scene, GameSceneParts& parts) {
  const GameArt& art = *parts.art;
  SceneObject* loading = scene.CreateObject("Loading");
  // 10 against the HUD canvas's 1 puts this panel in front of the HUD.
  loading->AddComponent<UiCanvas>()->sortOrder = 10;
  RectTransform::Of(*loading);
  SceneObject* bg = ui::Stretch(loading, "Backdrop");
  ui::AddImage(*bg, art.background, Color::White(), false, true);
  SceneObject* logoTarget = ui::Node(loading, "Target", {0.5f, 0.5f}, {0, 260}, {420, 420});
  ui::AddImage(*logoTarget, art.wood.whole)->preserveAspect = true;
  SceneObject* title = ui::Node(loading, "Title", {0.5f, 0.5f}, {0, -60}, {900, 140});
  ui::AddText(*title, "PELMORA", 120, TextAlignment::MiddleCenter, ui::GOLD);
  SceneObject* status = ui::Node(loading, "Status", {0.5f, 0.5f}, {0, -200}, {900, 80});
  ui::AddText(*status, "Connecting", 52, TextAlignment::MiddleCenter, ui::TEXT_DIM);
  return loading;
}
