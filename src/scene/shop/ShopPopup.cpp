/*
 * Builds the knife shop as a hidden popup and wires its widgets to the Shop component on the
 * popup's root. BuildShop makes the frame and the Shop first, hands over the knife pictures and
 * the cell template, then adds the chosen knife, the pager, the two buttons and the notice,
 * storing in the Shop the widgets it works with. No knife cell is made here: the Shop receives the
 * template and the parent of the empty pages. Presses and settled pages come back through
 * callbacks that test their Ref to the Shop first.
 */
#include "scene/popups/PopupBuilders.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollSnap.h"
#include "engine/ui/ScrollSnapKeys.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiClip.h"
#include "game/core/GameHandler.h"
#include "game/ui/Navigation.h"
#include "game/ui/NoDoubleClick.h"
#include "game/ui/Shop.h"
#include "scene/kit/GameSceneParts.h"
#include "scene/kit/UiKit.h"
#include "scene/kit/UiKitControls.h"
#include "scene/art/GameArt.h"
#include "scene/popups/PopupFrame.h"

namespace {
constexpr Vec2 PANEL_SIZE{980, 1540};
constexpr float CELL = 190, CELL_GAP = 20;
// The height holds four rows: 4 * 190 + 3 * 20 = 820, plus 10 to spare. Four columns take the same
// 820 out of the 880 width.
constexpr Vec2 PAGER_SIZE{880, 4 * CELL + 3 * CELL_GAP + 10};
// Positions are centres, so half a height comes off each time: the pager spans -400 to -1230
// around -815, the dots land at -1270 and the buttons at -1400. A larger CELL pushes all of them
// down, so check them against the panel's height of 1540.
constexpr float PAGER_Y = -400 - PAGER_SIZE.y / 2;  // from the panel's top
constexpr float DOTS_Y = PAGER_Y - PAGER_SIZE.y / 2 - 40;
constexpr float BUY_Y = DOTS_Y - 130;
constexpr Vec2 BUY_SIZE{420, 170};
constexpr float NOTICE_FROM_BOTTOM = 40;
constexpr Color NOTICE_INK = Color::RGB8(190, 40, 60);
// Knives stand on the diagonal of their cell, tip to the upper right: longer than upright.
constexpr Vec2 CELL_KNIFE{44, 176};
// Turned by 45 degrees, the 44 by 176 picture spans (44 + 176) * 0.707, about 156 each way, which
// stays inside the 190 cell.
constexpr float CELL_KNIFE_TURN = -45;
constexpr Color CELL_FACE = Color::RGB8(104, 84, 200);
constexpr Color WELL = Color::RGB8(40, 30, 92, 235);
constexpr Color DOT_OFF = Color::RGB8(150, 140, 200, 150);

Prefab KnifeButtonTemplate(const GameArt& art) {
  const Sprite face = art.panel;
  // The sprite is captured by value because the Prefab is kept after this function has returned.
  return Prefab{"KnifeButton", [face](SceneObject& o) {
                  ui::Place(o, ui::TOP_LEFT, {0, 0}, {CELL, CELL});
                  Image* img = ui::AddImage(o, face, CELL_FACE, true, true);
                  img->borderScale = 0.6f;
                  auto* b = o.AddComponent<Button>();
                  b->targetGraphic = img;
                  b->interactable = false;  // locked until the shop finds its key
                  b->disabledColor = Color::RGB8(120, 112, 150);  // a locked card sits darker
                  // Both pictures share one place and turn, and start with an empty sprite.
                  for (const char* name : {"Knife", "Locked"}) {
                    SceneObject* pic = ui::Node(&o, name, ui::CENTRE, {0, 0}, CELL_KNIFE);
                    ui::AddImage(*pic, Sprite{})->preserveAspect = true;
                    pic->transform.localRotation = CELL_KNIFE_TURN;
                  }
                }};
}

// One line of a buy button; some languages say it longer, so it shrinks to fit rather than wrap.
Text* BuyLine(Button& b, const std::string& name, Vec2 anchor, float y, const std::string& text, float size) {
  SceneObject* line = ui::Node(&b.Object(), name, anchor, {0, y}, {BUY_SIZE.x - 50, 60});
  Text* t = ui::AddText(*line, text, size);
  t->wrap = false;
  t->bestFit = true;
  t->minSize = 28;
  // The wanted size is the upper limit: a short text keeps it, a long one shrinks to 28 at the
  // least.
  t->maxSize = size;
  return t;
}

Text* PriceLine(Button& b, const Sprite& coin) {
  // Inside the 300 wide row the coin covers 8 to 72 and the figure 80 to 270, so a wider coin
  // would run into the digits.
  SceneObject* row = ui::Node(&b.Object(), "Price", ui::BOTTOM, {0, 60}, {300, 70});
  ui::MakePicture(row, "Coin", ui::LEFT, {40, 0}, {64, 64}, coin);
  SceneObject* value = ui::Node(row, "Value", ui::LEFT, {175, 0}, {190, 70});
  // The figure is only a starting text; BuildShop stores the returned Text as the Shop's priceTxt.
  return ui::AddText(*value, "1000", 58, TextAlignment::MiddleLeft);
}

void BuildPager(SceneObject* panel, const GameArt& art, Shop& shop) {
  Image* well = ui::MakePanel(panel, "Pages", ui::TOP, {0, PAGER_Y}, PAGER_SIZE, art.panel);
  well->color = Color{1, 1, 1, 0};  // only there to take the swipes
  SceneObject& view = well->Object();
  view.AddComponent<UiClip>();
  auto* snap = view.AddComponent<ScrollSnap>();
  snap->pressedColor = Color::White();
  SceneObject* content = view.CreateChild("Content");
  snap->content = RectTransform::Of(*content);
  shop.gridParent = content;
  // Three pages of 4 by 4 cells give room for 48 knives. The dots' loop below and the width of
  // their strip repeat the 3, so change them together.
  for (int p = 0; p < 3; ++p) {
    SceneObject* page = content->CreateChild("Page" + std::to_string(p + 1));
    RectTransform::Of(*page);
    auto* grid = page->AddComponent<GridLayoutGroup>();
    grid->cellSize = {CELL, CELL};
    grid->spacing = {CELL_GAP, CELL_GAP};
    grid->columns = 4;
    // Half of the pager's spare 10, which leaves 5 above and 5 below the 820 of cells.
    grid->top = 5;
  }

  // Dots for the pages, with arrows on either side for a mouse.
  constexpr float DOT = 34, DOT_GAP = 30;
  // The strip is 3 * 34 + 2 * 30 = 162 wide, and the dots' centres fall at 17, 81 and 145, so the
  // last one ends exactly at its edge.
  SceneObject* dots = ui::Node(panel, "Dots", ui::TOP, {0, DOTS_Y}, {3 * DOT + 2 * DOT_GAP, DOT});
  auto* group = dots->AddComponent<ToggleGroup>();
  ui::DotLook look{art.circle, art.circle};
  for (int i = 0; i < 3; ++i) {
    Toggle* t = ui::MakeDot(dots, "Dot" + std::to_string(i + 1), ui::LEFT, {DOT / 2 + float(i) * (DOT + DOT_GAP), 0},
                            {DOT, DOT}, look, group);
    t->Object().GetComponent<Image>()->color = DOT_OFF;
    // The dot's own image carries the off colour and this graphic the on colour; the cast skips a
    // graphic that is missing or not an Image.
    if (auto* on = dynamic_cast<Image*>(t->graphic.Get())) on->color = ui::GOLD;
    t->pressedColor = Color::White();
    // The first dot starts on, set without notifying so that no listener runs while the popup is
    // half built.
    t->SetIsOnWithoutNotify(i == 0);
    snap->paginationToggles.push_back(t);
    // The snap and the Shop get the same toggles in the same order, so dot i means page i to both.
    shop.paginationToggles[size_t(i)] = t;
  }
  ui::ButtonLook arrow;
  arrow.caption.style.size = 56;
  arrow.caption.lift = 0.06f;
  // The arrows get no press handler here; they are handed to the ScrollSnap instead.
  snap->previousButton = ui::MakeButton(panel, "PreviousPage", ui::TOP, {-230, DOTS_Y}, {90, 76}, art.buttonBlue,
                                        "\xE2\x80\xB9", {}, arrow);
  snap->nextButton = ui::MakeButton(panel, "NextPage", ui::TOP, {230, DOTS_Y}, {90, 76}, art.buttonBlue,
                                    "\xE2\x80\xBA", {}, arrow);
  Ref<Shop> self(&shop);
  snap->onPageSettled.AddPersistentListener([self](int) {
    if (self) self->OnScrollCompleted();
  });
}
}  // namespace

