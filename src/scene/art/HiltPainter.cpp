/*
 * Paints the part of a knife below the blade from its KnifeStyle: grip, then guard, then pommel.
 * Draw sets the heights, and the later parts overlap the ends of the grip to hide the joints.
 * Guard and pommel take their metal from the same palette, as do the rivets. Sizes are fixed pixel
 * offsets from the centre line, so they do not scale with the canvas.
 */
#include "scene/art/HiltPainter.h"

#include <cmath>

#include "scene/art/MetalPalette.h"

namespace {
// The gradient runs in canvas coordinates, so y0 and y1 have to be the top and bottom of the shape
// being filled.
Paint MetalBand(const MetalPalette& m, float y0, float y1) {
  return Paint::Linear({0, y0}, {0, y1}, {{0.f, m.edge}, {0.3f, m.light}, {0.7f, m.mid}, {1.f, m.dark}});
}
Color Shade(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }
}  // namespace

// Height in pixels, shared by Draw, which places the grip, and DrawGuard, which paints the guard.
// Keeping it in one place makes the two agree.
float HiltPainter::GuardHeight(Guard g) {
  switch (g) {
    case Guard::None:
      return 8;
    case Guard::Bar:
      return 11;
    case Guard::Disc:
      return 14;
    case Guard::Curved:
      return 10;
    case Guard::Spiked:
      return 11;
  }
  // Reached only by a value outside the cases above.
  return 10;
}

void HiltPainter::Draw(Canvas& c, const KnifeStyle& style, float cx, float guardY, float bottom) {
  // The grip starts at half the guard's height: a Disc is 14 high, so 7 px below guardY. The
  // guard, painted afterwards, covers that edge.
  float gripTop = guardY + GuardHeight(style.guard) * 0.5f;
  DrawGrip(c, style, cx, gripTop, bottom);
  DrawGuard(c, style, cx, guardY);
  DrawPommel(c, style, cx, bottom);
}

void HiltPainter::DrawGrip(Canvas& c, const KnifeStyle& s, float cx, float top, float bottom) {
  Canvas::Path grip;
  const int n = 12;
  for (int i = 0; i <= n; ++i) {
    float u = float(i) / n;
    // Half the width is 8 px at both ends and swells to 9.4 in the middle, where the sine is 1.
    grip.push_back({cx - 8.f - 1.4f * std::sin(math::PI * u), top + (bottom - top) * u});
  }
  // Walks back up the right side so the outline closes without crossing itself.
  for (int i = n; i >= 0; --i) {
    float u = float(i) / n;
    grip.push_back({cx + 8.f + 1.4f * std::sin(math::PI * u), top + (bottom - top) * u});
  }
  Color base = s.handle;
  // round grip: lit from the left
  c.FillPolygon(grip, [&](float x, float) {
    // Runs from about -1 at the left edge to 1 at the right. The light falls from 1.12 to 0.74
    // across the grip, with a narrow glint at k = -0.45 that lifts it to about 1.2.
    float k = math::Clamp((x - cx) / 9.5f, -1.f, 1.f);
    float light = 1.12f - 0.38f * (k + 1) * 0.5f + 0.18f * std::exp(-(k + 0.45f) * (k + 0.45f) * 18.f);
    return Shade(base, light);
  });
  MetalPalette gm = MetalPalette::For(s.guardMetal);
  Color dark = Shade(base, 0.45f), bright = Shade(base, 1.45f);
  // Limits the decoration to pixels already painted: the strokes below reach 11 px from the
  // centre, past the grip's 9.4.
  c.SetAtop(true);
  switch (s.grip) {
    case Grip::Wood:
      for (int i = 0; i < 4; ++i) {
        Canvas::Path line;
        for (float y = top; y <= bottom; y += 6)
          line.push_back({cx - 5.5f + 3.6f * float(i) + 1.3f * std::sin(y * 0.08f + float(i) * 1.7f), y});
        c.FillPolygon(Canvas::Thicken(line, 1.f), Paint(dark).Fade(0.45f));
      }
      break;
    case Grip::Wrapped:
      // Goes a little past the bottom because the left end of each slanted line is 3 px higher
      // than its middle and can still touch the grip.
      for (float y = top + 2; y < bottom + 4; y += 8) {
        c.StrokeLine({cx - 11, y - 3}, {cx + 11, y + 3}, 2.6f, Paint(dark).Fade(0.65f));
        c.StrokeLine({cx - 11, y - 0.5f}, {cx + 11, y + 5.5f}, 1.f, Paint(bright).Fade(0.35f));
      }
      break;
    case Grip::Segmented:
      for (float y = top + 10; y < bottom - 4; y += 13) {
        c.StrokeLine({cx - 11, y}, {cx + 11, y}, 2.4f, Paint(dark).Fade(0.8f));
        c.StrokeLine({cx - 11, y + 2}, {cx + 11, y + 2}, 1.f, Paint(bright).Fade(0.45f));
      }
      break;
    case Grip::Riveted:
    case Grip::Plain:
      c.StrokeLine({cx, top + 4}, {cx, bottom - 4}, 1.f, Paint(dark).Fade(0.35f));
      break;
  }
  // Must be switched off again, or the guard and pommel would not show where the canvas is still
  // empty.
  c.SetAtop(false);
  if (s.grip == Grip::Riveted || s.grip == Grip::Wood) {
    int count = s.grip == Grip::Riveted ? 3 : 2;
    for (int i = 0; i < count; ++i) {
      // Spreads the rivets evenly about the middle: three sit at 0.22, 0.5 and 0.78 of the length,
      // two at 0.31 and 0.69.
      float y = top + (bottom - top) * (float(i) + 0.8f) / (float(count) + 0.6f);
      c.FillCircle({cx, y}, 3.2f, Paint(gm.dark));
      c.FillCircle({cx - 0.4f, y - 0.4f}, 2.3f, Paint::Radial({cx - 1.2f, y - 1.2f}, 3.f, gm.edge, gm.mid));
    }
  }
}

