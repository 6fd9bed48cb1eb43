/*
 * Builds the demo's interface under one canvas object and wires it to the controller. The header
 * comes first, then a panel whose left column holds the throw button, volume, spin and name
 * controls and whose right column holds the skin pager and event log. Data runs both ways: the
 * builders store the texts, score chip and log in the controller, while the controls' listeners
 * call back into it. The controller's skins must be filled before Build, because the pager reads
 * them once while building.
 */
#include "scene/demo/DemoPanel.h"

#include "engine/core/SceneObject.h"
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
#include "scene/kit/UiKit.h"
#include "scene/kit/UiKitControls.h"
#include "scene/art/GameArt.h"
#include "scene/demo/DemoArt.h"
#include "scene/demo/DemoController.h"
#include "scene/demo/DemoEventLog.h"
#include "scene/demo/DemoStyle.h"

namespace {
using S = DemoStyle;
using ui::LEFT;
using ui::TOP;
using ui::TOP_LEFT;

// The panel's two columns, placed from its top left corner: centres across, negative y down.
constexpr float COL_W = 440;
// The columns span 48 to 488 and 532 to 972, which leaves 48 free at both sides of the 1020 wide
// panel and a gap of 44 between them for the divider at 510.
constexpr float LEFT_CX = 48 + COL_W / 2;
constexpr float RIGHT_CX = 532 + COL_W / 2;
constexpr int VOLUME_STEPS = 20;  // 5% a step

// The faces' lower lip is about a tenth of their height: captions sit on the upper part.
constexpr ui::Caption LippedCaption(float size) { return {S::Display(size, S::TEXT, TextAlignment::MiddleCenter), 0.05f, true}; }

Button* DemoButton(SceneObject& parent, const std::string& name, Vec2 pos, Vec2 size, const Sprite& face,
                   const std::string& label, std::function<void()> action) {
  ui::ButtonLook look;
  look.caption = LippedCaption(S::BUTTON_SIZE);
  look.borderScale = size.y >= 110 ? 1.f : 0.5f;  // whole-pixel borders: half size for the small faces
  look.pressedColor = Color::RGB8(215, 215, 215);
  look.punch = true;
  return ui::MakeButton(&parent, name, TOP_LEFT, pos, size, face, label, std::move(action), look);
}

void Heading(SceneObject& panel, const char* name, const char* text, Vec2 pos, float w = COL_W) {
  ui::MakeLabel(&panel, name, TOP_LEFT, pos, {w, 36}, text, S::Display(S::HEADING_SIZE, S::TEXT_SOFT));
}

void BuildHeader(SceneObject& canvas, DemoController& controller) {
  const GameArt& art = GameArt::Get();
  ui::MakeLabel(&canvas, "Title", TOP, {0, -123}, {1080, 150}, "PELMORA",
                S::Display(S::TITLE_SIZE, S::TEXT, TextAlignment::MiddleCenter), true);
  ui::MakeLabel(&canvas, "Subtitle", TOP, {0, -221}, {1080, 50},
                "Engine <color=#FF9630>showcase</color>: press <color=#82E270>Throw</color> or tap the field",
                S::Body(S::BODY_SIZE, S::TEXT_SOFT, TextAlignment::MiddleCenter));

  Image* chip = ui::MakePanel(&canvas, "Score", TOP, {0, -314}, {580, 104}, DemoArt::Get().chip, 0.5f);
  SceneObject* c = &chip->Object();
  ui::MakePicture(c, "Coin", LEFT, {92, 0}, {56, 56}, art.coin);
  controller.notesText = ui::MakeLabel(c, "Notes", LEFT, {232, 0}, {200, 104}, "", S::Display(S::HEADING_SIZE, S::TEXT));
  controller.notesText->wrap = false;
  ui::MakePicture(c, "TargetIcon", LEFT, {360, 0}, {56, 56}, art.wood.whole);
  controller.hitsText = ui::MakeLabel(c, "Hits", LEFT, {485, 0}, {170, 104}, "", S::Display(S::HEADING_SIZE, S::TEXT));
  controller.hitsText->wrap = false;
  controller.scoreChip = chip->rectTransform();
}

void BuildControls(SceneObject& panel, DemoController& controller) {
  const GameArt& art = GameArt::Get();
  const DemoArt& demo = DemoArt::Get();
  // The listeners outlive this function, so each keeps its own copy of the Ref and tests it before
  // calling the controller.
  Ref<DemoController> ctl(&controller);

  DemoButton(panel, "Throw", {LEFT_CX, -102}, {COL_W, 116}, art.buttonGreen, "THROW", [ctl] {
    if (ctl) ctl->Launch();
  });

  Heading(panel, "MusicLabel", "Music", {198, -198}, 300);
  controller.volumeText = ui::MakeLabel(&panel, "MusicValue", TOP_LEFT, {418, -198}, {COL_W - 300, 36}, "",
                                        S::Display(S::HEADING_SIZE, S::GREEN, TextAlignment::MiddleRight));
  ui::SliderLook slider{art.barTrack, art.barFill, art.circle, demo.handleDot};
  // The slider starts at step 12 of 20, which is 0.6 and equals MUSIC_VOLUME in DemoScene.cpp.
  // Change both together, or the handle will disagree with the volume the music starts at.
  Slider* volume = ui::MakeSlider(&panel, "Volume", TOP_LEFT, {LEFT_CX, -246}, {COL_W, 56}, slider, VOLUME_STEPS, 12);
  volume->onValueChanged.AddPersistentListener([ctl](float v) { if (ctl) ctl->SetMusicVolume(v / VOLUME_STEPS); });

  Heading(panel, "SpinLabel", "Target spin", {LEFT_CX, -308});
  SceneObject* spins = ui::Node(&panel, "Spin", TOP_LEFT, {LEFT_CX, -365}, {COL_W, 70});
  auto* group = spins->AddComponent<ToggleGroup>();
  ui::SegmentLook segment{demo.segmentOff, art.buttonOrange, 0.5f, LippedCaption(S::BODY_SIZE)};
  const char* names[] = {"Calm", "Brisk", "Wild"};
  // Three segments of 136 leave 32 of the 440, so each of the two gaps is 16 and the centres fall
  // at 68, 220 and 372.
  const float segW = 136, segGap = (COL_W - 3 * segW) / 2;
  for (int i = 0; i < 3; ++i) {
    Toggle* t = ui::MakeSegment(spins, names[i], LEFT, {segW / 2 + float(i) * (segW + segGap), 0}, {segW, 70},
                                segment, names[i], group);
    // Calm starts lit to match DemoTarget's initial spin. It is set silently and before the
    // listener is attached, so building the panel plays no click.
    if (i == 0) t->SetIsOnWithoutNotify(true);
    t->onValueChanged.AddPersistentListener([ctl, i](bool on) {
      // Choosing a segment also switches the previous one off, and that toggle reports too; only
      // the one going on may act. Its index is passed on as a DemoTarget::Spin, so names must keep
      // the enum's order.
      if (!on || !ctl) return;
      ctl->PlayClick();
      ctl->SetSpin(i);
    });
  }

  Heading(panel, "NameLabel", "Your name", {LEFT_CX, -434});
  ui::FieldLook look{demo.well, 0.5f, 30, S::Body(S::BODY_SIZE, S::TEXT), S::Body(S::BODY_SIZE, S::TEXT_DIM)};
  InputField* field = ui::MakeInputField(&panel, "Name", TOP_LEFT, {LEFT_CX, -496}, {COL_W, 80}, look,
                                         "Type your name\xE2\x80\xA6", 14);
  field->onValueChanged.AddPersistentListener([ctl](const std::string& s) { if (ctl) ctl->SetPlayerName(s); });
  controller.greetingText = ui::MakeLabel(&panel, "Greeting", TOP_LEFT, {LEFT_CX, -568}, {COL_W, 44}, "",
                                          S::Display(S::BODY_SIZE, S::TEXT));
}

// Makes one page and one dot per skin in the order of controller.skins, so page, dot and skin
// share an index and the settled page number can go straight to SelectSkin.
void BuildSkinPager(SceneObject& panel, DemoController& controller) {
  const GameArt& art = GameArt::Get();
  Ref<DemoController> ctl(&controller);
  Heading(panel, "SkinsLabel", "Knife skins", {RIGHT_CX, -62});

  Image* well = ui::MakePanel(&panel, "Skins", TOP_LEFT, {RIGHT_CX, -203}, {COL_W, 230}, DemoArt::Get().well, 0.5f);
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
    Image* knife = ui::MakePicture(page, "Knife", TOP_LEFT, {COL_W / 2, -88}, {56, 224}, controller.skins[i].sprite);
    // The size above is given before the turn, so the 224 long knife lies across the page and
    // takes only 56 of its height, clear of the name below.
    knife->transform().localRotation = -90;
    ui::MakeLabel(page, "Name", TOP_LEFT, {COL_W / 2, -185}, {COL_W, 50}, controller.skins[i].name,
                  S::Display(S::HEADING_SIZE, S::GOLD, TextAlignment::MiddleCenter), true);
  }

