#include "scene/popups/PopupBuilders.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/cashout/CrazCashPage.h"
#include "game/core/Duration.h"
#include "game/ui/Navigation.h"
#include "scene/kit/GameSceneParts.h"
#include "scene/kit/UiKit.h"
#include "scene/art/GameArt.h"
#include "scene/cashout/CashOutKit.h"
#include "scene/popups/PopupFrame.h"

namespace {
constexpr Vec2 PANEL{920, 1180};
}

SceneObject* BuildCrazyCashPopup(GameSceneParts& parts) {
  const GameArt& art = *parts.art;
  PopupFrame frame = BuildPopupFrame(parts.hud, "CrazyCashPopup", art, {0, 20}, PANEL, "Crazy Cash", [] {
    if (Navigation::Instance) Navigation::Instance->HideCrazy();
  });
  cashout::PlainBackdrop(frame);
  cashout::FitTitle(frame, PANEL.x);
  SceneObject* panel = frame.panel;
  auto* page = frame.root->AddComponent<CrazCashPage>();
  page->canvas = frame.root;

  ui::MakePicture(panel, "Note", ui::TOP, {0, -340}, {420, 230}, art.paypalNote);
  Text* pitch = ui::AddText(*ui::Node(panel, "Pitch", ui::TOP, {0, -520}, {PANEL.x - 120, 110}),
                            CrazCashPage::PITCH, 48, TextAlignment::MiddleCenter, cashout::INK);
  pitch->wrap = true;
  pitch->bestFit = true;
  pitch->minSize = 26;
  pitch->maxSize = 48;
  page->pitchTxt = pitch;
  page->cardTxt = ui::AddText(*ui::Node(panel, "Progress", ui::TOP, {0, -630}, {PANEL.x - 120, 70}), "0/1500", 52,
                              TextAlignment::MiddleCenter, cashout::INK);
  cashout::ShrinkToFit(*page->cardTxt, 28);  // a large currency's balance has many digits
  page->cardSlider = cashout::MakeBar(panel, "Bar", ui::TOP, {0, -700}, {PANEL.x - 180, 40}, art, ui::GREEN);
  page->cardSlider->SetMaxValue(float(CrazCashPage::GOAL));
  SceneObject* clock = ui::Node(panel, "TimeLeft", ui::TOP, {0, -800}, {PANEL.x - 160, 90});
  ui::AddImage(*clock, art.panel, cashout::CARD, true);
  page->timeLeftTxt = ui::AddText(*clock, "Time Left: " + Duration::Format(Duration::FULL), 48,
                                  TextAlignment::MiddleCenter, ui::GOLD);
  cashout::ShrinkToFit(*page->timeLeftTxt, 28);
  ui::MakeButton(panel, "WithdrawButton", ui::BOTTOM, {0, 150}, {520, 140}, art.buttonGreen, "Withdraw", [] {
    if (!Navigation::Instance) return;
    Navigation::Instance->HideCrazy();
    Navigation::Instance->OpenWithDraw();
  });
  // Shown until its first run decides: on the first launch of a day it stays, otherwise it hides.
  return frame.root;
}
