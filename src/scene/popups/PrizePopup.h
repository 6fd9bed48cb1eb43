#pragma once
#include <functional>
#include <string>

#include "engine/render/Sprite.h"

#include "engine/core/Math.h"
#include "game/ui/PopupSlots.h"
#include "scene/kit/UiKit.h"

struct GameSceneParts;
class SceneObject;

// Colours of words and marks on the popups' light panels.
namespace popup {
inline constexpr Color INK = Color::RGB8(60, 40, 120);
inline constexpr Color INK_DIM = Color::RGB8(112, 98, 156);
inline constexpr Color AMOUNT = Color::RGB8(232, 136, 24);
}  // namespace popup

// A stage prize popup in the frame every popup shares. The video button and the amount text stand in
// the slots where the popup controller looks for them, the video drawn over the plain claim button.
// Claim and video both take the offer (whether a video really plays is decided when it is requested);
// the decline control refuses it.
SceneObject* BuildPrizePopup(GameSceneParts& parts, const std::string& name, const std::string& title,
                             const Sprite& prize, std::function<void(bool noThanks)> close);

// A plain text control for refusing an offer: quieter than the primary button, still easy to hit.
SceneObject* MakeDecline(SceneObject* parent, const std::string& name, float y, std::function<void()> action,
                         const std::string& label = "No thanks");
// The popups' buttons: a lifted, shadowed caption of `captionSize` (0: fitted to the button); a primary
// button also springs when pressed.
ui::ButtonLook PopupButtonLook(float captionSize, bool primary);
// Lets every text of a built popup shrink to its box, down to half its size, so longer translations fit.
void FitTexts(SceneObject* popup);
// Reports a builder's fault when `item` is not the object in the popup's `slot`.
void ExpectInSlot(SceneObject* popup, PopupSlot slot, SceneObject* item);
// Guards a button that pays, spends or moves the game on against a second press.
void GuardAgainstDoublePress(SceneObject* button);
