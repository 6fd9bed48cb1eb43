/*
 * Draws letters, currency signs, ticks, crosses and stars as thick strokes or filled polygons,
 * straight into the caller's canvas. The points are worked out from a centre and a size or radius,
 * so a mark keeps its shape at different sizes. Arc supplies the curved parts as point lists to be
 * joined with straight pieces, and CurrencySign picks one of the sign methods by its text.
 */
#include "scene/art/GlyphPainter.h"

#include <cmath>

// Gives steps + 1 points with both ends included, and runs backwards when a1 is below a0. With y
// down, growing angles turn clockwise on screen. steps must be at least 1, since it is a divisor.
Canvas::Path GlyphPainter::Arc(Vec2 centre, float radius, float a0, float a1, int steps) {
  Canvas::Path p;
  for (int i = 0; i <= steps; ++i) {
    float a = a0 + (a1 - a0) * float(i) / float(steps);
    p.push_back(centre + Vec2{std::cos(a), std::sin(a)} * radius);
  }
  return p;
}

void GlyphPainter::LetterP(Canvas& c, Vec2 m, float size, const Paint& fill) {
  float w = size * 0.2f;
  // Top and bottom are drawn in by half the stroke so that its thickness stays inside the box: for
  // size 100, w is 20 and the stem runs from 40 above m to 40 below.
  float left = m.x - size * 0.22f, top = m.y - size * 0.5f + w * 0.5f, bottom = m.y + size * 0.5f - w * 0.5f;
  float bowlR = size * 0.2f;
  float mid = top + 2 * bowlR;
  Canvas::Path p{{left, bottom}, {left, top}};
  Canvas::Path arc = Arc({left + size * 0.14f, top + bowlR}, bowlR, -math::PI * 0.5f, math::PI * 0.5f, 14);
  p.insert(p.end(), arc.begin(), arc.end());
  p.push_back({left, mid});
  c.StrokePath(p, w, fill);
}

void GlyphPainter::Dollar(Canvas& c, Vec2 m, float size, const Paint& fill) {
  float r = size * 0.19f;
  // The upper arc runs from the right over the top and left side down to m, and the lower one goes
  // on from m to the lower left. Both contain m, so the lower arc's first point is skipped to
  // avoid a doubled one.
  Canvas::Path s = Arc({m.x, m.y - r}, r, -math::PI / 6, -math::PI * 1.5f, 16);
  Canvas::Path lower = Arc({m.x, m.y + r}, r, -math::PI * 0.5f, math::PI * 5 / 6, 16);
  s.insert(s.end(), lower.begin() + 1, lower.end());
  c.StrokePath(s, size * 0.16f, fill);
  c.StrokeLine({m.x, m.y - size * 0.5f}, {m.x, m.y + size * 0.5f}, size * 0.1f, fill);
}

void GlyphPainter::Real(Canvas& c, Vec2 m, float size, const Paint& fill) {
  // An R beside a narrower dollar, both within the dollar's box.
  float w = size * 0.13f;
  float left = m.x - size * 0.46f, top = m.y - size * 0.34f, bottom = m.y + size * 0.34f;
  float bowlR = size * 0.16f;
  float mid = top + 2 * bowlR;
  Canvas::Path r{{left, bottom}, {left, top}};
  Canvas::Path arc = Arc({left + size * 0.1f, top + bowlR}, bowlR, -math::PI * 0.5f, math::PI * 0.5f, 12);
  r.insert(r.end(), arc.begin(), arc.end());
  r.push_back({left, mid});
  c.StrokePath(r, w, fill);
  c.StrokeLine({left + size * 0.1f, mid}, {left + size * 0.34f, bottom}, w, fill);
  // For size 100 the R's leg ends 12 left of m, and this 80% dollar is centred 26 right of it,
  // which keeps the two apart.
  Dollar(c, {m.x + size * 0.26f, m.y}, size * 0.8f, fill);
}

void GlyphPainter::Dong(Canvas& c, Vec2 m, float size, const Paint& fill) {
  // A round d with a bar through its stem and a line under it.
  float w = size * 0.13f;
  float r = size * 0.2f;
  Vec2 bowl{m.x - size * 0.06f, m.y + size * 0.08f};
  float stem = bowl.x + r;
  c.Ring(bowl, r, w * 0.5f, fill);
  c.StrokeLine({stem, m.y - size * 0.46f}, {stem, bowl.y + r + w * 0.3f}, w, fill);
  c.StrokeLine({stem - size * 0.2f, m.y - size * 0.3f}, {stem + size * 0.12f, m.y - size * 0.3f}, w * 0.8f, fill);
  c.StrokeLine({m.x - size * 0.32f, m.y + size * 0.46f}, {m.x + size * 0.28f, m.y + size * 0.46f}, w * 0.8f, fill);
}

void GlyphPainter::Yen(Canvas& c, Vec2 m, float size, const Paint& fill) {
  float w = size * 0.14f;
  float fork = m.y - size * 0.02f;
  c.StrokePath({{m.x - size * 0.32f, m.y - size * 0.46f}, {m.x, fork}, {m.x + size * 0.32f, m.y - size * 0.46f}}, w,
               fill);
  c.StrokeLine({m.x, fork}, {m.x, m.y + size * 0.48f}, w, fill);
  for (float y : {m.y + size * 0.1f, m.y + size * 0.28f})
    c.StrokeLine({m.x - size * 0.26f, y}, {m.x + size * 0.26f, y}, w * 0.7f, fill);
}

GlyphPainter::Glyph GlyphPainter::CurrencySign(std::string_view symbol) {
  static constexpr struct {
    std::string_view symbol;
    Glyph draw;
  } SIGNS[] = {{"$", &Dollar}, {"R$", &Real}, {"₫", &Dong}, {"¥", &Yen}};
  // The whole text has to match, so "R$" is not taken for "$". Signs outside ASCII are compared
  // byte by byte, so symbol must use this file's encoding.
  for (const auto& sign : SIGNS)
    if (sign.symbol == symbol) return sign.draw;
  return nullptr;
}

void GlyphPainter::Check(Canvas& c, Vec2 m, float size, const Paint& fill) {
  c.StrokePath({{m.x - size * 0.36f, m.y + size * 0.02f},
                {m.x - size * 0.1f, m.y + size * 0.28f},
                {m.x + size * 0.38f, m.y - size * 0.26f}},
               size * 0.18f, fill);
}

void GlyphPainter::Cross(Canvas& c, Vec2 m, float size, float width, const Paint& fill) {
  float h = size * 0.5f;
  c.StrokeLine({m.x - h, m.y - h}, {m.x + h, m.y + h}, width, fill);
  c.StrokeLine({m.x - h, m.y + h}, {m.x + h, m.y - h}, width, fill);
}

Canvas::Path GlyphPainter::StarPath(Vec2 m, float outer, float inner, int points, float rotation) {
  Canvas::Path p;
  // Outer and inner corners alternate, starting with an outer one straight up at rotation 0. Five
  // points give 10 corners, 36 degrees apart.
  for (int i = 0; i < points * 2; ++i) {
    float a = rotation - math::PI * 0.5f + math::PI * float(i) / float(points);
    float r = i % 2 == 0 ? outer : inner;
    p.push_back(m + Vec2{std::cos(a), std::sin(a)} * r);
  }
  return p;
}

void GlyphPainter::Star(Canvas& c, Vec2 m, float outer, float inner, int points, const Paint& fill) {
  c.FillPolygon(StarPath(m, outer, inner, points, 0), fill);
}
