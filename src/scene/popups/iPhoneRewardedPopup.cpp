/*
 * Lays out a reward notice and returns its root, already hidden, to the caller. The frame is made
 * first, then the picture, the amount and the button are hung on its root, and the finishing
 * passes run last. Nothing is worked out here: the amount is fixed text, and the button only asks
 * Navigation to close the popup.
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

SceneObject* BuildiPhoneRewardedPopup(GameSceneParts& parts) {
  const GameArt& art = *parts.art;
  PopupFrame frame = BuildPopupFrame(parts.hud, "iPhoneRewardedPopup", art, {0, 40}, {860, 860}, "Phone prize");
  SceneObject* root = frame.root;
  // Phone and fragment are children of the glow, so their offsets count from its centre.
  SceneObject* glow = ui::Node(root, "Prize", ui::CENTRE, {0, 170}, {360, 300});
  ui::AddImage(*glow, art.circle, Color::RGB8(160, 120, 255, 80));
  ui::MakePicture(glow, "Phone", ui::CENTRE, {-50, 0}, {150, 250}, PopupArt::Get().phone, popup::INK);
  ui::MakePicture(glow, "Fragment", ui::CENTRE, {90, -50}, {130, 130}, art.phoneFragment);
  ui::MakeLabel(root, "Amount", ui::CENTRE, {0, -50}, {760, 110}, "+10 fragments", ui::TextStyle{80, popup::AMOUNT}, true);
  const ui::ButtonLook look = PopupButtonLook(64, true);
  Button* collect = ui::MakeButton(root, "CollectButton", ui::CENTRE, {0, -230}, {560, 150}, art.buttonGreen,
                                   "Collect", [] {
                                     if (Navigation::Instance) Navigation::Instance->CloseiPhoneRewardedPopup();
                                   }, look);
  GuardAgainstDoublePress(&collect->Object());
  // Runs after the button is made, so everything under the root is in place.
  FitTexts(root);
  root->SetActive(false);
  return root;
}