SceneObject* BuildShop(GameSceneParts& parts) {
  const GameArt& art = *parts.art;
  PopupFrame frame = BuildPopupFrame(parts.hud, "ShopPopup", art, {0, 0}, PANEL_SIZE, "Knife Shop", [] {
    if (Navigation::Instance) Navigation::Instance->CloseShopPopup();
  });
  SceneObject* panel = frame.panel;
  auto* shop = frame.root->AddComponent<Shop>();
  // Copies of the sprites, so the Shop does not depend on the art's own lists.
  shop->swordImages.assign(art.knives.begin(), art.knives.end());
  shop->swordIcons.assign(art.knivesLocked.begin(), art.knivesLocked.end());
  shop->btnTemplate = KnifeButtonTemplate(art);
  if (parts.handler && parts.handler->knivesRenderer) shop->knives.push_back(parts.handler->knivesRenderer);

  // The chosen knife, lying across a dark well under the title.
  Image* showcase = ui::MakePanel(panel, "Chosen", ui::TOP, {0, -290}, {620, 170}, art.panel);
  showcase->color = WELL;
  Image* sword = ui::MakePicture(&showcase->Object(), "Knife", ui::CENTRE, {0, 0}, {64, 256}, art.knives[0]);
  // The picture is upright, 64 by 256; turned by -90 it takes 256 of the well's 620 width and 64
  // of its 170 height.
  sword->transform().localRotation = -90;
  shop->currentSword = sword;

  BuildPager(panel, art, *shop);
  // Must follow BuildPager: the pager is found by its name "Pages" and used without a check, so
  // renaming it there breaks this line.
  frame.root->AddComponent<ScrollSnapKeys>()->snap = panel->Find("Pages")->GetComponent<ScrollSnap>();

  Ref<Shop> self(shop);
  // Centred at -225 and 225 and 420 wide, the two buttons leave a gap of 30 between them.
  Button* buy = ui::MakeButton(panel, "UnlockButton", ui::TOP, {-225, BUY_Y}, BUY_SIZE, art.buttonOrange, "", [self] {
    if (self) self->UnlockRandomWeaponWithCash();
  });
  BuyLine(*buy, "Label", ui::TOP, -50, "Random knife", 44);
  shop->priceTxt = PriceLine(*buy, art.coin);
  shop->unlockBtn = buy;

  Button* free = ui::MakeButton(panel, "FreeKnifeButton", ui::TOP, {225, BUY_Y}, BUY_SIZE, art.buttonGreen, "", [self] {
    // A video for a knife only when the shown page still has one to give and no draw is running.
    if (self && !self->unlocking && self->LockedLeftOnShownPage() && GameHandler::Instance)
      GameHandler::Instance->PlayVideoAd(6);
  });
  free->Object().AddComponent<NoDoubleClick>();  // one video per press
  BuyLine(*free, "Label", ui::TOP, -50, "Free knife", 48);
  BuyLine(*free, "Video", ui::BOTTOM, 60, "Watch a video", 40);

  // Under the two buttons: why a purchase cannot happen, when it cannot.
  SceneObject* notice = ui::Node(panel, "Notice", ui::BOTTOM, {0, NOTICE_FROM_BOTTOM}, {PANEL_SIZE.x - 100, 52});
  shop->noticeTxt = ui::AddText(*notice, "", 38, TextAlignment::MiddleCenter, NOTICE_INK);
  shop->noticeTxt->wrap = false;
  shop->noticeTxt->bestFit = true;
  shop->noticeTxt->minSize = 24;
  shop->noticeTxt->maxSize = 38;

  frame.root->SetActive(false);
  return frame.root;
}
