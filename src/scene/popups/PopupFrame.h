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
  SceneObject* panel = nullptr;  // the popup's content goes here
  Text* title = nullptr;
  Button* close = nullptr;  // only when the popup can be dismissed
};

// The frame every popup shares: a dim backdrop that takes every press, so no knife is thrown through a
// popup; a panel at panelPos from the middle; its title across the top; and, when onClose is given, a close
// control in the panel's top right corner.
PopupFrame BuildPopupFrame(SceneObject* parent, const std::string& name, const GameArt& art, Vec2 panelPos,
                           Vec2 panelSize, const std::string& title, std::function<void()> onClose = {});