  // The arrows' own action is just the sound. Turning the page is left to the ScrollSnap, which is
  // given both buttons, and the skin changes only once a page has settled.
  auto click = [ctl] { if (ctl) ctl->PlayClick(); };
  // The arrows straddle the well's edges: this one spans 518 to 582 while the well starts at 532.
  // They are children of the panel, not of the well, so its clip does not cut them.
  snap->previousButton = DemoButton(panel, "Previous", {RIGHT_CX - 202, -202}, {64, 64}, art.buttonBlue, "\xE2\x80\xB9", click);
  snap->nextButton = DemoButton(panel, "Next", {RIGHT_CX + 202, -202}, {64, 64}, art.buttonBlue, "\xE2\x80\xBA", click);

  const float dot = 26, gap = 18;
  // There is one gap fewer than dots: five skins need 5 * 26 + 4 * 18 = 202, centred under the
  // well.
  float rowW = float(controller.skins.size()) * dot + float(controller.skins.size() - 1) * gap;
  SceneObject* dots = ui::Node(&panel, "Pages", TOP_LEFT, {RIGHT_CX, -345}, {rowW, dot});
  auto* group = dots->AddComponent<ToggleGroup>();
  ui::DotLook dotLook{DemoArt::Get().dotOff, DemoArt::Get().dotOn};
  for (size_t i = 0; i < controller.skins.size(); ++i) {
    Toggle* t = ui::MakeDot(dots, "Dot" + std::to_string(i), LEFT, {dot / 2 + float(i) * (dot + gap), 0}, {dot, dot},
                            dotLook, group);
    snap->paginationToggles.push_back(t);
  }
  snap->onPageSettled.AddPersistentListener([ctl](int page) { if (ctl) ctl->SelectSkin(page); });
}

