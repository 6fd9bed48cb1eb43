#pragma once
#include <functional>
#include <string>

#include "engine/core/Math.h"

class Button;
class GameArt;
class SceneObject;
class Text;

// The pieces of a popup's frame that its builder fills in and wires.
struct PopupFrame {
  SceneObject* root = nullptr;   // covers the whole parent; the builder hides it when it is done
  SceneObject* backdrop = nullptr;  // root's sibling just under it, shown exactly while root is
  SceneObject* panel = nullptr;  // the popup's content goes here
  Text* title = nullptr;
  Button* close = nullptr;  // only when the popup can be dismissed
};

// The frame every popup shares: a dim backdrop over the whole window that takes every press, so no knife is
// thrown through a popup, and that stays still while the popup is scaled; a panel at panelPos from the
// middle; its title across the top; and, when onClose is given, a close control in the panel's top right.
PopupFrame BuildPopupFrame(SceneObject* parent, const std::string& name, const GameArt& art, Vec2 panelPos,
                           Vec2 panelSize, const std::string& title, std::function<void()> onClose = {});
