/*
 * Draws the popup icons from distance formulas instead of loading pictures. Each icon is a
 * function that tells how far a point lies outside the shape; small helpers give circles, boxes
 * and triangles, and join or cut them with min and max. Draw and Draw2 sample that function at
 * each pixel and turn it into opacity. Build makes the whole set, and Get runs it on the first
 * call and returns the same set from then on.
 */
#include "scene/popups/PopupArt.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/render/PixelImage.h"

namespace {
constexpr float PI = 3.14159265f;
// Coverage of a shape given as a signed distance in pixels (negative inside), with a one-pixel soft edge.
using Shape = std::function<float(float x, float y)>;

Sprite Draw(const char* name, int w, int h, const Shape& sdf, Color c = Color::White()) {
  auto img = std::make_shared<PixelImage>(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Adding a half samples the pixel's centre. A distance of -0.5 or less is opaque, 0 gives
      // 0.5, 0.25 gives 0.25, and 0.5 or more is clear.
      float a = std::clamp(0.5f - sdf(x + 0.5f, y + 0.5f), 0.f, 1.f);
      img->At(x, y) = PixelImage::Pack({c.r, c.g, c.b, c.a * a});
    }
  return MakeSprite(name, img);
}

// A filled shape with a mark of a second colour on it.
Sprite Draw2(const char* name, int w, int h, const Shape& fill, const Shape& mark, Color fc, Color mc) {
  auto img = std::make_shared<PixelImage>(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float a = std::clamp(0.5f - fill(x + 0.5f, y + 0.5f), 0.f, 1.f);
      float m = std::clamp(0.5f - mark(x + 0.5f, y + 0.5f), 0.f, 1.f);
      // Only the fill sets the opacity; the mark just blends the colour, so any part of it outside
      // the fill stays invisible.
      Color c{fc.r + (mc.r - fc.r) * m, fc.g + (mc.g - fc.g) * m, fc.b + (mc.b - fc.b) * m, a};
      img->At(x, y) = PixelImage::Pack(c);
    }
  return MakeSprite(name, img);
}

float Circle(float x, float y, float cx, float cy, float r) { return std::hypot(x - cx, y - cy) - r; }
float Box(float x, float y, float cx, float cy, float hw, float hh) {
  // Outside, only the positive overshoots count; inside, the result is the negative distance to
  // the nearer side. With half sizes 10 and 13, a point 14 right of the centre gives 4 and the
  // centre gives -10.
  float dx = std::fabs(x - cx) - hw, dy = std::fabs(y - cy) - hh;
  return std::hypot(std::max(dx, 0.f), std::max(dy, 0.f)) + std::min(std::max(dx, dy), 0.f);
}
float RoundBox(float x, float y, float cx, float cy, float hw, float hh, float r) {
  return Box(x, y, cx, cy, hw - r, hh - r) - r;
}
// Inside the triangle a-b-c (any winding): negative distance to the nearest edge.
float Triangle(float x, float y, Vec2 a, Vec2 b, Vec2 c) {
  auto edge = [&](Vec2 p, Vec2 q) {
    Vec2 d{q.x - p.x, q.y - p.y};
    float len = std::hypot(d.x, d.y);
    return ((x - p.x) * d.y - (y - p.y) * d.x) / len;
  };
  float e1 = edge(a, b), e2 = edge(b, c), e3 = edge(c, a);
  // Inside the triangle the three distances share one sign, and s makes them positive for either
  // winding. The corners must be distinct, as an edge of no length divides by zero.
  float s = (e1 + e2 + e3) > 0 ? 1.f : -1.f;
  return -std::min({e1 * s, e2 * s, e3 * s});
}
float Union(float a, float b) { return std::min(a, b); }
float Cut(float a, float b) { return std::max(a, -b); }

PopupArt Build() {
  PopupArt art;
  art.play = Draw("icon_play", 96, 96, [](float x, float y) {
    return Triangle(x, y, {30, 18}, {30, 78}, {80, 48}) - 2;
  });
  art.gear = Draw("icon_gear", 96, 96, [](float x, float y) {
    float a = std::atan2(y - 48, x - 48), r = std::hypot(x - 48, y - 48);
    float teeth = 0.5f + 0.5f * std::cos(a * 8);
    // The clamp flattens the cosine wave into eight teeth: radius 30 in the gaps, 40 at the tops,
    // with short slopes between.
    float body = r - (30 + 10 * std::clamp((teeth - 0.35f) * 3.f, 0.f, 1.f));
    return Cut(body, Circle(x, y, 48, 48, 13));
  });
  art.speaker = Draw("icon_speaker", 96, 96, [](float x, float y) {
    float box = Box(x, y, 26, 48, 10, 13);
    float cone = Triangle(x, y, {24, 48}, {56, 16}, {56, 80});
    float r = std::hypot(x - 56, y - 48);
    float wave = std::fabs(r - 26) - 4;
    wave = std::max(wave, std::fabs(std::atan2(y - 48, x - 56)) * 30 - 24);
    return Union(Union(box, cone), x > 58 ? wave : 1e3f);
  });
  art.note = Draw("icon_note", 96, 96, [](float x, float y) {
    float head1 = Circle(x, y, 30, 72, 12), head2 = Circle(x, y, 70, 64, 12);
    float stem1 = Box(x, y, 39, 44, 3, 28), stem2 = Box(x, y, 79, 36, 3, 28);
    float bar = Box(x, y, 59, 14, 23, 6);
    return Union(Union(Union(head1, head2), Union(stem1, stem2)), bar);
  });
  art.star = Draw("icon_star", 128, 128, [](float x, float y) {
    float a = std::atan2(x - 64, -(y - 66)), r = std::hypot(x - 64, y - 66);
    // Angles of 0 and 72 degrees both fold to k = 0, a tip at radius 58; 36 degrees folds to the
    // end of the range, a notch at radius 26.
    float k = std::fmod(std::fabs(a) + PI / 5, 2 * PI / 5) - PI / 5;  // fold into one spike
    float edge = 26 + 32 * std::pow(1 - std::fabs(k) / (PI / 5), 2.2f);
    return r - edge;
  }, Color::RGB8(255, 204, 77));
  art.phone = Draw("icon_phone", 96, 160, [](float x, float y) {
    float body = RoundBox(x, y, 48, 80, 40, 74, 14);
    float screen = RoundBox(x, y, 48, 80, 32, 62, 6);
    float cam = Circle(x, y, 48, 12, 3);
    return Union(Cut(body, screen), cam);
  });
  art.cardBack = Draw2(
      "card_back", 200, 280, [](float x, float y) { return RoundBox(x, y, 100, 140, 96, 136, 22); },
      [](float x, float y) {
        float frame = Cut(RoundBox(x, y, 100, 140, 86, 126, 16), RoundBox(x, y, 100, 140, 78, 118, 12));
        // A ring of radius 26 and width 18 whose lower left part is pushed far outside, which
        // leaves the question mark's hook.
        float hook = std::max(std::fabs(std::hypot(x - 100, y - 112) - 26) - 9, (y > 118 && x < 100) ? 1e3f : -1e3f);
        float stem = Box(x, y, 100, 160, 9, 14), dot = Circle(x, y, 100, 198, 11);
        return Union(frame, Union(hook, Union(stem, dot)));
      },
      Color::RGB8(86, 52, 168), Color::RGB8(255, 204, 77));
  art.ring = Draw("hud_ring", 128, 128, [](float x, float y) { return std::fabs(Circle(x, y, 64, 64, 56)) - 5; });
  return art;
}
}  // namespace

const PopupArt& PopupArt::Get() {
  static const PopupArt art = Build();
  return art;
}
