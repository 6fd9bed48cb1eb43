/*
 * Builds the popup that offers another try: a countdown, the chances left, a note about the video,
 * and the Continue and Restart buttons. Both buttons go through GameHandler::Instance when pressed
 * and do nothing if there is none. The objects are made first, then the texts are fitted, the
 * slots filled and the root hidden, so the popup starts closed. It needs parts.art and parts.hud
 * set beforehand.
 */
#include "scene/popups/PopupBuilders.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameHandler.h"
#include "game/rewards/ContinuePopup.h"
#include "game/ui/Navigation.h"
#include "scene/kit/GameSceneParts.h"
#include "scene/kit/UiKit.h"
#include "scene/art/GameArt.h"
#include "scene/popups/PopupArt.h"
#include "scene/popups/PopupFrame.h"
#include "scene/popups/PrizePopup.h"

SceneObject* BuildContinuePopup(GameSceneParts& parts) {
  const GameArt& art = *parts.art;
  PopupFrame frame = BuildPopupFrame(parts.hud, "ContinuePopup", art, {0, 40}, {860, 900}, "Keep going?");
  SceneObject* root = frame.root;
  // 1: the seconds left, in a ring.
  SceneObject* clock = ui::Node(root, "Countdown", ui::CENTRE, {0, 190}, {190, 190});
  ui::AddImage(*clock, PopupArt::Get().ring, popup::AMOUNT);
  Text* seconds = ui::AddText(*ui::Node(clock, "Seconds", ui::CENTRE, {0, 0}, {170, 150}), "10", 100,
                              TextAlignment::MiddleCenter, popup::AMOUNT);
  auto* countdown = root->AddComponent<ContinuePopup>();
  // The component gets the text by pointer; the "10" is only what it shows at the start.
  countdown->countDownTxt = seconds;
  // 2: the chances' heart.
  ui::MakePicture(root, "Heart", ui::CENTRE, {-70, 10}, {110, 110}, art.heart);
  // 3: shown when no chance is left: continuing then takes a video.
  SceneObject* out = ui::Node(root, "NoChancesHolder", ui::CENTRE, {0, -80}, {700, 70});
  SceneObject* note = ui::Node(out, "NoChances", ui::CENTRE, {0, 0}, {700, 70});
  ui::MakePicture(note, "Play", ui::LEFT, {40, 0}, {56, 56}, PopupArt::Get().play, popup::AMOUNT);
  // Moved 30 right so its box starts at -280, just clear of the icon, which ends at -282.
  ui::MakeLabel(note, "Label", ui::CENTRE, {30, 0}, {620, 70}, "No chances left: watch a video",
                ui::TextStyle{40, popup::AMOUNT});
  // 4: continue.
  const ui::ButtonLook look = PopupButtonLook(64, true);
  Button* cont = ui::MakeButton(root, "ContinueButton", ui::CENTRE, {0, -200}, {560, 150}, art.buttonGreen,
                                "Continue", [] {
                                  if (GameHandler::Instance) GameHandler::Instance->Continue();
                                }, look);
  GuardAgainstDoublePress(&cont->Object());
  // 5: the chances left.
  SceneObject* chances = ui::Node(root, "Chances", ui::CENTRE, {90, 10}, {200, 110});
  SceneObject* left = ui::Node(chances, "Value", ui::CENTRE, {0, 0}, {200, 110});
  // Left-aligned to stay beside the heart whatever the number's width.
  ui::AddText(*left, "x3", 80, TextAlignment::MiddleLeft, Color::RGB8(230, 70, 100));
  // 6: back to level 1 at once.
  ui::ButtonLook quiet;
  quiet.caption.style.color = popup::INK_DIM;
  // A set size, in place of the 42 that a height of 100 would give.
  quiet.caption.style.size = 46;
  Button* restart = ui::MakeButton(root, "RestartButton", ui::CENTRE, {0, -340}, {420, 100}, art.whitePixel, "Restart",
                                   [] {
                                     if (GameHandler::Instance) GameHandler::Instance->ResetStages();
                                   }, quiet);
  // The face is fully transparent, so only the caption shows, while the image still takes presses
  // over the whole 420 by 100.
  restart->GetComponent<Image>()->color = Color{1, 1, 1, 0};
  GuardAgainstDoublePress(&restart->Object());
  FitTexts(root);
  // The slots get the inner objects, not the holders around them.
  ExpectInSlot(root, PopupSlots::VIDEO, note);
  ExpectInSlot(root, PopupSlots::AMOUNT, left);
  root->SetActive(false);
  return root;
}
