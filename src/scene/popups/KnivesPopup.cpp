/*
 * Builds the popup that offers extra chances for a video, and makes the HUD's chances open it. The
 * video button and the decline both end in Navigation::CloseChancesPopup, with false and true in
 * turn. The HUD has to be built before this runs, or its "Chances" object isn't found and that way
 * in is left out.
 */
#include "scene/popups/PopupBuilders.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/ui/Navigation.h"
#include "scene/kit/GameSceneParts.h"
#include "scene/kit/UiKit.h"
#include "scene/art/GameArt.h"
#include "scene/popups/PopupArt.h"
#include "scene/popups/PopupFrame.h"
#include "scene/popups/PrizePopup.h"

SceneObject* BuildKnivesPopup(GameSceneParts& parts) {
  const GameArt& art = *parts.art;
  PopupFrame frame = BuildPopupFrame(parts.hud, "KnivesPopup", art, {0, 40}, {860, 940}, "Extra knives");
  SceneObject* root = frame.root;
  SceneObject* fan = ui::Node(root, "Knives", ui::CENTRE, {0, 160}, {380, 250});
  ui::AddImage(*fan, art.circle, Color::RGB8(230, 70, 100, 60));
  for (int i = 0; i < 3; ++i) {
    Image* k = ui::MakePicture(fan, "Knife" + std::to_string(i), ui::CENTRE, {float(i - 1) * 90, 0}, {60, 220},
                               art.knives[0]);
    // The three knives get 18, 0 and -18 at offsets -90, 0 and 90, so the outer two mirror each
    // other around the upright one.
    k->Object().transform.localRotation = float(1 - i) * 18;
  }
  ui::MakeLabel(root, "Amount", ui::CENTRE, {0, -50}, {700, 110}, "+3 chances", ui::TextStyle{80, popup::AMOUNT}, true);
  const ui::ButtonLook look = PopupButtonLook(0, true);
  // The label is empty, so MakeButton adds no caption; the icon and text are placed by hand below,
  // 8 above the centre.
  Button* video = ui::MakeButton(root, "VideoButton", ui::CENTRE, {0, -210}, {580, 160}, art.buttonOrange, "", [] {
    if (Navigation::Instance) Navigation::Instance->CloseChancesPopup(false);
  }, look);
  ui::MakePicture(&video->Object(), "Play", ui::LEFT, {80, 8}, {76, 76}, PopupArt::Get().play);
  ui::MakeLabel(&video->Object(), "Label", ui::CENTRE, {40, 8}, {400, 120}, "Watch video", ui::TextStyle{56, ui::TEXT},
                true);
  GuardAgainstDoublePress(&video->Object());
  MakeDecline(root, "NoThanks", -355, [] {
    if (Navigation::Instance) Navigation::Instance->CloseChancesPopup(true);
  });
  FitTexts(root);
  root->SetActive(false);

  // The chances on the HUD open it.
  if (SceneObject* chances = parts.hud->Find("Chances")) {
    // A transparent image that takes presses, giving the button an area to hit without changing
    // how the HUD looks.
    ui::AddImage(*chances, art.whitePixel, Color{1, 1, 1, 0}, false, true);
    auto* b = chances->AddComponent<Button>();
    b->onClick.AddPersistentListener([] {
      if (Navigation::Instance) Navigation::Instance->OpenChancesPopup();
    });
  }
  return root;
}
