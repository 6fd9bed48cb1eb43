/*
 * Paints interface pictures in code: background, panel, buttons, bars and small particle shapes.
 * Most functions start with an empty canvas, stack shapes from back to front and return the
 * result; panels and buttons also pass through a shared shadow step. Highlights that must not
 * spill past a shape are painted atop, with the mode switched off again afterwards. Sliced turns a
 * finished canvas into a sprite with stretch borders.
 */
#include "scene/art/UiPainter.h"

#include <cmath>

#include "scene/art/GlyphPainter.h"
#include "scene/art/IconPainter.h"

namespace {
Vec2 Centre(const Canvas& c) { return {float(c.Width()) * 0.5f, float(c.Height()) * 0.5f}; }
}  // namespace

UiPainter::ButtonColours UiPainter::Green() {
  return {Color::RGB8(130, 236, 100), Color::RGB8(46, 184, 60), Color::RGB8(22, 120, 40)};
}
UiPainter::ButtonColours UiPainter::Blue() {
  return {Color::RGB8(110, 196, 255), Color::RGB8(36, 116, 236), Color::RGB8(20, 66, 160)};
}
UiPainter::ButtonColours UiPainter::Orange() {
  return {Color::RGB8(255, 204, 90), Color::RGB8(248, 134, 24), Color::RGB8(184, 80, 10)};
}
UiPainter::ButtonColours UiPainter::Grey() {
  return {Color::RGB8(196, 198, 210), Color::RGB8(146, 148, 164), Color::RGB8(96, 98, 114)};
}

Canvas UiPainter::Background(int width, int height) {
  Canvas c(width, height);
  Color top = Color::RGB8(52, 30, 110), mid = Color::RGB8(30, 22, 84), bottom = Color::RGB8(10, 14, 46);
  Vec2 glow{float(width) * 0.5f, float(height) * 0.36f};
  float glowR = float(width) * 0.8f;
  c.Shade([&](int x, int y, Color& out) {
    float t = (float(y) + 0.5f) / float(height);
    // Two blends meet at the middle colour halfway down; a quarter of the way down is an even mix
    // of top and mid.
    Color col = t < 0.5f ? math::Lerp(top, mid, t * 2) : math::Lerp(mid, bottom, (t - 0.5f) * 2);
    // Scaling the vertical distance by 0.8 stretches the glow into a tall ellipse that reaches a
    // full canvas width up and down but 0.8 of it sideways.
    float dx = float(x) + 0.5f - glow.x, dy = (float(y) + 0.5f - glow.y) * 0.8f;
    float g = math::Clamp01(1 - std::sqrt(dx * dx + dy * dy) / glowR);
    // Squaring g makes the glow fade out softly, with no visible rim where it reaches zero.
    col = col + Color(0.22f, 0.14f, 0.36f, 0) * (g * g);
    float vx = (float(x) + 0.5f) / float(width) * 2 - 1;
    // Darkens towards the left and right sides only, by 22 percent at the very edge and 5.5
    // percent halfway out.
    col = col * (1 - 0.22f * vx * vx);
    out = {col.r, col.g, col.b, 1};
  });
  return c;
}

Canvas UiPainter::Panel(int size, float inset, float radius) {
  Canvas body(size, size);
  // The body is raised by 4 pixels, leaving more room for the shadow below: an inset of 20 leaves
  // 16 above and 24 below.
  Rect r{inset, inset - 4, float(size) - 2 * inset, float(size) - 2 * inset};
  body.FillRoundRect(r, radius, Paint(Color::RGB8(196, 184, 232)));
  // Drawn 2 pixels smaller all round, so the first fill remains as a thin lilac border; the corner
  // radius shrinks by the same amount to keep that border even.
  body.FillRoundRect({r.x + 2, r.y + 2, r.w - 4, r.h - 4}, radius - 2,
                     Paint::Linear({0, r.y}, {0, r.y + r.h}, Color::RGB8(255, 255, 255), Color::RGB8(236, 230, 250)));
  Canvas out = IconPainter::WithShadow(body, int(inset * 0.45f), 5, 0.55f);
  return out;
}

