/*
 * Builds the object tree shown during start-up and wires it to the LoadinScreen component that
 * drives it. Everything hangs under one canvas object: first the backdrop, then the picture, the
 * texts and the bar. The component is added once the parts it points at exist, and the two buttons
 * follow because their click handlers need a reference to it. The caller must have set parts.scene
 * and parts.art, and the finished root is handed back in parts.loading.
 */
#include "scene/startup/LoadingPanel.h"

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiCanvas.h"
#include "game/startup/LoadinScreen.h"
#include "scene/kit/GameSceneParts.h"
#include "scene/kit/UiKit.h"
#include "scene/art/GameArt.h"

namespace {
constexpr Vec2 OFFLINE_SIZE{560, 130};
}

void BuildLoadingPanel(GameSceneParts& parts) {
  const GameArt& art = *parts.art;
  SceneObject* loading = parts.scene->CreateObject("Loading");
  loading->AddComponent<UiCanvas>()->sortOrder = 10;
  RectTransform::Of(*loading);
  SceneObject* bg = ui::Stretch(loading, "Backdrop");
  ui::AddImage(*bg, art.background, Color::White(), false, true);
  Image* target = ui::MakePicture(loading, "Target", ui::CENTRE, {0, 260}, {420, 420}, art.wood.whole);
  SceneObject* title = ui::Node(loading, "Title", ui::CENTRE, {0, -60}, {900, 140});
  ui::AddText(*title, "PELMORA", 120, TextAlignment::MiddleCenter, ui::GOLD);
  SceneObject* status = ui::Node(loading, "Status", ui::CENTRE, {0, -200}, {900, 80});
  Text* statusText = ui::AddText(*status, LoadinScreen::CONNECTING, 52, TextAlignment::MiddleCenter, ui::TEXT_DIM);

  // The bar of four reports: its panel is the bar's grandparent, the loading screen itself.
  SceneObject* holder = ui::Node(loading, "Progress", ui::CENTRE, {0, -300}, {640, 36});
  SceneObject* barObj = ui::Node(holder, "Bar", ui::CENTRE, {0, 0}, {640, 36});
  ui::AddImage(*barObj, art.barTrack, Color::RGB8(255, 255, 255, 80), true);
  SceneObject* fill = ui::Stretch(barObj, "Fill");
  ui::AddImage(*fill, art.barFill, ui::GOLD, true);
  auto* bar = barObj->AddComponent<Slider>();
  bar->fillRect = RectTransform::Of(*fill);
  // The slider only shows progress, so the player must not be able to drag it.
  bar->interactable = false;

  auto* screen = loading->AddComponent<LoadinScreen>();
  screen->slider = bar;
  screen->loadingTxt = statusText;
  screen->spinner = &target->Object();
  // Both click handlers capture this reference and test it first, so a click with no screen behind
  // it does nothing.
  Ref<LoadinScreen> ref = screen;
  Button* retry = ui::MakeButton(loading, "RetryButton", ui::CENTRE, {0, -460}, {420, 130}, art.buttonGreen, "Retry",
                                 [ref] {
                                   if (ref) ref->RetryLoading();
                                 });
  retry->Object().SetActive(false);
  screen->button = &retry->Object();
  // Offered once the data server has kept the game waiting, where the retry button would stand.
  Button* offline = ui::MakeButton(loading, "PlayOfflineButton", ui::CENTRE, {0, -620}, OFFLINE_SIZE, art.buttonBlue,
                                   LoadinScreen::PLAY_OFFLINE, [ref] {
                                     if (ref) ref->PlayOffline();
                                   });
  // A longer translation shrinks inside the button's rounded ends instead of running over them.
  if (SceneObject* label = offline->Object().Find("Label")) {
    // 560 - 80 leaves 480 for the text, 40 on each side when the label is centred.
    RectTransform::Of(*label)->SetWidth(OFFLINE_SIZE.x - 80);
    if (Text* t = label->GetComponent<Text>()) {
      t->wrap = false;
      t->bestFit = true;
      t->minSize = 32;
      // The size the button was made with is the upper limit, so a short text keeps it and a long
      // one shrinks, down to 32 at the least.
      t->maxSize = t->fontSize;
    }
  }
  offline->Object().SetActive(false);
  screen->offlineButton = &offline->Object();
  parts.loading = loading;
}
