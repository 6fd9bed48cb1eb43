#pragma once
#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/ui/TextAlignment.h"

class SceneObject;
class Image;
class Text;
class Button;
class RectTransform;

// Small builders for the game's UI, so every screen shares one palette and one type.
namespace ui {
inline constexpr Color TEXT = Color::RGB8(255, 255, 255);
inline constexpr Color TEXT_DIM = Color::RGB8(196, 188, 235);
inline constexpr Color GOLD = Color::RGB8(255, 204, 77);
inline constexpr Color GREEN = Color::RGB8(92, 220, 132);
inline constexpr Color PANEL_TINT = Color::RGB8(255, 255, 255);
inline constexpr const char* FONT = "sans-bold";

// An element anchored at anchor (0..1 of the parent, y up) at offset pos, of the given size.
RectTransform* Place(SceneObject& obj, Vec2 anchor, Vec2 pos, Vec2 size, Vec2 pivot = {0.5f, 0.5f});
SceneObject* Node(SceneObject* parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size);
SceneObject* Stretch(SceneObject* parent, const std::string& name);
Image* AddImage(SceneObject& obj, const Sprite& sprite, Color color = Color::White(), bool sliced = false,
                bool raycast = false);
Text* AddText(SceneObject& obj, const std::string& text, float size, TextAlignment align = TextAlignment::MiddleCenter,
              Color color = TEXT);
// A rounded button with a label; the action is kept when code removes its own listeners.
Button* AddButton(SceneObject* parent, const std::string& name, const Sprite& sprite, const std::string& label,
                  Vec2 anchor, Vec2 pos, Vec2 size, std::function<void()> action);
}  // namespace ui