Canvas UiPainter::Button(const ButtonColours& k, int width, int height) {
  Canvas b(width, height);
  float mx = 8, top = 6, lip = 8;
  // For a height of 100 the whole button is 80 tall, the face covers the top 72, and 14 pixels
  // stay free below for the shadow. The corner radius is capped at half the button height.
  float h = float(height) - top - 14;
  float radius = std::min(32.f, h * 0.5f);
  Rect face{mx, top, float(width) - 2 * mx, h - lip};
  // The lip has the full height and is drawn first, so 8 pixels of it show under the face as the
  // button's thickness.
  b.FillRoundRect({face.x, face.y, face.w, h}, radius, Paint(k.lip));
  b.FillRoundRect(face, radius, Paint::Linear({0, face.y}, {0, face.y + face.h}, k.top, k.bottom));
  // bevel: a bright rim on top and a glossy upper half
  b.SetAtop(true);
  b.FillRoundRect(
      {face.x + 6, face.y + 4, face.w - 12, face.h * 0.42f}, radius * 0.7f,
      Paint::Linear({0, face.y + 4}, {0, face.y + 4 + face.h * 0.42f}, Color(1, 1, 1, 0.42f), Color(1, 1, 1, 0.08f)));
  b.SetAtop(false);
  // With y pointing down, 1.5 pi is straight up, so this arc climbs from the left side to the top.
  // The next point carries the line across, and the second arc takes it down the right corner. All
  // of it runs 1.5 pixels inside the face.
  Canvas::Path rimTop =
      GlyphPainter::Arc({face.x + radius, face.y + radius}, radius - 1.5f, math::PI * 1.1f, math::PI * 1.5f, 8);
  rimTop.push_back({face.x + face.w - radius, face.y + 1.5f});
  Canvas::Path arcR = GlyphPainter::Arc({face.x + face.w - radius, face.y + radius}, radius - 1.5f, math::PI * 1.5f,
                                        math::PI * 1.9f, 8);
  rimTop.insert(rimTop.end(), arcR.begin(), arcR.end());
  b.FillPolygon(Canvas::Thicken(rimTop, 2.f), Paint(Color::White()).Fade(0.5f));
  return IconPainter::WithShadow(b, 4, 4, 0.45f);
}

Canvas UiPainter::CloseButton(int size) {
  Canvas c(size, size);
  Vec2 m = Centre(c);
  // Raises the disc to make room for the darker copy 4 pixels lower and for the shadow.
  m.y -= 3;
  float r = float(size) * 0.4f;
  c.FillCircle({m.x, m.y + 4}, r, Paint(Color::RGB8(150, 20, 40)));
  c.FillCircle(m, r, Paint::Linear({0, m.y - r}, {0, m.y + r}, Color::RGB8(255, 110, 110), Color::RGB8(226, 40, 60)));
  c.Ring(m, r - 3, 3.f, Paint(Color::White()).Fade(0.85f));
  // The translucent dark cross must come before the white one, as it forms the cross's shadow.
  GlyphPainter::Cross(c, {m.x, m.y + 1.5f}, r * 0.8f, r * 0.26f, Paint(Color::RGB8(150, 20, 40, 160)));
  GlyphPainter::Cross(c, m, r * 0.8f, r * 0.26f, Paint(Color::White()));
  return IconPainter::WithShadow(c, 3, 3, 0.45f);
}

Canvas UiPainter::Circle(int size) {
  Canvas c(size, size);
  // One pixel is kept free around the circle so its soft edge is not cut off by the canvas.
  c.FillCircle(Centre(c), float(size) * 0.5f - 1, Paint(Color::White()));
  return c;
}

Canvas UiPainter::BarTrack(int width, int height) {
  Canvas c(width, height);
  float r = float(height) * 0.5f;
  c.FillRoundRect({0.5f, 0.5f, float(width) - 1, float(height) - 1}, r, Paint(Color::RGB8(14, 10, 36, 220)));
  c.SetAtop(true);
  // A dark strip over the upper 45 percent, together with the pale line along the bottom, makes
  // the track look sunken.
  c.FillRoundRect({2, 1, float(width) - 4, float(height) * 0.45f}, r, Paint(Color(0, 0, 0, 0.35f)));
  c.SetAtop(false);
  c.FillRoundRect({1.5f, float(height) - 3.5f, float(width) - 3, 2}, 1, Paint(Color::RGB8(150, 130, 220, 90)));
  return c;
}

