#include "scene/art/WoodTargetPainter.h"

#include <cmath>

#include "scene/art/ArtRng.h"
#include "scene/art/FastMath.h"
#include "scene/art/NoiseGrid.h"
#include "scene/art/ValueNoise.h"

namespace {
constexpr int BANDS = 8;  // rows shaded on this many threads
using fastmath::Mix;
using fastmath::Smooth;

const Color EARLY = Color::RGB8(238, 190, 124);
const Color LATE = Color::RGB8(176, 110, 58);
const Color SAP = Color::RGB8(246, 214, 156);
const Color BARK_DARK = Color::RGB8(58, 34, 20);
const Color BARK_LIGHT = Color::RGB8(112, 72, 42);
}  // namespace

Canvas WoodTargetPainter::Draw(uint32_t seed, int size, float radius) {
  Canvas c(size, size);
  ValueNoise warp(seed), grain(seed * 7 + 1), bark(seed * 13 + 5);
  ArtRng rng(seed);
  const float cx = size * 0.5f, cy = size * 0.5f;
  const float barkWidth = radius * 0.075f;
  const Vec2 pith{cx + rng.Range(-10.f, 10.f), cy + rng.Range(-10.f, 10.f)};
  const float spacing = radius / 15.f;
  // the ring warp is low frequency: sample it on a coarse grid
  NoiseGrid warpField(size, size, 8, [&](float x, float y) { return warp.Fractal(x * 0.007f, y * 0.007f, 2) - 0.5f; });
  NoiseGrid jitterField(size, size, 8, [&](float x, float y) { return warp.At(x * 0.02f + 3, y * 0.02f); });

  c.ShadeInBands(
      [&](int x, int y, Color& out) {
        float fx = float(x) + 0.5f, fy = float(y) + 0.5f;
        float dx = fx - cx, dy = fy - cy;
        float r = std::sqrt(dx * dx + dy * dy);
        if (r > radius + 1) return;
        float cover = math::Clamp01(radius - r + 0.5f);
        float inv = r > 0.001f ? 1.f / r : 0.f;
        float ux = dx * inv, uy = dy * inv;

        // bark: fissures run along the radius, so sample noise by direction
        float barkEdge = radius - barkWidth + (bark.At(ux * 9 + 40, uy * 9) - 0.5f) * barkWidth * 0.8f +
                         (bark.At(ux * 40 - 20, uy * 40) - 0.5f) * barkWidth * 0.35f;
        Color col;
        if (r > barkEdge) {
          float fissure = bark.Fractal(ux * 70, uy * 70 + r * 0.08f, 2);
          col = Mix(BARK_DARK, BARK_LIGHT, fissure * 1.3f - 0.15f);
          float inner = Smooth(barkEdge, barkEdge + 2.5f, r);
          Color cambium = Color::RGB8(150, 96, 52);
          col = Mix(cambium, col, inner);
          col = col * (0.8f + 0.2f * Smooth(radius, radius - barkWidth * 0.5f, r));
        } else {
          float px = fx - pith.x, py = fy - pith.y;
          float rp = std::sqrt(px * px + py * py);
          float w = warpField.At(fx, fy);
          float rw = rp + w * 26.f * Smooth(0, radius * 0.4f, rp) + w * 4.f;
          float phase = rw / spacing + jitterField.At(fx, fy) * 0.6f;
          float f = fastmath::Fract(phase);
          float ringDark = 0.5f * f * f * f * f + 0.45f * Smooth(0.86f, 0.96f, f) * (1 - Smooth(0.96f, 1.f, f));
          col = Mix(EARLY, LATE, ringDark);
          // sapwood lightens the outer rings
          col = Mix(col, SAP, Smooth(barkEdge - radius * 0.16f, barkEdge - 4, r) * 0.45f);
          // medullary rays and pores give the end grain its texture
          float rays = grain.At(ux * 55 + 11, uy * 55 - 7);
          float pores = grain.At(fx * 0.55f, fy * 0.55f);
          float tone = 1.f + (rays - 0.5f) * 0.08f + (pores - 0.5f) * 0.10f;
          col = col * tone;
          // shade under the bark lip
          col = col * (1.f - 0.25f * Smooth(barkEdge - 12, barkEdge, r));
          float pithDark = 1 - Smooth(0, spacing * 0.5f, rp);
          col = Mix(col, LATE * 0.8f, pithDark * 0.6f);
        }
        // light from the top left
        float light = 1.f + 0.10f * (-(dx + dy) / (radius * 1.41421f));
        col = col * light;
        col.a = 1;
        out = {col.r * cover, col.g * cover, col.b * cover, cover};
      },
      BANDS);

  // drying checks: thin wedges that open towards the bark
  int cracks = rng.Int(3, 6);
  c.SetAtop(true);
  for (int i = 0; i < cracks; ++i) {
    float angle = rng.Range(0, 2 * math::PI);
    float len = radius * rng.Range(0.2f, 0.45f);
    float start = rng.Range(4.f, radius * 0.12f);
    float width = rng.Range(2.5f, 4.5f);
    Canvas::Path left, right;
    for (int j = 0; j <= 8; ++j) {
      float t = float(j) / 8.f;
      float a = angle + rng.Range(-0.04f, 0.04f);
      Vec2 dir{std::cos(a), std::sin(a)}, side{-dir.y, dir.x};
      Vec2 p = pith + dir * (start + len * t);
      float half = 0.5f * width * t * (j == 8 ? 0.4f : 1.f);
      left.push_back(p + side * half);
      right.push_back(p - side * half);
    }
    Canvas::Path wedge(left.begin(), left.end());
    wedge.insert(wedge.end(), right.rbegin(), right.rend());
    c.FillPolygon(Canvas::Thicken(left, 1.6f), Paint(Color::RGB8(255, 226, 170)).Fade(0.4f));
    c.FillPolygon(wedge, Paint(Color::RGB8(70, 36, 16)).Fade(0.9f));
  }
  c.SetAtop(false);
  // soft sheen so the face reads as slightly rounded
  c.SetAtop(true);
  c.FillCircle({cx - radius * 0.3f, cy - radius * 0.35f}, radius * 0.75f,
               Paint::Radial({cx - radius * 0.3f, cy - radius * 0.35f}, radius * 0.75f, Color(1, 1, 0.9f, 0.12f),
                             Color(1, 1, 0.9f, 0.f)));
  // darker rim bevel
  c.Ring({cx, cy}, radius - 1.5f, 3.f, Paint(Color::RGB8(30, 16, 8)).Fade(0.7f));
  c.SetAtop(false);
  return c;
}
