#pragma once
#include <string_view>

#include "scene/art/Canvas.h"

// Simple stroked marks used on notes, icons and buttons; each fits a box `size` pixels tall.
class GlyphPainter {
 public:
  static void LetterP(Canvas& c, Vec2 centre, float size, const Paint& fill);
  static void Dollar(Canvas& c, Vec2 centre, float size, const Paint& fill);
  // The other currencies' signs, each in the same box as the dollar.
  static void Real(Canvas& c, Vec2 centre, float size, const Paint& fill);  // R$
  static void Dong(Canvas& c, Vec2 centre, float size, const Paint& fill);
  static void Yen(Canvas& c, Vec2 centre, float size, const Paint& fill);
  // The glyph of the currency written symbol ("$", "R$", "₫", "¥"), or nullptr for another.
  using Glyph = void (*)(Canvas& c, Vec2 centre, float size, const Paint& fill);
  static Glyph CurrencySign(std::string_view symbol);
  static void Check(Canvas& c, Vec2 centre, float size, const Paint& fill);
  static void Cross(Canvas& c, Vec2 centre, float size, float width, const Paint& fill);
  static void Star(Canvas& c, Vec2 centre, float outer, float inner, int points, const Paint& fill);
  static Canvas::Path StarPath(Vec2 centre, float outer, float inner, int points, float rotation);
  // Arc from angle a0 to a1 (radians, y down), as points.
  static Canvas::Path Arc(Vec2 centre, float radius, float a0, float a1, int steps);
};
