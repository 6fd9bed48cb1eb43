#include "scene/popups/PopupBuilders.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "game/ui/Navigation.h"
#include "game/ui/SettingsToggles.h"
#include "scene/kit/GameSceneParts.h"
#include "scene/kit/UiKit.h"
#include "scene/art/GameArt.h"
#include "scene/popups/PopupArt.h"
#include "scene/popups/PopupFrame.h"
#include "scene/popups/PrizePopup.h"

namespace {
constexpr Vec2 SWITCH_SIZE{180, 84};

// A row: icon, name, and a switch whose knob sits right and lit while on, left and grey while off.
Toggle* MakeSwitchRow(SceneObject* root, const std::string& name, const std::string& label, float y, const Sprite& icon) {
  const GameArt& art = GameArt::Get();
  SceneObject* row = ui::Node(root, name, ui::CENTRE, {0, y}, {700, 130});
  ui::MakePicture(row, "Icon", ui::LEFT, {60, 0}, {90, 90}, icon, popup::INK);
  ui::MakeLabel(row, "Label", ui::LEFT, {290, 0}, {320, 90}, label,
                ui::TextStyle{56, popup::INK, TextAlignment::MiddleLeft});
  SceneObject* sw = ui::Node(row, "Switch", ui::RIGHT, {-100, 0}, SWITCH_SIZE);
  ui::AddImage(*sw, art.barTrack, Color::RGB8(60, 50, 110), true, true);
  SceneObject* off = ui::Node(sw, "Off", ui::LEFT, {42, 0}, {70, 70});
  Image* offKnob = ui::AddImage(*off, art.circle, Color::RGB8(150, 145, 175));
  SceneObject* onObj = ui::Node(sw, "On", ui::RIGHT, {-42, 0}, {70, 70});
  Image* knob = ui::AddImage(*onObj, art.circle, ui::GREEN);
  auto* toggle = sw->AddComponent<Toggle>();
  toggle->graphic = knob;
  toggle->offGraphic = offKnob;  // the toggle shows one knob or the other, however its state is set
  toggle->SetIsOnWithoutNotify(true);
  return toggle;
}
}  // namespace

SceneObject* BuildSettingsPopup(GameSceneParts& parts) {
  const GameArt& art = *parts.art;
  const PopupArt& icons = PopupArt::Get();
  PopupFrame frame = BuildPopupFrame(parts.hud, "SettingsPopup", art, {0, 40}, {820, 700}, "Settings", [] {
    if (Navigation::Instance) Navigation::Instance->CloseSettingsPopup();
  });
  SceneObject* root = frame.root;
  Toggle* sound = MakeSwitchRow(root, "Sound", "Sound", 110, icons.speaker);
  Toggle* music = MakeSwitchRow(root, "Music", "Music", -60, icons.note);
  // On the HUD, which runs with the game: the stored choice holds from the start, opened or not.
  auto* switches = parts.hud->AddComponent<SettingsToggles>();
  switches->sound = sound;
  switches->music = music;
  const ui::ButtonLook look = PopupButtonLook(56, false);
  ui::MakeButton(root, "OkButton", ui::CENTRE, {0, -210}, {400, 130}, art.buttonBlue, "OK", [] {
    if (Navigation::Instance) Navigation::Instance->CloseSettingsPopup();
  }, look);
  FitTexts(root);
  root->SetActive(false);
  return root;
}
