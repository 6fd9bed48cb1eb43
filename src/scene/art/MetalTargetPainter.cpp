/*
 * Paints a round brushed-metal target in one call, working from the back to the front. A per-pixel
 * pass first picks rim, strap, plate, raised ring or hub by distance from the centre, and stores
 * colour already multiplied by edge coverage. Vector details then go on top in paint order:
 * scratches, rivets, the hub bolt and a dark outline. Noise and random numbers come from the seed,
 * so the order of the random draws is part of the picture.
 */
#include "scene/art/MetalTargetPainter.h"

#include <cmath>

#include "scene/art/ArtRng.h"
#include "scene/art/FastMath.h"
#include "scene/art/GemPainter.h"
#include "scene/art/ValueNoise.h"

namespace {
constexpr int BANDS = 8;  // rows shaded on this many threads
using fastmath::Smooth;
const Color RIVET_LIGHT = Color::RGB8(250, 252, 255);
const Color RIVET_MID = Color::RGB8(150, 160, 176);
const Color RIVET_DARK = Color::RGB8(50, 56, 70);
}  // namespace

Canvas MetalTargetPainter::Draw(uint32_t seed, int size, float radius) {
  Canvas c(size, size);
  ValueNoise brush(seed + 505);
  ArtRng rng(seed + 606);
  const float cx = size * 0.5f, cy = size * 0.5f;
  // With a radius of 200 the rim starts at 174, the raised ring spans 70 to 84, and straps reach
  // 17 pixels to either side of their centre line.
  const float rim = radius - 26, hubOut = radius * 0.42f, hubIn = radius * 0.35f, strapHalf = 17;
  const Vec2 straps[2] = {{0.7071f, 0.7071f}, {0.7071f, -0.7071f}};

  // The callback runs on several threads, so it writes just its own pixel and takes nothing from
  // rng, whose draws come later in a fixed order.
  c.ShadeInBands(
      [&](int x, int y, Color& out) {
        float fx = float(x) + 0.5f, fy = float(y) + 0.5f, dx = fx - cx, dy = fy - cy;
        float r = std::sqrt(dx * dx + dy * dy);
        if (r > radius + 1) return;
        // Gives a one-pixel soft edge: coverage is 1 at radius - 0.5, 0.5 at the radius and 0 half
        // a pixel beyond.
        float cover = math::Clamp01(radius - r + 0.5f);
        float inv = r > 0.001f ? 1.f / r : 0.f;
        float ux = dx * inv, uy = dy * inv;
        float spin = 2 * ux * uy;  // two highlight lobes of spun metal, top-left and bottom-right
        // The first noise coordinate follows the radius and the second varies slowly with
        // direction, so the grain forms streaks that run round the disc.
        float grain = brush.At(r * 0.9f, ux * 1.5f + uy * 2.5f) - 0.5f;
        float v;
        Color tint = Color::RGB8(176, 186, 202);
        if (r > rim) {
          tint = Color::RGB8(92, 100, 118);
          v = 0.9f + 0.25f * spin + grain * 0.1f;
          v *= 0.75f + 0.25f * Smooth(radius, radius - 5, r);
          if (r < rim + 3)
            v *= 0.55f;
          else if (r < rim + 6)
            v *= 1.25f;
        } else if (r > hubOut) {
          v = 0.86f + 0.2f * spin + grain * 0.16f;
          bool onStrap = false;
          for (const Vec2& d : straps) {
            // The cross product with a unit direction is the distance from the strap's centre
            // line; the dot product below tells which end the pixel is on. The straps overlap only
            // within about 24 pixels of the centre, which the hub hides once the radius passes 57.
            float across = std::fabs(dx * d.y - dy * d.x);
            if (across < strapHalf) {
              onStrap = true;
              float along = dx * d.x + dy * d.y;
              tint = Color::RGB8(120, 128, 146);
              v = 0.95f + 0.15f * (along > 0 ? 1.f : -1.f) * 0.3f + grain * 0.05f;
              if (across > strapHalf - 3)
                v *= 0.6f;
              else if (across < strapHalf - 3 && across > strapHalf - 6)
                v *= 1.15f;
            }
          }
          if (!onStrap && r > rim - 5) v *= 0.7f + 0.3f * Smooth(rim, rim - 5, r);
        } else if (r > hubIn) {
          // raised ring: bright on the top-left slope, dark on the bottom-right
          float slope = -(ux + uy) * 0.7071f;
          // The sign flips halfway across the ring, which makes it look rounded: at the top left
          // the outer half gets 1.35 and the inner half 0.65.
          v = 1.0f + 0.35f * slope * (r > (hubIn + hubOut) * 0.5f ? 1.f : -1.f);
        } else {
          tint = Color::RGB8(140, 150, 168);
          v = 0.85f + 0.28f * spin + grain * 0.12f;
        }
        Color col = tint * v;
        col = col * (1.f + 0.08f * (-(dx + dy) / (radius * 1.41421f)));
        col.a = 1;
        // Colour is scaled by coverage to match the alpha, since this pass writes premultiplied
        // pixels.
        out = {col.r * cover, col.g * cover, col.b * cover, cover};
      },
      BANDS);

  // Scratches may start near the rim and run up to 40 pixels, so they are painted atop to stay on
  // the disc.
  c.SetAtop(true);
  for (int i = 0; i < 14; ++i) {
    Vec2 a{cx + rng.Range(-radius * 0.7f, radius * 0.7f), cy + rng.Range(-radius * 0.7f, radius * 0.7f)};
    float ang = rng.Range(0, math::PI), len = rng.Range(12.f, 40.f);
    Vec2 b = a + Vec2{std::cos(ang), std::sin(ang)} * len;
    c.StrokeLine(a, b, 1.f, Paint(Color::White()).Fade(rng.Range(0.15f, 0.35f)));
  }
  c.SetAtop(false);
  for (int i = 0; i < 18; ++i) {
    // Rivets sit 20 degrees apart on the middle of the 26-pixel rim.
    float a = float(i) / 18.f * 2 * math::PI;
    Vec2 p{cx + std::cos(a) * (radius - 13), cy + std::sin(a) * (radius - 13)};
    c.FillCircle({p.x + 1, p.y + 1.5f}, 6.5f, Paint(Color(0, 0, 0, 0.45f)));
    GemPainter::Sphere(c, p, 5.5f, RIVET_LIGHT, RIVET_MID, RIVET_DARK);
  }
  for (const Vec2& d : straps) {
    for (float side : {-1.f, 1.f}) {
      for (float t : {0.55f, 0.7f}) {
        Vec2 p{cx + d.x * radius * t * side, cy + d.y * radius * t * side};
        c.FillCircle({p.x + 1, p.y + 1.5f}, 5.5f, Paint(Color(0, 0, 0, 0.4f)));
        GemPainter::Sphere(c, p, 4.6f, RIVET_LIGHT, RIVET_MID, RIVET_DARK);
      }
    }
  }
  // hex bolt in the hub
  Canvas::Path hex, face;
  // Corners start at 30 degrees, so the bolt has points at top and bottom. The gap between 0.15
  // and 0.12 of the radius shows as its sloped edge.
  for (int i = 0; i < 6; ++i) {
    float a = float(i) / 6.f * 2 * math::PI + math::PI / 6;
    hex.push_back({cx + std::cos(a) * radius * 0.15f, cy + std::sin(a) * radius * 0.15f});
    face.push_back({cx + std::cos(a) * radius * 0.12f, cy + std::sin(a) * radius * 0.12f});
  }
  Canvas::Path shadowHex = hex;
  for (Vec2& p : shadowHex) p = p + Vec2{3, 4};
  c.FillPolygon(shadowHex, Paint(Color(0, 0, 0, 0.4f)));
  c.FillPolygon(hex, Paint::Linear({cx - 30, cy - 30}, {cx + 30, cy + 30}, RIVET_LIGHT, RIVET_DARK));
  c.FillPolygon(face, Paint::Linear({cx - 20, cy - 20}, {cx + 20, cy + 20}, Color::RGB8(210, 218, 230), RIVET_MID));
  c.FillCircle({cx, cy}, radius * 0.05f, Paint(RIVET_DARK));
  c.SetAtop(true);
  c.Ring({cx, cy}, radius - 1.5f, 3.f, Paint(Color::RGB8(16, 18, 26)).Fade(0.8f));
  c.SetAtop(false);
  return c;
}
