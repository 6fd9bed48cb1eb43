/*
 * Paints gems and beads as stacked shapes, back to front: setting, dark base, facets, flat top,
 * then glints. The order matters, as each layer covers part of the one below.
 */
#include "scene/art/GemPainter.h"

#include <cmath>

namespace {
// Alpha is left alone. A k above 1 brightens, and nothing here clamps the result.
Color Scale(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }
}  // namespace

void GemPainter::Draw(Canvas& c, Vec2 m, float r, Color colour, int facets) {
  const Color goldDark = Color::RGB8(120, 76, 10), gold = Color::RGB8(250, 206, 80);
  c.FillCircle(m, r * 1.22f, Paint(goldDark));
  c.FillCircle(m, r * 1.14f, Paint::Linear({m.x - r, m.y - r}, {m.x + r, m.y + r}, Color::RGB8(255, 240, 170), gold));
  c.FillCircle(m, r * 1.02f, Paint(Scale(colour, 0.35f)));
  Canvas::Path outer, inner;
  for (int i = 0; i < facets; ++i) {
    // The half step turns the corners so that, with 8 facets, they sit at 22.5, 67.5 degrees and
    // so on, and facet 0 faces 45 degrees, the lower right.
    float a = (float(i) + 0.5f) / float(facets) * 2 * math::PI;
    outer.push_back(m + Vec2{std::cos(a), std::sin(a)} * r * 0.95f);
    inner.push_back(m + Vec2{std::cos(a), std::sin(a)} * r * 0.52f);
  }
  const Vec2 light{-0.7071f, -0.7071f};
  for (int i = 0; i < facets; ++i) {
    int j = (i + 1) % facets;
    Vec2 mid = (outer[i] + outer[j]) * 0.5f - m;
    float len = mid.Length();
    // Cosine between the facet's direction and the light. With 8 facets, the upper-left one gets 1
    // and k = 1.2, the lower-right one -1 and k = 0.3. A zero radius gives len 0, hence the guard.
    float facing = len > 0 ? (mid.x * light.x + mid.y * light.y) / len : 0;
    float k = 0.75f + 0.45f * facing;
    c.FillPolygon({outer[i], outer[j], inner[j], inner[i]}, Paint(Scale(colour, k)));
  }
  c.FillPolygon(inner, Paint::Linear({m.x - r * 0.5f, m.y - r * 0.5f}, {m.x + r * 0.5f, m.y + r * 0.5f},
                                     Scale(colour, 1.5f), Scale(colour, 0.95f)));
  c.FillCircle({m.x - r * 0.3f, m.y - r * 0.32f}, r * 0.16f, Paint(Color(1, 1, 1, 0.9f)));
  c.FillCircle({m.x + r * 0.35f, m.y + r * 0.3f}, r * 0.07f, Paint(Color(1, 1, 1, 0.6f)));
}

void GemPainter::Sphere(Canvas& c, Vec2 m, float r, Color light, Color mid, Color dark) {
  c.FillCircle(m, r,
               Paint::Radial({m.x - r * 0.35f, m.y - r * 0.4f}, r * 1.5f, {{0.f, light}, {0.45f, mid}, {1.f, dark}}));
}
