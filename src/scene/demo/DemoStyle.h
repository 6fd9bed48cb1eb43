#pragma once
#include "engine/core/Math.h"
#include "scene/kit/UiKit.h"

// The demo's palette, type and world placement, so every panel and label agrees.
struct DemoStyle {
  // One display family: the bold cut for headings and buttons, the regular cut for body text.
  static constexpr const char* FONT_DISPLAY = "sans-bold";
  static constexpr const char* FONT_BODY = "sans";

  static constexpr Color PANEL = Color::RGB8(58, 46, 124);
  static constexpr Color WELL = Color::RGB8(30, 23, 76, 255);
  static constexpr Color CHIP = Color::RGB8(36, 28, 90, 235);
  static constexpr Color TEXT = Color::RGB8(255, 255, 255);
  static constexpr Color TEXT_SOFT = Color::RGB8(196, 186, 255);
  static constexpr Color TEXT_DIM = Color::RGB8(140, 128, 210);
  static constexpr Color GOLD = Color::RGB8(255, 206, 72);
  static constexpr Color ORANGE = Color::RGB8(255, 150, 48);
  static constexpr Color GREEN = Color::RGB8(130, 226, 112);
  static constexpr Color HALO = Color::RGB8(140, 110, 255, 46);
  static constexpr Color SEGMENT = Color::RGB8(120, 110, 190);
  static constexpr Color DOT = Color::RGB8(96, 84, 170);

  // The type scale in canvas units; few sizes, since each one opens its font once more.
  static constexpr float TITLE_SIZE = 124;
  static constexpr float BUTTON_SIZE = 54;
  static constexpr float HEADING_SIZE = 36;
  static constexpr float BODY_SIZE = 36;
  static constexpr float SMALL_SIZE = 28;
  // The demo's texts wrap to their boxes: the display cut for headings and buttons, the body cut for the rest.
  static constexpr ui::TextStyle Display(float size, Color color, TextAlignment align = TextAlignment::MiddleLeft) {
    return {size, color, align, FONT_DISPLAY, true};
  }
  static constexpr ui::TextStyle Body(float size, Color color, TextAlignment align = TextAlignment::MiddleLeft) {
    return {size, color, align, FONT_BODY, true};
  }

  // World: 12.8 units from top to bottom, 150 canvas units per world unit.
  static constexpr float ORTHO_SIZE = 6.4f;
  static constexpr Vec2 TARGET_POS{0, 2.35f};
  static constexpr Vec2 NOTE_POS{0, 0.5f};
  static constexpr Vec2 KNIFE_POS{0, -0.85f};
  static constexpr float KNIFE_SPEED = 22;  // metres per second at launch
};
