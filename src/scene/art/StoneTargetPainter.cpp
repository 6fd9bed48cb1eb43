/*
 * Paints a round stone target, first as a per-pixel pass and then as vector details. The pass
 * mixes a mottled base colour with shading for the rim, a ring of ten blocks and a grooved centre,
 * and adds moss outside the centre. A skull, three cracks and a dark outline follow, painted atop
 * so that they stay on the disc. Noise, block tones and cracks come from the seed, and the tones
 * must be drawn before the shading that reads them.
 */
#include "scene/art/StoneTargetPainter.h"

#include <cmath>

#include "scene/art/ArtRng.h"
#include "scene/art/FastMath.h"
#include "scene/art/IconPainter.h"
#include "scene/art/NoiseGrid.h"
#include "scene/art/ValueNoise.h"

namespace {
constexpr int BANDS = 8;  // rows shaded on this many threads
using fastmath::Smooth;
constexpr int BLOCKS = 10;
}  // namespace

Canvas StoneTargetPainter::Draw(uint32_t seed, int size, float radius) {
  Canvas c(size, size);
  ValueNoise mass(seed + 101), speck(seed + 202), moss(seed + 303);
  ArtRng rng(seed + 404);
  const float cx = size * 0.5f, cy = size * 0.5f;
  const float rOut = radius - 7, rIn = radius * 0.72f, groove = radius * 0.44f;
  const Color dark = Color::RGB8(84, 88, 102), light = Color::RGB8(170, 174, 186);
  float blockTone[BLOCKS];
  for (float& t : blockTone) t = rng.Range(0.88f, 1.08f);
  const float offset = rng.Range(0.f, 1.f);
  // These two fields vary slowly enough for samples 4 pixels apart; the fine speckle is evaluated
  // directly at each pixel.
  NoiseGrid massField(size, size, 4, [&](float x, float y) { return mass.Fractal(x * 0.012f, y * 0.012f, 3); });
  NoiseGrid mossField(size, size, 4, [&](float x, float y) { return moss.Fractal(x * 0.03f, y * 0.03f, 2); });

  c.ShadeInBands(
      [&](int x, int y, Color& out) {
        float fx = float(x) + 0.5f, fy = float(y) + 0.5f, dx = fx - cx, dy = fy - cy;
        float r = std::sqrt(dx * dx + dy * dy);
        if (r > radius + 1) return;
        float cover = math::Clamp01(radius - r + 0.5f);
        float n = massField.At(fx, fy);
        float s = speck.At(fx * 0.35f, fy * 0.35f);
        // Stretches the contrast: noise below about 0.08 gives the darkest stone and above about
        // 0.85 the lightest.
        Color col = math::Lerp(dark, light, math::Clamp01(n * 1.3f - 0.1f));
        col = col * (1.f + (s - 0.5f) * 0.14f);
        if (s > 0.82f) col = col * 0.82f;
        float inv = r > 0.001f ? 1.f / r : 0.f;
        float ux = dx * inv, uy = dy * inv;
        // chiselled edges catch the light from the top left: brightness follows the outward normal
        auto bevel = [](float dist, float nx, float ny, float width) {
          // The normal must point out of the raised part. One facing the top left gives 1 and a
          // factor of up to 1.38; one facing the bottom right goes down to 0.62.
          float lit = -(nx + ny) * 0.7071f;
          return 1.f + 0.38f * lit * (1 - Smooth(0.f, width, dist));
        };
        float shade = 1;
        if (r > rOut) {
          shade = (0.66f + 0.1f * Smooth(radius, rOut, r)) * bevel(radius - r, ux, uy, 4.f);
        } else if (r > rIn) {
          // Adding 0.5 turns the angle into 0 to 1 and keeps the block index from going negative;
          // the offset rotates the joints. With offset 0.3, a pixel straight to the right has a =
          // 0.8 and lies in block 8.
          float a = std::atan2(dy, dx) / (2 * math::PI) + 0.5f + offset;
          float u = a * BLOCKS;
          int block = fastmath::Floor(u) % BLOCKS;
          float f = fastmath::Fract(u);
          // The block's length in pixels at this radius, so that distances to the side joints can
          // be compared with the radial ones. At r = 160 it is about 100 pixels.
          float arc = 2 * math::PI * r / BLOCKS;
          // nearest edge of this block and the direction it faces
          float best = f * arc, nx = uy, ny = -ux;
          if ((1 - f) * arc < best) best = (1 - f) * arc, nx = -uy, ny = ux;
          if (r - rIn < best) best = r - rIn, nx = -ux, ny = -uy;
          if (rOut - r < best) best = rOut - r, nx = ux, ny = uy;
          shade = blockTone[block] * bevel(best, nx, ny, 7.f);
          // Darkens the joints: the factor rises from 0.4 at the very edge to 0.65 at 2.2 pixels.
          if (best < 2.2f) shade *= 0.4f + 0.25f * best / 2.2f;
        } else {
          // The groove darkens to half at its middle. On either side the normals point towards it,
          // so its two banks catch the light oppositely.
          float g = std::fabs(r - groove);
          if (g < 3.f)
            shade = 0.5f + 0.2f * g / 3.f;
          else if (r < groove)
            shade = 1.06f * bevel(groove - r, ux, uy, 6.f);
          else
            shade = bevel(r - groove, -ux, -uy, 6.f);
          if (r > rIn - 8) shade *= 0.75f + 0.25f * Smooth(rIn, rIn - 8, r);
        }
        col = col * shade;
        if (r > rIn) {
          float m = mossField.At(fx, fy);
          if (m > 0.66f) col = math::Lerp(col, Color::RGB8(74, 104, 58), Smooth(0.66f, 0.76f, m) * 0.6f);
        }
        col = col * (1.f + 0.13f * (-(dx + dy) / (radius * 1.41421f)));
        col.a = 1;
        out = {col.r * cover, col.g * cover, col.b * cover, cover};
      },
      BANDS);

  // a skull in relief on the centre stone, with its shadow cut into the face
  c.SetAtop(true);
  const Vec2 skullAt{cx, cy + 4};
  const float skullSize = radius * 0.55f;
  // the skull stays within half its size of its centre: paint it on just that window
  const int half = int(std::ceil(skullSize * 0.5f)) + 4;
  Canvas relief = Canvas::Window(int(skullAt.x) - half, int(skullAt.y) - half, 2 * half, 2 * half);
  IconPainter::DrawSkull(relief, skullAt, skullSize, Color::RGB8(196, 198, 206), Color::RGB8(46, 48, 58));
  // The window keeps full-canvas coordinates, so the offsets here are just the shadow's shift and
  // zero for the skull.
  c.Draw(relief.Tinted(Color(0, 0, 0, 0.45f)), 4, 6);
  c.Draw(relief, 0, 0, 0.92f);
  // cracks
  for (int i = 0; i < 3; ++i) {
    // A crack starts on the rim and takes six inward steps of at most 0.1 radius, turning up to
    // 0.35 radians each time, so it ends at least 0.4 radius from the centre.
    float a = rng.Range(0, 2 * math::PI);
    Canvas::Path p;
    float r = radius;
    Vec2 q{cx + std::cos(a) * r, cy + std::sin(a) * r};
    for (int j = 0; j < 7; ++j) {
      p.push_back(q);
      a += rng.Range(-0.35f, 0.35f);
      float step = radius * rng.Range(0.06f, 0.1f);
      q = q - Vec2{std::cos(a), std::sin(a)} * step;
    }
    // The wider pale line goes first and is left showing on both sides of the dark one as a
    // chipped edge.
    c.FillPolygon(Canvas::Thicken(p, 3.6f), Paint(Color::RGB8(220, 222, 230)).Fade(0.3f));
    c.FillPolygon(Canvas::Thicken(p, 1.8f), Paint(Color::RGB8(30, 30, 38)).Fade(0.9f));
  }
  c.Ring({cx, cy}, radius - 1.5f, 3.f, Paint(Color::RGB8(20, 20, 28)).Fade(0.7f));
  c.SetAtop(false);
  return c;
}
