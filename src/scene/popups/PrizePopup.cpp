/*
 * Assembles the stage prize popup and holds helpers shared with other popups: button looks, press
 * guards, text fitting and slot checks. BuildPrizePopup adds the root's children in a fixed order,
 * because the slots address the video button and the amount by child index. Its three buttons lead
 * to one close callback, with false for taking the offer and true for refusing it, and a press on
 * one disables all three. Fitting and slot checks run once everything is built, just before the
 * root is hidden.
 */
#include "scene/popups/PrizePopup.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/DisableInteractability.h"
#include "game/ui/NoDoubleClick.h"
#include "scene/kit/GameSceneParts.h"
#include "scene/kit/UiKit.h"
#include "scene/art/GameArt.h"
#include "scene/popups/PopupArt.h"
#include "scene/popups/PopupFrame.h"

namespace {
constexpr Vec2 PANEL_POS{0, 40}, PANEL_SIZE{860, 980};
constexpr Vec2 CLAIM_POS{0, -220}, CLAIM_SIZE{580, 160};
// The decline is 100 high, so it spans -420 to -320: 20 below the claim's lower edge at -300 and
// 30 above the panel's at -450.
constexpr float DECLINE_Y = -370;
}  // namespace

void GuardAgainstDoublePress(SceneObject* button) {
  // At most one guard is added, so a second call on the same button changes nothing; a null button
  // is ignored.
  if (button && !button->GetComponent<NoDoubleClick>()) button->AddComponent<NoDoubleClick>();
}

ui::ButtonLook PopupButtonLook(float captionSize, bool primary) {
  ui::ButtonLook look;
  look.caption.lift = 0.05f;
  look.caption.shadowed = true;
  look.caption.style.size = captionSize;
  look.punch = primary;
  return look;
}

void FitTexts(SceneObject* popup) {
  for (Text* t : popup->GetComponentsInChildren<Text>(true)) {
    // Texts that already fit themselves keep their own limits, such as the frame's title with its
    // minimum of 36. The others start from the size they were built with: a caption of 46 may
    // shrink to 23. Texts added after this call are not covered.
    if (t->bestFit) continue;
    t->bestFit = true;
    t->maxSize = t->fontSize;
    t->minSize = t->fontSize * 0.5f;
  }
}

void ExpectInSlot(SceneObject* popup, PopupSlot slot, SceneObject* item) {
  // Both numbers are child indexes: the holder's under the root, the item's under the holder. A
  // mismatch is only logged, and the build carries on.
  SceneObject* holder = popup->Child(slot.holder);
  if (!item || !holder || holder->Child(slot.item) != item)
    Log::Error("popup " + popup->name + ": " + (item ? item->name : "(none)") + " is not at child " +
               std::to_string(slot.holder) + "/" + std::to_string(slot.item));
}

SceneObject* MakeDecline(SceneObject* parent, const std::string& name, float y, std::function<void()> action,
                         const std::string& label) {
  const GameArt& art = GameArt::Get();
  ui::ButtonLook look;
  look.caption.style.color = popup::INK_DIM;
  look.caption.style.size = 46;
  Button* b = ui::MakeButton(parent, name, ui::CENTRE, {0, y}, {420, 100}, art.whitePixel, label,
                             std::move(action), look);
  b->GetComponent<Image>()->color = Color{1, 1, 1, 0};  // the words alone, the whole strip pressable
  GuardAgainstDoublePress(&b->Object());
  return &b->Object();
}

SceneObject* BuildPrizePopup(GameSceneParts& parts, const std::string& name, const std::string& title,
                             const Sprite& prize, std::function<void(bool noThanks)> close) {
  const GameArt& art = *parts.art;
  const PopupArt& icons = PopupArt::Get();
  PopupFrame frame = BuildPopupFrame(parts.hud, name, art, PANEL_POS, PANEL_SIZE, title);
  SceneObject* root = frame.root;
  // 1: the prize, large.
  SceneObject* glow = ui::Node(root, "Prize", ui::CENTRE, {0, 215}, {400, 230});
  ui::AddImage(*glow, art.circle, Color::RGB8(255, 204, 77, 70));
  ui::MakePicture(glow, "Picture", ui::CENTRE, {0, 0}, {320, 200}, prize);
  // 2: the claim; 3: over it, the same offer with a video's play mark, which covers it when shown.
  const ui::ButtonLook look = PopupButtonLook(64, true);
  Button* claim = ui::MakeButton(root, "ClaimButton", ui::CENTRE, CLAIM_POS, CLAIM_SIZE, art.buttonGreen, "Claim",
                                 [close] { close(false); }, look);
  // The frame's panel is the root's child 0, which is why the numbering here starts at 1. A child
  // inserted ahead of this holder or of the amount would shift their slots.
  SceneObject* holder = ui::Node(root, "Video", ui::CENTRE, CLAIM_POS, CLAIM_SIZE);
  Button* video = ui::MakeButton(holder, "VideoButton", ui::CENTRE, {0, 0}, CLAIM_SIZE, art.buttonOrange, "",
                                 [close] { close(false); }, look);
  ui::MakePicture(&video->Object(), "Play", ui::LEFT, {80, 8}, {76, 76}, icons.play);
  ui::MakeLabel(&video->Object(), "Label", ui::CENTRE, {40, 8}, {400, 120}, "Watch video",
                ui::TextStyle{56, ui::TEXT}, true);
  GuardAgainstDoublePress(&claim->Object());
  GuardAgainstDoublePress(&video->Object());
  video->Object().AddComponent<DisableInteractability>();  // marks the offer that may play a video
  // 4: the decline.
  SceneObject* decline = MakeDecline(root, "NoThanks", DECLINE_Y, [close] { close(true); });
  // One answer a showing: the popup stays pressable while it shrinks, and a second answer would move the
  // stage on twice. Each button's guard makes it pressable again when the popup is next shown.
  std::vector<Ref<Button>> answers{claim, video, decline->GetComponent<Button>()};
  // Each listener keeps its own copy of the list, since the local one ends with this function, and
  // skips a button that no longer exists.
  for (const Ref<Button>& b : answers)
    b->onClick.AddPersistentListener([answers] {
      for (const Ref<Button>& other : answers)
        if (other) other->interactable = false;
    });
  // 5: the amount.
  SceneObject* amount = ui::Node(root, "Amount", ui::CENTRE, {0, -55}, {700, 140});
  SceneObject* value = ui::Node(amount, "Value", ui::CENTRE, {0, 0}, {700, 140});
  ui::AddText(*value, "+0", 110, TextAlignment::MiddleCenter, popup::AMOUNT);
  // 6: what the amount is.
  ui::MakeLabel(root, "Caption", ui::CENTRE, {0, 50}, {700, 70}, "Your reward", ui::TextStyle{46, popup::INK_DIM});
  FitTexts(root);
  ExpectInSlot(root, PopupSlots::VIDEO, &video->Object());
  ExpectInSlot(root, PopupSlots::AMOUNT, value);
  root->SetActive(false);
  return root;
}
