#include "scene/popups/PopupBuilders.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/cashout/Bind.h"
#include "game/cashout/WithdrawalPage_2.h"
#include "game/core/GameHandler.h"
#include "game/ui/Navigation.h"
#include "scene/kit/GameSceneParts.h"
#include "scene/kit/UiKit.h"
#include "scene/kit/UiKitControls.h"
#include "scene/art/GameArt.h"
#include "scene/cashout/CashOutKit.h"
#include "scene/popups/PopupFrame.h"

namespace {
constexpr Vec2 PANEL{960, 1360};
constexpr Color FIELD = Color::RGB8(235, 230, 250);

Text* Line(SceneObject* panel, const std::string& name, float y, float height, const std::string& text, float size,
           Color color) {
  Text* t = ui::AddText(*ui::Node(panel, name, ui::TOP, {0, y}, {PANEL.x - 120, height}), text, size,
                        TextAlignment::MiddleCenter, color);
  t->bestFit = true;  // a long account or a long translation shrinks instead of running out
  t->minSize = 24;
  t->maxSize = size;
  return t;
}

InputField* Field(SceneObject* panel, const std::string& name, float y, const std::string& placeholder,
                  const GameArt& art) {
  ui::FieldLook look;
  look.well = art.panel;
  look.inset = 40;
  look.text = ui::TextStyle{44, cashout::INK, TextAlignment::MiddleLeft, "sans"};
  look.placeholder = ui::TextStyle{44, Color::RGB8(140, 128, 180), TextAlignment::MiddleLeft, "sans"};
  InputField* f = ui::MakeInputField(panel, name, ui::TOP, {0, y}, {PANEL.x - 140, 120}, look, placeholder,
                                     Bind::MAX_LENGTH);
  if (auto* well = f->GetComponent<Image>()) well->color = FIELD;
  return f;
}
}  // namespace

SceneObject* BuildBindPopup(GameSceneParts& parts) {
  const GameArt& art = *parts.art;
  PopupFrame frame = BuildPopupFrame(parts.hud, "BindPopup", art, {0, 0}, PANEL, "Bind PayPal", [] {
    if (Navigation::Instance) Navigation::Instance->HideBind();
  });
  cashout::PlainBackdrop(frame);
  cashout::FitTitle(frame, PANEL.x);
  SceneObject* panel = frame.panel;
  auto* bind = frame.root->AddComponent<Bind>();
  bind->canvasBind = frame.root;
  bind->txt = Line(panel, "Heading", -230, 70, "Link your PayPal account", 48, cashout::INK);
  bind->txt2 = Line(panel, "Account", -300, 60, "(not linked yet)", 40, Color::RGB8(110, 96, 160));

  SceneObject* amountRow = ui::Node(panel, "CashOut", ui::TOP, {0, -400}, {PANEL.x - 120, 100});
  ui::AddImage(*amountRow, art.panel, cashout::CARD, true);
  cashout::ShrinkToFit(*ui::AddText(*ui::Node(amountRow, "Caption", ui::LEFT, {220, 0}, {360, 80}), "Cash out", 44,
                                    TextAlignment::MiddleLeft, ui::TEXT_DIM),
                       28);
  Text* amount = ui::AddText(*ui::Node(amountRow, "Amount", ui::RIGHT, {-220, 0}, {360, 90}), "$0", 60,
                            TextAlignment::MiddleRight, ui::GOLD);
  cashout::ShrinkToFit(*amount, 30);

  bind->inputField1 = Field(panel, "Account1", -540, "PayPal account", art);
  bind->inputField2 = Field(panel, "Account2", -690, "Repeat the account", art);
  // The account as typed and as stored stays out of every dump of the scene.
  for (InputField* f : {bind->inputField1.Get(), bind->inputField2.Get()}) f->textComponent->personal = true;
  bind->txt2->personal = true;

  Line(panel, "CashCaption", -810, 60, "Cash", 40, cashout::INK);
  bind->cardTxt = Line(panel, "CashProgress", -870, 60, "0/1500", 44, cashout::INK);
  bind->cardSlider = cashout::MakeBar(panel, "CashBar", ui::TOP, {0, -935}, {PANEL.x - 200, 34}, art, ui::GOLD);
  bind->cardSlider->SetMaxValue(float(Bind::CASH_GOAL));

  Button* confirm = ui::MakeButton(panel, "ConfirmButton", ui::BOTTOM, {0, 150}, {520, 140}, art.buttonGreen, "Confirm",
                                {});
  // The withdrawal pages built before it start their cash-outs on this form.
  for (const Ref<WithdrawalPage_2>& page : parts.handler->withdrawalPage_s) {
    if (!page) continue;
    page->bind = bind;
    page->bindBtn = confirm;
    page->bindTxt = amount;  // the card's amount, written when a cash-out starts
    page->CheckSetUp();      // a fault of this builder shows at start, not at the first payout
  }
  frame.root->SetActive(false);
  return frame.root;
}
