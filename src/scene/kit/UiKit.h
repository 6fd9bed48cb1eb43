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

// Builders for every screen's UI, one palette and one type; the controls are in UiKitControls.h.
// Placement: anchor (0..1 of the parent, (0,0) bottom left), pos = the centre's offset from it in canvas units, y up.
namespace ui {
inline constexpr Color TEXT = Color::RGB8(255, 255, 255);
inline constexpr Color TEXT_DIM = Color::RGB8(196, 188, 235);
inline constexpr Color GOLD = Color::RGB8(255, 204, 77);
inline constexpr Color GREEN = Color::RGB8(92, 220, 132);
inline constexpr Color PANEL_TINT = Color::RGB8(255, 255, 255);
inline constexpr Color TEXT_SHADOW = Color::RGB8(10, 6, 34, 150);
inline constexpr Vec2 TEXT_SHADOW_OFFSET{0, -4};
inline constexpr const char* FONT = "sans-bold";

inline constexpr Vec2 BOTTOM_LEFT{0, 0}, BOTTOM{0.5f, 0}, BOTTOM_RIGHT{1, 0};
inline constexpr Vec2 LEFT{0, 0.5f}, CENTRE{0.5f, 0.5f}, RIGHT{1, 0.5f};
inline constexpr Vec2 TOP_LEFT{0, 1}, TOP{0.5f, 1}, TOP_RIGHT{1, 1};

// How a text looks. size 0 on a caption: 0.42 of the control's height.
struct TextStyle {
  float size = 0;
  Color color = TEXT;
  TextAlignment align = TextAlignment::MiddleCenter;
  const char* font = FONT;
  bool wrap = false;  // false: one line, running past the right edge
};

// A control's label: centred on it, lifted by a fraction of its height (faces with a lower lip),
// shadowed when it stays put.
struct Caption {
  TextStyle style;
  float lift = 0;
  bool shadowed = false;
};

struct ButtonLook {
  Caption caption;
  float borderScale = 1;  // canvas units per border pixel of the face
  Color pressedColor = Color::RGB8(200, 200, 200);
  bool punch = false;  // a click gives the button a springy punch
};

RectTransform* Place(SceneObject& obj, Vec2 anchor, Vec2 pos, Vec2 size, Vec2 pivot = CENTRE);
SceneObject* Node(SceneObject* parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size);
SceneObject* Stretch(SceneObject* parent, const std::string& name);

// Graphics on an object that is already placed.
Image* AddImage(SceneObject& obj, const Sprite& sprite, Color color = Color::White(), bool sliced = false,
                bool raycast = false);
Text* AddText(SceneObject& obj, const std::string& text, const TextStyle& style);
Text* AddText(SceneObject& obj, const std::string& text, float size, TextAlignment align = TextAlignment::MiddleCenter,
              Color color = TEXT);
Text* AddCaption(SceneObject& control, const std::string& text, const Caption& caption);

// Placed children. A panel is a nine-slice face that takes presses; a picture keeps its aspect and lets them through.
Image* MakePanel(SceneObject* parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size, const Sprite& face,
                 float borderScale = 1);
Image* MakePicture(SceneObject* parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size,
                   const Sprite& sprite, Color tint = Color::White());
// A shadowed label is a holder with a soft dark copy ("Shadow") under the text ("Text"): for texts that stay put.
Text* MakeLabel(SceneObject* parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size,
                const std::string& text, const TextStyle& style, bool shadowed = false);
// A nine-slice button with an optional label; the action is kept when code removes its own listeners.
Button* MakeButton(SceneObject* parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size, const Sprite& face,
                   const std::string& label, std::function<void()> action, const ButtonLook& look = {});
}  // namespace ui
