#include "scene/demo/DemoPanel.h"

#include <array>

#include "engine/core/SceneObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollSnap.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiClip.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "scene/art/GameArt.h"
#include "scene/demo/DemoArt.h"
#include "scene/demo/DemoController.h"
#include "scene/demo/DemoEventLog.h"
#include "scene/demo/DemoStyle.h"
#include "scene/demo/DemoWidgets.h"

namespace {
using W = DemoWidgets;

constexpr float COL_W = 440;
constexpr float LEFT_X = 48;
constexpr float RIGHT_X = 532;
constexpr int VOLUME_STEPS = 20;  // 5% a step

void BuildHeader(SceneObject& canvas, DemoController& controller) {
  const GameArt& art = GameArt::Get();
  W::Label(canvas, "Title", "PELMORA", {0, 48, 1080, 150}, DemoStyle::TITLE_SIZE, DemoStyle::TEXT,
           TextAlignment::MiddleCenter, true, true);
  W::Label(canvas, "Subtitle",
           "Engine <color=#FF9630>showcase</color>: press <color=#82E270>Throw</color> or tap the field",
           {0, 196, 1080, 50}, DemoStyle::BODY_SIZE, DemoStyle::TEXT_SOFT, TextAlignment::MiddleCenter);

  Image* chip = W::Panel(canvas, "Score", {250, 262, 580, 104}, DemoArt::Get().chip, 0.5f);
  SceneObject& c = chip->Object();
  W::Picture(c, "Coin", {64, 24, 56, 56}, art.coin);
  controller.notesText = W::Label(c, "Notes", "", {132, 0, 200, 104}, DemoStyle::HEADING_SIZE, DemoStyle::TEXT, TextAlignment::MiddleLeft,
                                  true);
  controller.notesText->wrap = false;
  W::Picture(c, "TargetIcon", {332, 24, 56, 56}, art.wood.whole);
  controller.hitsText = W::Label(c, "Hits", "", {400, 0, 170, 104}, DemoStyle::HEADING_SIZE, DemoStyle::TEXT, TextAlignment::MiddleLeft,
                                 true);
  controller.hitsText->wrap = false;
  controller.scoreChip = chip->rectTransform();
}

void Heading(SceneObject& panel, const char* name, const char* text, float x, float y, float w = COL_W) {
  W::Label(panel, name, text, {x, y, w, 36}, DemoStyle::HEADING_SIZE, DemoStyle::TEXT_SOFT, TextAlignment::MiddleLeft,
           true);
}

void BuildControls(SceneObject& panel, DemoController& controller) {
  const GameArt& art = GameArt::Get();
  Ref<DemoController> ctl(&controller);

  Button* thr = W::MakeButton(panel, "Throw", art.buttonGreen, "THROW", {LEFT_X, 44, COL_W, 116}, DemoStyle::BUTTON_SIZE);
  thr->onClick.AddPersistentListener([ctl] { if (ctl) ctl->Launch(); });

  Heading(panel, "MusicLabel", "Music", LEFT_X, 180, 300);
  controller.volumeText = W::Label(panel, "MusicValue", "", {LEFT_X + 300, 180, COL_W - 300, 36},
                                   DemoStyle::HEADING_SIZE, DemoStyle::GREEN, TextAlignment::MiddleRight, true);
  Slider* volume = W::MakeSlider(panel, "Volume", {LEFT_X, 218, COL_W, 56}, VOLUME_STEPS, 12);
  volume->onValueChanged.AddPersistentListener([ctl](float v) { if (ctl) ctl->SetMusicVolume(v / VOLUME_STEPS); });

  Heading(panel, "SpinLabel", "Target spin", LEFT_X, 290);
  SceneObject* spins = W::Child(panel, "Spin", {LEFT_X, 330, COL_W, 70});
  auto* group = spins->AddComponent<ToggleGroup>();
  const char* names[] = {"Calm", "Brisk", "Wild"};
  const float segW = 136, segGap = (COL_W - 3 * segW) / 2;
  for (int i = 0; i < 3; ++i) {
    Toggle* t = W::MakeSegment(*spins, names[i], names[i], {float(i) * (segW + segGap), 0, segW, 70}, group);
    if (i == 0) t->SetIsOnWithoutNotify(true);
    t->onValueChanged.AddPersistentListener([ctl, i](bool on) {
      if (!on || !ctl) return;
      ctl->PlayClick();
      ctl->SetSpin(i);
    });
  }

  Heading(panel, "NameLabel", "Your name", LEFT_X, 416);
  InputField* field = W::MakeInputField(panel, "Name", "Type your name\xE2\x80\xA6", {LEFT_X, 456, COL_W, 80}, 14);
  field->onValueChanged.AddPersistentListener([ctl](const std::string& s) { if (ctl) ctl->SetPlayerName(s); });
  controller.greetingText = W::Label(panel, "Greeting", "", {LEFT_X, 546, COL_W, 44}, DemoStyle::BODY_SIZE,
                                     DemoStyle::TEXT, TextAlignment::MiddleLeft, true);
}

void BuildSkinPager(SceneObject& panel, DemoController& controller) {
  const GameArt& art = GameArt::Get();
  Ref<DemoController> ctl(&controller);
  Heading(panel, "SkinsLabel", "Knife skins", RIGHT_X, 44);

  Image* well = W::Panel(panel, "Skins", {RIGHT_X, 88, COL_W, 230}, DemoArt::Get().well, 0.5f);
  SceneObject& box = well->Object();
  box.AddComponent<UiClip>();
  auto* snap = box.AddComponent<ScrollSnap>();
  snap->pressedColor = Color::White();
  SceneObject* content = box.CreateChild("Content");
  snap->content = RectTransform::Of(*content);
  for (size_t i = 0; i < controller.skins.size(); ++i) {
    SceneObject* page = content->CreateChild("Page" + std::to_string(i));
    RectTransform::Of(*page);
    // Laid on its side, tip forward: the knife reads better across a wide page.
    Image* knife = W::Picture(*page, "Knife", {COL_W / 2 - 28, 88 - 112, 56, 224}, controller.skins[i].sprite);
    knife->transform().localRotation = -90;
    W::Label(*page, "Name", controller.skins[i].name, {0, 160, COL_W, 50}, DemoStyle::HEADING_SIZE, DemoStyle::GOLD,
             TextAlignment::MiddleCenter, true, true);
  }

  Button* prev = W::MakeButton(panel, "Previous", art.buttonBlue, "\xE2\x80\xB9", {RIGHT_X - 14, 170, 64, 64}, DemoStyle::BUTTON_SIZE);
  Button* next = W::MakeButton(panel, "Next", art.buttonBlue, "\xE2\x80\xBA", {RIGHT_X + COL_W - 50, 170, 64, 64}, DemoStyle::BUTTON_SIZE);
  snap->previousButton = prev;
  snap->nextButton = next;
  prev->onClick.AddPersistentListener([ctl] { if (ctl) ctl->PlayClick(); });
  next->onClick.AddPersistentListener([ctl] { if (ctl) ctl->PlayClick(); });

  const float dot = 26, gap = 18;
  float rowW = float(controller.skins.size()) * dot + float(controller.skins.size() - 1) * gap;
  SceneObject* dots = W::Child(panel, "Pages", {RIGHT_X + (COL_W - rowW) / 2, 332, rowW, dot});
  auto* group = dots->AddComponent<ToggleGroup>();
  for (size_t i = 0; i < controller.skins.size(); ++i) {
    Toggle* t = W::MakeDot(*dots, "Dot" + std::to_string(i), {float(i) * (dot + gap), 0, dot, dot}, group);
    snap->paginationToggles.push_back(t);
  }
  snap->onPageSettled.AddPersistentListener([ctl](int page) { if (ctl) ctl->SelectSkin(page); });
}

void BuildLog(SceneObject& panel, DemoController& controller) {
  Heading(panel, "EventsLabel", "Events", RIGHT_X, 376);
  Image* well = W::Panel(panel, "Events", {RIGHT_X, 416, COL_W, 174}, DemoArt::Get().well, 0.5f);
  well->raycastTarget = true;  // the log is part of the panel: a tap on it is no throw
  SceneObject* rows = W::Child(well->Object(), "Rows", {0, 0, COL_W, 174});
  auto* layout = rows->AddComponent<VerticalLayoutGroup>();
  layout->padding = {28, 20, 18, 14};
  layout->spacing = 2;
  auto* log = rows->AddComponent<DemoEventLog>();
  log->rowHeight = 34;
  log->fontSize = DemoStyle::SMALL_SIZE;
  controller.log = log;
}
}  // namespace

void DemoPanel::Build(SceneObject& canvas, DemoController& controller) {
  BuildHeader(canvas, controller);
  Image* panel = W::Panel(canvas, "Panel", {30, 1236, 1020, 648}, DemoArt::Get().panel);
  SceneObject& p = panel->Object();
  BuildControls(p, controller);
  Image* divider = W::Child(p, "Divider", {509, 70, 2, 510})->AddComponent<Image>();
  divider->color = Color(1, 1, 1, 0.12f);
  divider->raycastTarget = false;
  BuildSkinPager(p, controller);
  BuildLog(p, controller);
}