void BuildLog(SceneObject& panel, DemoController& controller) {
  Heading(panel, "EventsLabel", "Events", {RIGHT_CX, -394});
  Image* well = ui::MakePanel(&panel, "Events", TOP_LEFT, {RIGHT_CX, -503}, {COL_W, 174}, DemoArt::Get().well, 0.5f);
  well->raycastTarget = true;  // the log is part of the panel: a tap on it is no throw
  SceneObject* rows = ui::Node(&well->Object(), "Rows", ui::CENTRE, {0, 0}, {COL_W, 174});
  auto* layout = rows->AddComponent<VerticalLayoutGroup>();
  layout->padding = {28, 20, 18, 14};
  layout->spacing = 2;
  auto* log = rows->AddComponent<DemoEventLog>();
  // Four rows of 34, the log's default maximum, and three gaps of 2 make 142; with 18 and 14 of
  // padding that fills the 174 high box exactly. More or taller rows need a higher box.
  log->rowHeight = 34;
  log->fontSize = S::SMALL_SIZE;
  controller.log = log;
}
}  // namespace

void DemoPanel::Build(SceneObject& canvas, DemoController& controller) {
  BuildHeader(canvas, controller);
  Image* panel = ui::MakePanel(&canvas, "Panel", ui::BOTTOM, {0, 360}, {1020, 648}, DemoArt::Get().panel);
  SceneObject& p = panel->Object();
  BuildControls(p, controller);
  SceneObject* divider = ui::Node(&p, "Divider", TOP_LEFT, {510, -325}, {2, 510});
  ui::AddImage(*divider, Sprite{}, Color(1, 1, 1, 0.12f));
  BuildSkinPager(p, controller);
  BuildLog(p, controller);
}