// Here y is the guard's top edge at the centre line; curved tips and the spiked guard's diamond
// rise above it.
void HiltPainter::DrawGuard(Canvas& c, const KnifeStyle& s, float cx, float y) {
  MetalPalette m = MetalPalette::For(s.guardMetal);
  float h = GuardHeight(s.guard);
  Paint band = MetalBand(m, y, y + h);
  switch (s.guard) {
    case Guard::None:
      c.FillRoundRect({cx - 11, y, 22, h}, 3, band);
      break;
    case Guard::Bar:
      c.FillRoundRect({cx - 26, y, 52, h}, 5, band);
      c.FillCircle({cx - 26 + 5, y + h * 0.5f}, 2.f, Paint(m.edge).Fade(0.8f));
      c.FillCircle({cx + 26 - 5, y + h * 0.5f}, 2.f, Paint(m.edge).Fade(0.8f));
      break;
    case Guard::Disc:
      c.FillEllipse({cx, y + h * 0.5f}, {24, h * 0.5f}, Paint(m.dark));
      c.FillEllipse({cx, y + h * 0.5f - 1}, {22.5f, h * 0.5f - 1.5f}, band);
      c.FillEllipse({cx, y + h * 0.5f - 0.5f}, {11, 3}, Paint(m.dark).Fade(0.5f));
      break;
    case Guard::Curved: {
      Canvas::Path p;
      const int n = 14;
      for (int i = 0; i <= n; ++i) {
        // u goes from -1 to 1 across the guard. The top edge rises 9 px at the tips and the bottom
        // edge 11, so the height shrinks from 10 in the middle to 8 at the ends.
        float u = float(i) / n * 2 - 1;
        p.push_back({cx + u * 29, y - 9 * std::pow(std::fabs(u), 2.f)});
      }
      for (int i = n; i >= 0; --i) {
        float u = float(i) / n * 2 - 1;
        p.push_back({cx + u * 27, y + h - 11 * std::pow(std::fabs(u), 1.6f)});
      }
      // Uses its own gradient, since band starts at y and the tips reach up to y - 9.
      c.FillPolygon(p, Paint::Linear({0, y - 9}, {0, y + h}, m.edge, m.dark));
      c.FillCircle({cx, y + h * 0.5f}, 3.2f, Paint(m.light));
      break;
    }
    case Guard::Spiked:
      c.FillPolygon({{cx - 31, y + h * 0.5f},
                     {cx - 19, y},
                     {cx + 19, y},
                     {cx + 31, y + h * 0.5f},
                     {cx + 19, y + h},
                     {cx - 19, y + h}},
                    band);
      c.FillPolygon({{cx - 6, y + 1.5f}, {cx, y - 2}, {cx + 6, y + 1.5f}, {cx, y + h * 0.5f + 1}}, Paint(m.light));
      break;
  }
  // highlight along the top face
  c.StrokeLine({cx - 8, y + 1.2f}, {cx + 8, y + 1.2f}, 1.f, Paint(Color::White()).Fade(0.5f));
}

// Here y is the bottom of the grip. The shapes start up to 3 px above it to cover the grip's end,
// and the ring reaches lowest, to y + 19, so the canvas needs that much room below.
void HiltPainter::DrawPommel(Canvas& c, const KnifeStyle& s, float cx, float y) {
  MetalPalette m = MetalPalette::For(s.guardMetal);
  switch (s.pommel) {
    case Pommel::None:
      break;
    case Pommel::Ball:
      // One pixel larger than the ball on top, which leaves a dark rim.
      c.FillCircle({cx, y + 6}, 8.5f, Paint(m.dark));
      c.FillCircle({cx, y + 6}, 7.5f,
                   Paint::Radial({cx - 2.5f, y + 3.5f}, 10.f, {{0.f, m.edge}, {0.5f, m.mid}, {1.f, m.dark}}));
      break;
    case Pommel::Cap:
      c.FillRoundRect({cx - 11, y - 3, 22, 11}, 4.5f, MetalBand(m, y - 3, y + 8));
      break;
    case Pommel::Ring:
      c.FillRoundRect({cx - 10, y - 3, 20, 7}, 3, MetalBand(m, y - 3, y + 4));
      c.Ring({cx, y + 10}, 7.f, 4.f, Paint::Linear({0, y + 3}, {0, y + 17}, m.edge, m.dark));
      break;
    case Pommel::Gem:
      c.FillRoundRect({cx - 12, y - 3, 24, 12}, 5, MetalBand(m, y - 3, y + 9));
      // A darker, slightly larger ellipse forms the stone's rim; the lit stone and a small glint
      // go over it.
      c.FillEllipse({cx, y + 3}, {6.5f, 5.f}, Paint(Shade(s.gem, 0.45f)));
      c.FillEllipse({cx, y + 2.6f}, {5.f, 3.8f}, Paint::Radial({cx - 1.6f, y + 1.2f}, 6.f, Shade(s.gem, 1.6f), s.gem));
      c.FillCircle({cx - 1.8f, y + 1.4f}, 1.3f, Paint(Color::White()).Fade(0.9f));
      break;
  }
}
