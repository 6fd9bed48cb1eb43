/*
 * Paints the round target from back to front on one canvas. A per-pixel pass lays down the gold
 * band and the velvet disc with soft edges, and the ornaments follow: beads, band gems, a filigree
 * ring, the star and its centre gem. Positions come from the canvas centre and from radius or
 * band, so the layers stay aligned when the target is resized. The canvas should be at least twice
 * the radius wide, or the rim is cut off.
 */
#include "scene/art/JewelTargetPainter.h"

#include <cmath>

#include "scene/art/FastMath.h"
#include "scene/art/GemPainter.h"
#include "scene/art/GlyphPainter.h"

namespace {
constexpr int BANDS = 8;  // rows shaded on this many threads
using fastmath::Smooth;
const Color GOLD_LIGHT = Color::RGB8(255, 240, 160);
const Color GOLD = Color::RGB8(236, 180, 50);
const Color GOLD_DARK = Color::RGB8(140, 88, 14);
const Color GEMS[3] = {Color::RGB8(230, 30, 70), Color::RGB8(40, 120, 255), Color::RGB8(30, 200, 110)};
}  // namespace

Canvas JewelTargetPainter::Draw(uint32_t, int size, float radius) {
  Canvas c(size, size);
  const float cx = size * 0.5f, cy = size * 0.5f;
  // Inner edge of the gold band, which is 34 px wide at any radius. The velvet shading divides by
  // this value, so radius must be well above 34.
  const float band = radius - 34;
  const Color velvetIn = Color::RGB8(120, 44, 160), velvetOut = Color::RGB8(40, 10, 66);

  // The function runs on several threads at once, so it may only read what it captures and write
  // its own pixel.
  c.ShadeInBands(
      [&](int x, int y, Color& out) {
        float fx = float(x) + 0.5f, fy = float(y) + 0.5f, dx = fx - cx, dy = fy - cy;
        float r = std::sqrt(dx * dx + dy * dy);
        if (r > radius + 1) return;
        // Fades the rim over one pixel: with radius 150, cover is 1 at r = 149.5, 0.5 at 150 and 0
        // at 150.5.
        float cover = math::Clamp01(radius - r + 0.5f);
        // Avoids dividing by zero at the exact centre, which a pixel centre hits when size is odd.
        float inv = r > 0.001f ? 1.f / r : 0.f;
        float ux = dx * inv, uy = dy * inv;
        Color col;
        if (r > band) {
          // gold band: lit on the top-left, knurled ridges across it
          float facing = -(ux + uy) * 0.7071f;
          float across = (r - band) / (radius - band);
          float bevel = across < 0.2f ? -0.25f : (across > 0.85f ? 0.25f * facing - 0.15f : 0.f);
          // The factor (across - 0.5) changes sign in the middle of the band, so its two halves
          // shade like opposite slopes and the band looks rounded. At the top-left, where facing
          // is 1, the mix is 0.39 at across = 0.3 and 0.71 at 0.7.
          col = math::Lerp(GOLD_DARK, GOLD_LIGHT, math::Clamp01(0.55f + 0.4f * facing * (across - 0.5f) * 2 + bevel));
          if (r < band + 3) col = GOLD_DARK * 0.6f;
        } else {
          float t = r / band;
          col = math::Lerp(velvetIn, velvetOut, t * t);
          // faint diamond lattice
          float u = (dx + dy) * 0.04f, v = (dx - dy) * 0.04f;
          // Distance to the nearest whole number, so a line runs wherever u or v is whole. One
          // unit is 25 in dx + dy, or about 17.7 px between lines, and the 0.06 fade below is
          // about 1 px.
          float lu = std::fabs(u - std::round(u)), lv = std::fabs(v - std::round(v));
          float line = 1 - Smooth(0.0f, 0.06f, std::min(lu, lv));
          col = math::Lerp(col, GOLD, line * 0.28f * (1 - t * 0.5f));
          col = col * (1 - 0.3f * Smooth(band - 16, band, r));
        }
        col.a = 1;
        // The colour is stored already multiplied by its coverage.
        out = {col.r * cover, col.g * cover, col.b * cover, cover};
      },
      BANDS);

  for (int i = 0; i < 40; ++i) {
    float a = float(i) / 40.f * 2 * math::PI;
    GemPainter::Sphere(c, {cx + std::cos(a) * (band - 8), cy + std::sin(a) * (band - 8)}, 3.6f, GOLD_LIGHT, GOLD,
                       GOLD_DARK);
  }
  // Twelve is a multiple of the three gem colours, so the pattern closes without two equal
  // neighbours. The gems sit at radius - 17, the middle of the band.
  for (int i = 0; i < 12; ++i) {
    float a = float(i) / 12.f * 2 * math::PI;
    GemPainter::Draw(c, {cx + std::cos(a) * (radius - 17), cy + std::sin(a) * (radius - 17)}, 9.5f, GEMS[i % 3]);
  }
  // filigree ring with small emeralds between the star's points
  c.Ring({cx, cy}, radius * 0.58f, 3.f, Paint(GOLD_DARK));
  c.Ring({cx, cy}, radius * 0.58f, 1.6f, Paint(GOLD_LIGHT));
  for (int i = 0; i < 24; ++i) {
    float a = float(i) / 24.f * 2 * math::PI;
    GemPainter::Sphere(c, {cx + std::cos(a) * radius * 0.63f, cy + std::sin(a) * radius * 0.63f}, 2.6f, GOLD_LIGHT,
                       GOLD, GOLD_DARK);
  }
  // golden star with two-tone rays
  const int rays = 8;
  Canvas::Path star = GlyphPainter::StarPath({cx, cy}, radius * 0.5f, radius * 0.2f, rays, 0);
  Canvas::Path shadow = star;
  for (Vec2& p : shadow) p = p + Vec2{4, 6};
  c.FillPolygon(shadow, Paint(Color(0, 0, 0, 0.4f)));
  // Fills the star as a fan of triangles from the centre, one for each outline edge, with the
  // modulo joining the last point to the first. Brightness follows the direction of the edge's
  // middle, and odd edges are darkened so that the two halves of a ray differ.
  for (size_t i = 0; i < star.size(); ++i) {
    Vec2 a = star[i], b = star[(i + 1) % star.size()];
    Vec2 mid = (a + b) * 0.5f - Vec2{cx, cy};
    float len = mid.Length();
    float facing = len > 0 ? -(mid.x + mid.y) * 0.7071f / len : 0;
    Color col = math::Lerp(GOLD_DARK, GOLD_LIGHT, 0.5f + 0.5f * facing);
    if (i % 2 == 1) col = col * 0.82f;
    col.a = 1;
    c.FillPolygon({{cx, cy}, a, b}, Paint(col));
  }
  for (int i = 0; i < rays; ++i) {
    // The half step turns the gems 22.5 degrees away from straight up, into the gaps between rays.
    float a = (float(i) + 0.5f) / rays * 2 * math::PI - math::PI * 0.5f;
    GemPainter::Draw(c, {cx + std::cos(a) * radius * 0.58f, cy + std::sin(a) * radius * 0.58f}, 6.5f,
                     Color::RGB8(40, 220, 140), 6);
  }
  GemPainter::Draw(c, {cx, cy}, radius * 0.13f, GEMS[0], 10);
  c.SetAtop(true);
  c.Ring({cx, cy}, radius - 1.5f, 3.f, Paint(Color::RGB8(70, 40, 6)).Fade(0.8f));
  c.SetAtop(false);
  return c;
}
