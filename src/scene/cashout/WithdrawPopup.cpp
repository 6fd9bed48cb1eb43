#include "scene/popups/PopupBuilders.h"

#include <array>
#include <string>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiClip.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/cashout/Bind.h"
#include "game/cashout/WithdrawalPage_2.h"
#include "game/core/Duration.h"
#include "game/core/GameHandler.h"
#include "game/core/PrefKeys.h"
#include "game/localisation/Translations.h"
#include "game/ui/Navigation.h"
#include "scene/kit/GameSceneParts.h"
#include "scene/kit/UiKit.h"
#include "scene/art/GameArt.h"
#include "scene/cashout/CashOutKit.h"
#include "scene/popups/PopupFrame.h"

namespace {
constexpr Vec2 PANEL{1000, 1720};
constexpr float PAGE_TOP = 330, PAGE_HEIGHT = 1350, PAGE_WIDTH = 940;
constexpr float BALANCE_ROW = 120;
constexpr int CARDS = 5;

struct CardPlan {
  int highest;
  const char* rewardAmount;  // what the binding form shows after the currency sign
};
// The PayPal balance earns about 50 a prize: the first card opens within a few levels.
constexpr std::array<CardPlan, CARDS> PAYPAL_CARDS{{{100, "100"}, {300, "300"}, {600, "600"}, {1000, "1000"},
                                                   {1500, "1500"}}};
// Cash comes in thousands a prize; a thousand coins pay one unit of money.
constexpr std::array<CardPlan, CARDS> CASH_CARDS{{{5000, "5"}, {15000, "15"}, {30000, "30"}, {60000, "60"},
                                                 {100000, "100"}}};

// Shown only while a countdown runs (entries 2 and 4); the rest name the other stages.
const std::vector<std::string> STATUS_LINES = {"Reach the amount to unlock this card",
                                               "Bind your PayPal account to cash out",
                                               "Your order is under review",
                                               "Your order is being prepared",
                                               "Your payment is on its way"};

Text* Label(SceneObject* parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size, const std::string& text,
            float fontSize, TextAlignment align, Color color = ui::TEXT) {
  Text* t = ui::AddText(*ui::Node(parent, name, anchor, pos, size), text, fontSize, align, color);
  return t;
}

// One card's frame: the card and its line, bar and button in the top 400, the stage column below.
WithdrawCard BuildCard(SceneObject* list, int index, const CardPlan& plan, bool cash, const GameArt& art,
                       Translations* tr) {
  SceneObject* frame = list->CreateChild("Card" + std::to_string(index));
  RectTransform* frt = RectTransform::Of(*frame);
  frt->anchorMin = frt->anchorMax = {0, 1};
  frt->pivot = {0.5f, 1};
  frt->sizeDelta = {PAGE_WIDTH, WithdrawalPage_2::COLLAPSED};
  frame->AddComponent<UiClip>();  // a collapsed card hides its stage column
  SceneObject* face = ui::Stretch(frame, "Face");
  RectTransform::Of(*face)->sizeDelta = {-20, -20};  // a gap between cards
  ui::AddImage(*face, art.panel, cashout::CARD, true, true);

  WithdrawCard c;
  c.highest = plan.highest;
  c.rewardAmount = plan.rewardAmount;
  SceneObject* pic = ui::Node(frame, "CardImage", ui::TOP_LEFT, {170, -140}, {250, 180});
  Image* img = ui::AddImage(*pic, cash ? art.cashNote : art.paypalNote, Color::White(), false, true);
  img->preserveAspect = true;
  pic->AddComponent<Button>()->targetGraphic = img;
  c.cardImg = img;
  const std::string amount = cash ? std::to_string(plan.highest) : "$" + std::to_string(plan.highest);
  c.required = Label(frame, "Amount", ui::TOP_LEFT, {170, -290}, {250, 80}, amount, 60, TextAlignment::MiddleCenter,
                     ui::GOLD);
  cashout::ShrinkToFit(*c.required, 30);  // a large currency's amount has many digits
  if (!cash && tr) tr->cashRewardAmounts.push_back(c.required);  // the sign and the sum follow the language
  c.current = Label(frame, "Current", ui::TOP_RIGHT, {-190, -70}, {300, 70}, "Locked", 44, TextAlignment::MiddleRight);
  // What an eligible card says: a locked one hides the line, a bound one writes its own.
  c.remaining = Label(frame, "Remaining", ui::TOP_LEFT, {625, -165}, {560, 120}, STATUS_LINES[1], 36,
                      TextAlignment::MiddleLeft, ui::TEXT_DIM);
  c.remaining->wrap = true;
  c.remaining->bestFit = true;
  c.remaining->minSize = 24;
  c.remaining->maxSize = 36;
  c.slider = cashout::MakeBar(frame, "Progress", ui::TOP_LEFT, {625, -255}, {560, 30}, art, ui::GREEN);
  c.cashOutBtn = ui::MakeButton(frame, "CashOutButton", ui::TOP_RIGHT, {-150, -335}, {250, 96}, art.buttonGreen,
                                "Cash out", [] {
                                  if (Navigation::Instance) Navigation::Instance->OpenBind();
                                });
  c.cashOutBtn->interactable = false;

  // Below the fold: the stage bar and the column whose rows light up stage by stage.
  c.vSlider = cashout::MakeBar(frame, "Stages", ui::TOP_LEFT, {70, -580}, {26, 300}, art, ui::GOLD,
                               Slider::Direction::TopToBottom);
  c.vSlider->SetMaxValue(100);
  c.vertical = Label(frame, "Stage", ui::TOP_LEFT, {480, -440}, {760, 56}, "Order status", 40,
                     TextAlignment::MiddleLeft, ui::TEXT_DIM);
  // Children 0..2, bottom to top: the payment wait, the approval, the review wait.
  const char* rows[] = {"Payment sent", "Order approved", "Under review"};
  const float ys[] = {-285, -195, -105};
  for (int r = 0; r < 3; ++r) {
    Text* row = Label(&c.vertical->Object(), "Row" + std::to_string(r), ui::TOP_LEFT, {230, ys[r]}, {460, 60}, rows[r],
                      40, TextAlignment::MiddleLeft);
    row->SetEnabled(false);
    if (r == 1) continue;
    Text* clock = Label(&row->Object(), "Countdown", ui::RIGHT, {150, 0}, {260, 60},
                        Duration::Format(Duration::FULL), 40, TextAlignment::MiddleRight, ui::GOLD);
    clock->SetEnabled(false);
  }
  return c;
}

WithdrawalPage_2* BuildPage(SceneObject* panel, const std::string& name, const PrefKey<int>& balance,
                            const std::array<CardPlan, CARDS>& plan, const GameArt& art, Translations* tr) {
  const bool cash = &balance == &PrefKeys::Cash;
  SceneObject* page = ui::Node(panel, name, ui::TOP, {0, -PAGE_TOP - PAGE_HEIGHT / 2}, {PAGE_WIDTH, PAGE_HEIGHT});
  auto* wp = page->AddComponent<WithdrawalPage_2>();
  wp->prefName = balance.Literal();
  wp->hStatuses = STATUS_LINES;

  SceneObject* row = ui::Node(page, "Balance", ui::TOP, {0, -BALANCE_ROW / 2}, {PAGE_WIDTH, BALANCE_ROW});
  ui::AddImage(*row, art.panel, cashout::CARD_DARK, true);
  ui::MakePicture(row, "Icon", ui::LEFT, {80, 0}, {90, 90}, cash ? art.coin : art.paypalIcon);
  Label(row, "Caption", ui::LEFT, {330, 0}, {300, 80}, "Balance", 44, TextAlignment::MiddleLeft, ui::TEXT_DIM);
  wp->currentAmountTxt = Label(row, "Amount", ui::RIGHT, {-230, 0}, {400, 90}, "0", 64, TextAlignment::MiddleRight,
                               ui::GOLD);
  cashout::ShrinkToFit(*wp->currentAmountTxt, 32);

  const float viewHeight = PAGE_HEIGHT - BALANCE_ROW - 20;
  SceneObject* view = ui::Node(page, "Viewport", ui::TOP, {0, -BALANCE_ROW - 20 - viewHeight / 2},
                               {PAGE_WIDTH, viewHeight});
  ui::AddImage(*view, art.whitePixel, Color{1, 1, 1, 0}, false, true);  // catches drags between cards
  view->AddComponent<UiClip>();
  auto* scroll = view->AddComponent<ScrollRect>();
  scroll->keyStep = 350;  // a keyboard scrolls a collapsed card's height
  SceneObject* list = ui::Node(view, "List", ui::TOP, {0, 0}, {PAGE_WIDTH, WithdrawalPage_2::LIST_HEIGHT});
  RectTransform* lrt = RectTransform::Of(*list);
  lrt->pivot = {0.5f, 1};
  scroll->content = lrt;
  auto* group = list->AddComponent<VerticalLayoutGroup>();
  group->controlChildWidth = false;
  group->childAlignment = TextAlignment::UpperCenter;
  wp->vGroup = group;

  for (int i = 0; i < CARDS; ++i) wp->withdrawCards.push_back(BuildCard(list, i, plan[size_t(i)], cash, art, tr));
  return wp;  // the account form, built next, wires itself in
}

// A tab over the pages: lit while its page shows.
Button* Tab(SceneObject* panel, const std::string& name, float x, const std::string& label, const GameArt& art) {
  ui::ButtonLook look;
  look.caption.style.size = 48;
  return ui::MakeButton(panel, name, ui::TOP, {x, -250}, {440, 110}, art.buttonGrey, label, {}, look);
}
}  // namespace

