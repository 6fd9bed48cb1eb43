/*
 * Builds the popup where the player turns over prize cards, with a bar that counts the picks. Each
 * card is a holder with a prize face beneath and a pressable back on top. The builder only lays
 * these out and hands the faces, buttons, slider, count and decline button to LevelCompletePopup
 * on the root. Closing goes through Navigation, and the root starts hidden.
 */
#include "scene/popups/PopupBuilders.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/rewards/LevelCompletePopup.h"
#include "game/ui/LevelUpRewardElement.h"
#include "game/ui/Navigation.h"
#include "scene/kit/GameSceneParts.h"
#include "scene/kit/UiKit.h"
#include "scene/art/GameArt.h"
#include "scene/popups/PopupArt.h"
#include "scene/popups/PopupFrame.h"
#include "scene/popups/PrizePopup.h"

namespace {
constexpr int CARDS = 4;
constexpr Vec2 CARD_SIZE{210, 290};
// Leaves 22 between cards 210 wide; the four take 3 * 232 + 210 = 906 of the row's 1000.
constexpr float CARD_STEP = 232;  // between the cards' centres at home
constexpr float CARDS_Y = 70;
constexpr float LABEL_WIDTH = CARD_SIZE.x - 50;  // inside the face's rounded rim
// The "0/4" below is written out by hand, so it has to change along with this.
constexpr int PICKS = 4;  // the bar is full when every card is turned

struct CardLook {
  const char* name;
  Color face;
};
// Matched by index with the prizes array in the builder: reorder one and the other must follow, or
// a name lands on the wrong picture.
constexpr CardLook LOOKS[CARDS] = {{"PayPal", Color::RGB8(40, 150, 220)},
                                   {"Cash", Color::RGB8(240, 160, 40)},
                                   {"Fragments", Color::RGB8(140, 90, 230)},
                                   {"Knives", Color::RGB8(220, 70, 100)}};
}  // namespace

SceneObject* BuildLevelPrizePopup(GameSceneParts& parts) {
  const GameArt& art = *parts.art;
  const PopupArt& icons = PopupArt::Get();
  PopupFrame frame = BuildPopupFrame(parts.hud, "LevelPrizePopup", art, {0, 40}, {1000, 1000}, "Pick your prizes");
  SceneObject* root = frame.root;
  auto* game = root->AddComponent<LevelCompletePopup>();

  const Sprite prizes[CARDS] = {art.paypalNote, art.cashNote, art.phoneFragment, art.knives[0]};
  // The cards' centres fall at -348, -116, 116 and 348, even about the middle.
  SceneObject* cards = ui::Node(root, "Cards", ui::CENTRE, {0, CARDS_Y}, {1000, CARD_SIZE.y});
  for (int i = 0; i < CARDS; ++i) {
    // The holder moves; its first child is the face (the element, amount text first), its second the back.
    SceneObject* holder = ui::Node(cards, "Card" + std::to_string(i), ui::CENTRE,
                                   {(float(i) - 1.5f) * CARD_STEP, 0}, CARD_SIZE);
    Image* face = ui::MakePanel(holder, "Face", ui::CENTRE, {0, 0}, CARD_SIZE, art.panel);
    face->color = LOOKS[i].face;
    // MakePanel makes a face that takes presses; here they belong to the back's button.
    face->raycastTarget = false;
    SceneObject* faceObj = &face->Object();
    faceObj->AddComponent<LevelUpRewardElement>();
    // Amount and name keep inside the face's rim, shrinking for a long translation or a large currency.
    Text* amount = ui::AddText(*ui::Node(faceObj, "Amount", ui::BOTTOM, {0, 56}, {LABEL_WIDTH, 70}), "x0", 50,
                               TextAlignment::MiddleCenter, ui::TEXT);
    // The last card's knife is a tall picture, so its box is 150 high where the others have 110.
    ui::MakePicture(faceObj, "Icon", ui::CENTRE, {0, 36}, {160, i == 3 ? 150.f : 110.f}, prizes[i]);
    Text* label = ui::MakeLabel(faceObj, "Name", ui::TOP, {0, -34}, {LABEL_WIDTH, 44}, LOOKS[i].name,
                                ui::TextStyle{32, ui::TEXT});
    for (Text* t : {amount, label}) {
      t->wrap = false;
      t->bestFit = true;
      // The size just set is the ceiling, 50 for the amount and 32 for the name, so fitting can
      // only shrink the text, down to 14.
      t->maxSize = t->fontSize;
      t->minSize = 14;
    }
    // Made after the face, so it draws over it and hides the prize.
    Image* back = ui::AddImage(*ui::Node(holder, "Back", ui::CENTRE, {0, 0}, CARD_SIZE), icons.cardBack,
                               Color::White(), false, true);
    auto* button = back->Object().AddComponent<Button>();
    button->targetGraphic = back;
    // Both lists grow in the same pass, so one index means the same card in each.
    game->elements.push_back(faceObj);
    game->btns.push_back(button);
  }

  // The picks so far, as a bar and n/4.
  SceneObject* barObj = ui::Node(root, "Progress", ui::CENTRE, {0, -180}, {620, 44});
  ui::AddImage(*barObj, art.barTrack, Color::RGB8(60, 40, 120, 60), true);
  SceneObject* fill = ui::Stretch(barObj, "Fill");
  ui::AddImage(*fill, art.barFill, ui::GREEN, true);
  auto* slider = barObj->AddComponent<Slider>();
  slider->fillRect = RectTransform::Of(*fill);
  // The bar only displays progress: it has no handle and the player can't drag it.
  slider->interactable = false;
  slider->wholeNumbers = true;
  slider->SetMaxValue(PICKS);
  game->slider = slider;
  game->sliderText = ui::AddText(*ui::Node(barObj, "Count", ui::CENTRE, {0, 56}, {300, 60}), "0/4", 44,
                                 TextAlignment::MiddleCenter, popup::INK);
  ui::MakeLabel(root, "Hint", ui::CENTRE, {0, 300}, {900, 60}, "Every card is a prize", ui::TextStyle{42, popup::INK_DIM});
  game->noThanks = MakeDecline(root, "NoThanks", -350, [] {
    if (Navigation::Instance) Navigation::Instance->CloseLevelPrizePopup();
  });
  // Runs once every text exists, the decline's included.
  FitTexts(root);
  root->SetActive(false);
  return root;
}
