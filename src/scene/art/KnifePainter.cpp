/*
 * Turns a KnifeStyle into a finished picture, tip up. Draw paints the blade, lets HiltPainter add
 * the hilt from the blade's base down, and finally puts one dark outline behind both. DrawBlade
 * gets its geometry from BladeOutline and its colours from MetalPalette, while FaceColour supplies
 * the patterned metals pixel by pixel. DrawLocked works on a picture that Draw has already made
 * and replaces its colours with a silhouette and a padlock.
 */
#include "scene/art/KnifePainter.h"

#include <cmath>

#include "scene/art/BladeOutline.h"
#include "scene/art/FastMath.h"
#include "scene/art/HiltPainter.h"
#include "scene/art/IconPainter.h"
#include "scene/art/MetalPalette.h"

namespace {
const Color OUTLINE = Color::RGB8(20, 14, 38);

// Converts a position on the colour wheel to a fully saturated colour, one turn per unit of h. For
// h = 0.55 the sector value is 3.3 and x is 1 - |1.3 - 1| = 0.7, which gives {0, 0.7, 1}, a sky
// blue.
Color Hue(float h) {
  h = fastmath::Fract(h) * 6;
  float x = 1 - std::fabs(std::fmod(h, 2.f) - 1);
  if (h < 1) return {1, x, 0, 1};
  if (h < 2) return {x, 1, 0, 1};
  if (h < 3) return {0, 1, x, 1};
  if (h < 4) return {0, x, 1, 1};
  if (h < 5) return {x, 0, 1, 1};
  return {1, 0, x, 1};
}

// Colour of a blade face at (x, y); t runs 0 at the tip to 1 at the base.
Color FaceColour(Metal metal, Color top, Color bottom, float x, float y, float t) {
  Color c = math::Lerp(top, bottom, math::Clamp01(t));
  if (metal == Metal::Damascus) {
    // The inner sine bends the bands sideways so they look folded; along y they repeat about every
    // 14 px.
    float wave = std::sin(y * 0.45f + 4.f * std::sin(x * 0.32f + y * 0.05f));
    float k = 1.f + 0.16f * wave;
    c = {c.r * k, c.g * k, c.b * k, 1};
  } else if (metal == Metal::Rainbow) {
    // The hue goes from 0.55 at the tip to 1.30 at the base, three quarters of the wheel, and the
    // small x term slants the bands.
    Color h = Hue(0.55f + t * 0.75f + x * 0.004f);
    float lum = (top.r + top.g + top.b) / 3.f > (bottom.r + bottom.g + bottom.b) / 3.f ? 1.f : 0.72f;
    c = math::Lerp(h, Color::White(), 0.28f) * lum;
    c.a = 1;
  }
  return c;
}
}  // namespace

Canvas KnifePainter::Draw(const KnifeStyle& style, int width, int height) {
  Canvas c(width, height);
  float cx = float(width) * 0.5f;
  DrawBlade(c, style, cx);
  HiltPainter::Draw(c, style, cx, TIP_Y + style.bladeLength, GRIP_BOTTOM);
  // Must come after the hilt: the grown silhouette covers blade and hilt together, so no outline
  // runs between them.
  c.DrawBehind(c.Dilated(2).Tinted(Color(OUTLINE.r, OUTLINE.g, OUTLINE.b, 0.92f)), 0, 0);
  return c;
}

void KnifePainter::DrawBlade(Canvas& c, const KnifeStyle& s, float cx) {
  BladeOutline b = BladeOutline::Build(s, cx, TIP_Y);
  MetalPalette m = MetalPalette::For(s.bladeMetal);
  const float len = s.bladeLength;
  std::vector<Canvas::Path> hole;
  if (b.holeRadius > 0) {
    Canvas::Path circle;
    for (int i = 0; i < 20; ++i) {
      float a = -float(i) / 20.f * 2 * math::PI;  // reversed winding cuts the hole
      circle.push_back(b.hole + Vec2{std::cos(a), std::sin(a)} * b.holeRadius);
    }
    hole.push_back(circle);
  }
  auto withHole = [&](Canvas::Path p) {
    std::vector<Canvas::Path> all{std::move(p)};
    all.insert(all.end(), hole.begin(), hole.end());
    return all;
  };
  // The returned function outlives this call, so it captures by value; references to top and
  // bottom would dangle.
  auto face = [&](Color top, Color bottom) {
    return
        [=, metal = s.bladeMetal](float x, float y) { return FaceColour(metal, top, bottom, x, y, (y - TIP_Y) / len); };
  };
  // The dark body goes under both faces, so a hairline gap where they meet shows dark metal and
  // not the background.
  c.FillPath(withHole(b.Body()), Paint(m.dark));
  c.FillPath(withHole(b.LeftFace()), face(m.light, math::Lerp(m.light, m.mid, 0.35f)));
  c.FillPath(withHole(b.RightFace()), face(m.mid, m.dark));
  if (b.rightEdge) c.FillPolygon(b.EdgeStrip(false, 3.2f), Paint(m.edge).Fade(0.9f));
  if (b.leftEdge) c.FillPolygon(b.EdgeStrip(true, 3.2f), Paint(m.edge).Fade(0.75f));
  // Leaves out the first three ridge points, so the outline must supply more than three.
  Canvas::Path ridge(b.ridge.begin() + 3, b.ridge.end());
  c.FillPolygon(Canvas::Thicken(ridge, 1.1f), Paint(m.edge).Fade(0.55f));

  // a diagonal sheen across the upper blade
  c.SetAtop(true);
  float y0 = TIP_Y + len * 0.18f;
  Paint sheen = Paint::Linear({cx - 20, y0}, {cx + 20, y0 + 50},
                              {{0.f, Color(1, 1, 1, 0)},
                               {0.45f, Color(1, 1, 1, 0.38f)},
                               {0.55f, Color(1, 1, 1, 0.38f)},
                               {1.f, Color(1, 1, 1, 0)}});
  // The strip is wider than the blade, and atop mode confines the sheen to pixels already painted.
  c.FillRect({cx - 30, TIP_Y, 60, len}, sheen);
  c.SetAtop(false);
  if (b.holeRadius > 0) c.Ring(b.hole, b.holeRadius + 0.6f, 1.4f, Paint(m.dark));
}

Canvas KnifePainter::DrawLocked(const Canvas& knife) {
  // a pale rim keeps the dark silhouette readable on dark and light panels alike; the fill is
  // a little lighter on the left like the lit knives
  const Color rim = Color::RGB8(150, 140, 200), left = Color::RGB8(70, 62, 118), right = Color::RGB8(40, 34, 72);
  Canvas c = knife.Dilated(1);
  float cx = float(c.Width()) * 0.5f;
  c.Shade([&](int x, int y, Color& p) {
    float grown = p.a, a = knife.At(x, y).a;
    if (grown <= 0) return;
    // Blends over 40 px around the middle: all left at cx - 20, an even mix at cx, all right at cx
    // + 20.
    Color fill = math::Lerp(left, right, math::Clamp01((float(x) - cx + 20.f) / 40.f));
    // In the pixel ring added by Dilated the original alpha is 0, which gives the rim colour;
    // inside the knife it is 1, which gives the fill.
    Color col = math::Lerp(rim, fill, a);
    p = {col.r * grown, col.g * grown, col.b * grown, grown};
  });
  // Drawn last, otherwise the recolouring above would flatten the padlock too.
  IconPainter::DrawLock(c, {cx, float(c.Height()) * 0.46f}, 34);
  return c;
}