SceneObject* BuildWithdrawPopup(GameSceneParts& parts) {
  const GameArt& art = *parts.art;
  PopupFrame frame = BuildPopupFrame(parts.hud, "WithdrawPopup", art, {0, 0}, PANEL, "Withdraw", [] {
    if (Navigation::Instance) Navigation::Instance->HideWithDraw();
  });
  cashout::PlainBackdrop(frame);
  cashout::FitTitle(frame, PANEL.x);
  Translations* tr = nullptr;
  if (SceneObject* systems = parts.scene ? parts.scene->Find("Systems") : nullptr)
    tr = systems->GetComponent<Translations>();
  WithdrawalPage_2* paypal = BuildPage(frame.panel, "PayPalPage", PrefKeys::PayPalScore, PAYPAL_CARDS, art, tr);
  WithdrawalPage_2* cash = BuildPage(frame.panel, "CashPage", PrefKeys::Cash, CASH_CARDS, art, tr);
  cash->Object().SetActive(false);

  Button* ppTab = Tab(frame.panel, "PayPalTab", -230, "PayPal", art);
  Button* cashTab = Tab(frame.panel, "CashTab", 230, "Cash", art);
  Image* ppFace = ppTab->GetComponent<Image>();
  Image* cashFace = cashTab->GetComponent<Image>();
  ppFace->sprite = art.buttonBlue;
  const Sprite lit = art.buttonBlue, unlit = art.buttonGrey;
  Ref<SceneObject> ppPage(&paypal->Object()), cashPage(&cash->Object());
  Ref<Image> ppImg(ppFace), cashImg(cashFace);
  auto show = [=](bool showCash) {
    if (ppPage) ppPage->SetActive(!showCash);
    if (cashPage) cashPage->SetActive(showCash);
    if (ppImg) ppImg->sprite = showCash ? unlit : lit;
    if (cashImg) cashImg->sprite = showCash ? lit : unlit;
  };
  ppTab->onClick.AddPersistentListener([show] { show(false); });
  cashTab->onClick.AddPersistentListener([show] { show(true); });

  parts.handler->withdrawalPage_s = {paypal, cash};
  frame.root->SetActive(false);
  return frame.root;
}