Canvas UiPainter::BarFill(int width, int height) {
  Canvas c(width, height);
  float inset = 3;
  // With a canvas the same size as the track's, the fill leaves 3 pixels of track visible all
  // round.
  Rect r{inset, inset, float(width) - 2 * inset, float(height) - 2 * inset};
  c.FillRoundRect(r, r.h * 0.5f,
                  Paint::Linear({0, r.y}, {0, r.y + r.h}, Color::RGB8(170, 255, 110), Color::RGB8(40, 176, 50)));
  c.SetAtop(true);
  c.FillRoundRect({r.x + 4, r.y + 2, r.w - 8, r.h * 0.35f}, r.h * 0.2f, Paint(Color(1, 1, 1, 0.45f)));
  c.SetAtop(false);
  return c;
}

Canvas UiPainter::ParticleDot(int size) {
  Canvas c(size, size);
  Vec2 m = Centre(c);
  float r = float(size) * 0.5f;
  // The stops change only the opacity and stay white; since paint colours are not premultiplied,
  // fading the colour too would grey the edge.
  c.FillCircle(
      m, r, Paint::Radial(m, r, {{0.f, Color(1, 1, 1, 1)}, {0.35f, Color(1, 1, 1, 0.8f)}, {1.f, Color(1, 1, 1, 0)}}));
  return c;
}

Canvas UiPainter::Spark(int size) {
  Canvas c(size, size);
  Vec2 m = Centre(c);
  float r = float(size) * 0.5f;
  c.FillCircle(m, r, Paint::Radial(m, r, Color(1, 1, 1, 0.5f), Color(1, 1, 1, 0)));
  // The inner radius is a small part of the outer one, which gives four thin rays over the soft
  // glow.
  c.FillPolygon(GlyphPainter::StarPath(m, r * 0.95f, r * 0.16f, 4, 0), Paint(Color::White()));
  return c;
}

Canvas UiPainter::WoodChip(int width, int height) {
  Canvas c(width, height);
  float w = float(width), h = float(height);
  // Points are fractions of the width and height, so the chip scales with the canvas. The lighter
  // face lies inside this outline with a wider gap at the bottom, which shows as the chip's
  // thickness.
  Canvas::Path chip{{w * 0.06f, h * 0.55f}, {w * 0.3f, h * 0.12f}, {w * 0.78f, h * 0.08f},
                    {w * 0.95f, h * 0.42f}, {w * 0.7f, h * 0.9f},  {w * 0.22f, h * 0.88f}};
  c.FillPolygon(chip, Paint(Color::RGB8(120, 70, 34)));
  Canvas::Path face{{w * 0.14f, h * 0.52f}, {w * 0.33f, h * 0.2f},  {w * 0.74f, h * 0.18f},
                    {w * 0.86f, h * 0.44f}, {w * 0.66f, h * 0.72f}, {w * 0.26f, h * 0.7f}};
  c.FillPolygon(face, Paint::Linear({0, 0}, {w, h}, Color::RGB8(246, 200, 130), Color::RGB8(206, 146, 80)));
  c.StrokeLine({w * 0.3f, h * 0.4f}, {w * 0.72f, h * 0.36f}, 1.f, Paint(Color::RGB8(160, 100, 50, 180)));
  return c;
}

Sprite UiPainter::Sliced(const std::string& name, const Canvas& c, float left, float bottom, float right, float top) {
  // Copies the sprite data into a new object, so the borders are set on that copy and not on what
  // MakeSprite returned. The borders are passed in the order left, bottom, right, top.
  auto s = std::make_shared<SpriteData>(*MakeSprite(name, c.ToImage()));
  s->borderL = left;
  s->borderB = bottom;
  s->borderR = right;
  s->borderT = top;
  return s;
}
