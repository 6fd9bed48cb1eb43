/*
 * Builds the phone prize's progress popup: two display bars, a line of text under each and one for
 * the next step. MakeBar creates a bar's objects and returns the parts that change, which are then
 * handed to the iPhoneRewardPopup component on the root. The builder sets only the bars' maximums
 * and placeholder texts, so the progress values have to come from elsewhere. The root is hidden
 * last, once all texts exist and have been fitted.
 */
#include "scene/popups/PopupBuilders.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/rewards/iPhoneRewardPopup.h"
#include "game/ui/CallOnEnable.h"
#include "game/ui/Navigation.h"
#include "scene/kit/GameSceneParts.h"
#include "scene/kit/UiKit.h"
#include "scene/art/GameArt.h"
#include "scene/popups/PopupArt.h"
#include "scene/popups/PopupFrame.h"
#include "scene/popups/PrizePopup.h"

namespace {
// These are the bars' maximums, so a full bar stands for 30 fragments or 100 videos.
constexpr float FRAGMENTS_NEEDED = 30;
constexpr float VIDEOS_NEEDED = 100;

// Carries only the parts whose content changes after building; the icon, track and row need no
// further access.
struct Bar {
  Slider* slider;
  Text* count;
  Text* line;
};

// An icon, a bar with value/maximum at its right end, and a line under it.
Bar MakeBar(SceneObject* root, const std::string& name, float y, const Sprite& icon, Color tint, Color fillColor,
            float maximum) {
  const GameArt& art = GameArt::Get();
  SceneObject* row = ui::Node(root, name, ui::CENTRE, {0, y}, {780, 170});
  ui::MakePicture(row, "Icon", ui::TOP_LEFT, {50, -40}, {70, 70}, icon, tint);
  // Centred 400 from the row's left and 540 wide, the bar runs from 130 to 670. The count's box
  // starts at 675, so widening the bar by more than a few units would run under the numbers.
  SceneObject* barObj = ui::Node(row, "Bar", ui::TOP_LEFT, {400, -40}, {540, 40});
  ui::AddImage(*barObj, art.barTrack, Color::RGB8(60, 40, 120, 60), true);
  SceneObject* fill = ui::Stretch(barObj, "Fill");
  ui::AddImage(*fill, art.barFill, fillColor, true);
  auto* slider = barObj->AddComponent<Slider>();
  slider->fillRect = RectTransform::Of(*fill);
  // The bar only shows progress; a player must not be able to drag it.
  slider->interactable = false;
  slider->SetMaxValue(maximum);
  Text* count = ui::AddText(*ui::Node(row, "Count", ui::TOP_RIGHT, {-50, -40}, {110, 50}), "0/0", 36,
                            TextAlignment::MiddleRight, popup::INK);
  ui::TextStyle lineStyle{34, popup::INK_DIM};
  // The line may wrap within its 90-high box, and FitTexts later lets it shrink from 34 to 17.
  lineStyle.wrap = true;
  Text* line = ui::AddText(*ui::Node(row, "Line", ui::TOP, {0, -122}, {740, 90}), "", lineStyle);
  return {slider, count, line};
}
}  // namespace

SceneObject* BuildiPhonePopup(GameSceneParts& parts) {
  const GameArt& art = *parts.art;
  PopupFrame frame = BuildPopupFrame(parts.hud, "iPhonePopup", art, {0, -20}, {880, 1180}, "iPhone 13 Pro Max", [] {
    if (Navigation::Instance) Navigation::Instance->CloseiPhonePopup();
  });
  SceneObject* root = frame.root;
  frame.title->fontSize = 64;
  ui::MakePicture(root, "Phone", ui::CENTRE, {0, 250}, {130, 220}, PopupArt::Get().phone, popup::INK);
  auto* progress = root->AddComponent<iPhoneRewardPopup>();
  root->AddComponent<CallOnEnable>();  // marks a popup whose texts are made as it is shown
  Bar pieces = MakeBar(root, "Fragments", 40, art.phoneFragment, Color::White(), Color::RGB8(160, 120, 255),
                       FRAGMENTS_NEEDED);
  // The rows are 170 high and 190 apart, which leaves 20 between them.
  Bar ads = MakeBar(root, "Videos", -150, PopupArt::Get().play, popup::INK, ui::GREEN, VIDEOS_NEEDED);
  // Each pointer must go to its matching member: swapping the two bars would show fragments
  // against a maximum of 100.
  progress->slider = pieces.slider;
  progress->sliderTxt = pieces.count;
  progress->piecesLeftTxt = pieces.line;
  progress->adsSlider = ads.slider;
  progress->adsSliderTxt = ads.count;
  progress->adsLeftTxt = ads.line;
  // Under the bars: the next step once the fragments are in.
  ui::TextStyle nextStyle{36, popup::INK};
  nextStyle.wrap = true;
  progress->nextTxt = ui::AddText(*ui::Node(root, "Next", ui::CENTRE, {0, -350}, {760, 100}), "", nextStyle);
  const ui::ButtonLook look = PopupButtonLook(56, false);
  // Does the same as the corner control. The popup table uses both by name: the bot presses this
  // one, Back the corner one.
  ui::MakeButton(root, "OkButton", ui::CENTRE, {0, -490}, {400, 130}, art.buttonBlue, "OK", [] {
    if (Navigation::Instance) Navigation::Instance->CloseiPhonePopup();
  }, look);
  FitTexts(root);
  root->SetActive(false);
  return root;
}
