#include "scene/art/IconPainter.h"

#include <cmath>

#include "scene/art/GlyphPainter.h"

namespace {
Vec2 Centre(const Canvas& c) { return {float(c.Width()) * 0.5f, float(c.Height()) * 0.5f}; }
const Color GOLD_LIGHT = Color::RGB8(255, 236, 140);
const Color GOLD = Color::RGB8(246, 190, 40);
const Color GOLD_DARK = Color::RGB8(178, 112, 10);
}  // namespace

// Builds the shadow from a tinted, blurred copy of art and draws it first, moved down, with art on
// top. The result keeps art's size, so icons must leave room at the bottom: a 96 pixel coin ends
// at about row 88.8 and its shadow, moved by 3, at 91.8 before the blur.
Canvas IconPainter::WithShadow(const Canvas& art, int blur, int offsetY, float opacity) {
  Canvas shadow = art.Tinted(Color(0.03f, 0.f, 0.1f, opacity));
  shadow.Blur(blur);
  Canvas out(art.Width(), art.Height());
  out.Draw(shadow, 0, offsetY);
  out.Draw(art, 0, 0);
  return out;
}

Canvas IconPainter::Coin(int size, std::string_view symbol) {
  Canvas c(size, size);
  Vec2 m = Centre(c);
  m.y -= size * 0.03f;
  float r = size * 0.42f;
  c.FillCircle({m.x, m.y + size * 0.035f}, r, Paint(GOLD_DARK));  // coin edge seen from below
  c.FillCircle(m, r, Paint::Radial({m.x - r * 0.35f, m.y - r * 0.4f}, r * 1.6f, GOLD_LIGHT, GOLD));
  c.Ring(m, r * 0.78f, r * 0.08f, Paint(GOLD_DARK).Fade(0.55f));
  c.Ring(m, r * 0.72f, r * 0.04f, Paint(Color::White()).Fade(0.4f));
  // A symbol without a glyph gives nullptr, which selects the star; strike must therefore test
  // star before it calls sign.
  const GlyphPainter::Glyph sign = GlyphPainter::CurrencySign(symbol);
  const bool star = sign == nullptr;
  auto strike = [&](Vec2 at, const Paint& ink) {
    if (star) GlyphPainter::Star(c, at, r * 0.5f, r * 0.22f, 5, ink);
    else sign(c, at, r * 1.05f, ink);
  };
  // The dark copy goes down first, slightly right and below, so that the mark drawn over it looks
  // raised. The offset is in fixed pixels and does not grow with size.
  strike({m.x + 1, m.y + 1.5f}, Paint(GOLD_DARK).Fade(0.7f));
  strike(m, star ? Paint::Linear({0, m.y - r * 0.5f}, {0, m.y + r * 0.5f}, GOLD_LIGHT, GOLD)
                 : Paint(Color::RGB8(150, 92, 8)));
  // glint
  c.SetAtop(true);
  c.FillEllipse({m.x - r * 0.4f, m.y - r * 0.45f}, {r * 0.35f, r * 0.18f}, Paint(Color::White()).Fade(0.45f));
  c.SetAtop(false);
  return WithShadow(c, 3, 3, 0.45f);
}

Canvas IconPainter::PayPalMark(int size) {
  Canvas c(size, size);
  Vec2 m = Centre(c);
  m.y -= size * 0.02f;
  float r = size * 0.43f;
  c.FillCircle({m.x, m.y + size * 0.03f}, r, Paint(Color::RGB8(10, 40, 110)));
  c.FillCircle(m, r, Paint::Linear({0, m.y - r}, {0, m.y + r}, Color::RGB8(70, 170, 255), Color::RGB8(18, 84, 200)));
  c.Ring(m, r * 0.86f, r * 0.05f, Paint(Color::White()).Fade(0.35f));
  // a rounded wallet-style P: white letter with a small coin dot in its bowl
  Vec2 p{m.x + r * 0.05f, m.y + r * 0.02f};
  GlyphPainter::LetterP(c, {p.x + 1.5f, p.y + 2.5f}, r * 1.15f, Paint(Color::RGB8(6, 34, 100, 150)));
  GlyphPainter::LetterP(c, p, r * 1.15f, Paint(Color::White()));
  // The dot's place depends on LetterP's proportions at size r * 1.15. The bowl's centre is then
  // 0.092r left of p and 0.23r above it, so the dot sits about 0.3r from that centre, on the upper
  // right of the bowl's stroke. Changing the letter's size means moving the dot.
  c.FillCircle({p.x - r * 0.12f + r * 0.3f, p.y - r * 0.345f}, r * 0.065f, Paint(Color::RGB8(255, 208, 60)));
  c.SetAtop(true);
  c.FillEllipse({m.x - r * 0.3f, m.y - r * 0.55f}, {r * 0.55f, r * 0.25f}, Paint(Color::White()).Fade(0.22f));
  c.SetAtop(false);
  return WithShadow(c, 3, 3, 0.45f);
}

Canvas IconPainter::Heart(int size) {
  Canvas c(size, size);
  Vec2 m = Centre(c);
  float s = size * 0.026f;
  Canvas::Path heart;
  // Dividing by 64 stops one step short of a full turn, so the first point is not repeated at the
  // end.
  for (int i = 0; i < 64; ++i) {
    float t = float(i) / 64.f * 2 * math::PI;
    // The cube keeps the sine's sign, which gives both halves of the heart. std::pow accepts the
    // negative base only because the exponent is a whole number.
    float x = 16 * std::pow(std::sin(t), 3.f);
    float y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
    // The curve has y up, so y is subtracted. Its lowest point, -17 at half a turn, lands at about
    // row 88.5 of a 96 pixel icon.
    heart.push_back({m.x + x * s, m.y - y * s - size * 0.02f});
  }
  // The full-size outline is copied before the loop below shrinks heart to 90%, and the difference
  // stays visible as the dark rim. The small upward shift makes that rim thicker at the tip.
  Canvas::Path rim = heart;
  c.FillPolygon(rim, Paint(Color::RGB8(140, 10, 40)));
  for (Vec2& p : heart) p = m + (p - m) * 0.9f + Vec2{0, -size * 0.012f};
  c.FillPolygon(heart, Paint::Linear({0, m.y - size * 0.35f}, {0, m.y + size * 0.4f}, Color::RGB8(255, 110, 130),
                                     Color::RGB8(222, 24, 60)));
  c.SetAtop(true);
  c.FillEllipse({m.x - size * 0.17f, m.y - size * 0.17f}, {size * 0.1f, size * 0.065f},
                Paint(Color::White()).Fade(0.7f));
  c.SetAtop(false);
  return WithShadow(c, 3, 3, 0.45f);
}

Canvas IconPainter::PhoneFragment(int size) {
  Canvas phone(size, size);
  // Coordinates are laid out on a 96 pixel grid and scaled by s. The body runs from row 8 to row
  // 104, past the canvas, which does not show because the break cuts it off by row 68.
  float s = float(size) / 96.f;
  Rect body{24 * s, 8 * s, 48 * s, 96 * s};
  phone.FillRoundRect(
      body, 9 * s, Paint::Linear({body.x, 0}, {body.x + body.w, 0}, Color::RGB8(84, 88, 112), Color::RGB8(30, 32, 48)));
  Rect screen{body.x + 4 * s, body.y + 11 * s, body.w - 8 * s, body.h - 20 * s};
  phone.FillRoundRect(screen, 3 * s,
                      Paint::Linear({screen.x, screen.y}, {screen.x + screen.w, screen.y + screen.h * 0.6f},
                                    Color::RGB8(110, 220, 255), Color::RGB8(150, 70, 236)));
  phone.FillRoundRect({body.x + body.w * 0.36f, body.y + 4.5f * s, body.w * 0.28f, 2.5f * s}, 1.2f * s,
                      Paint(Color::RGB8(12, 12, 20)));
  phone.FillCircle({body.x + body.w * 0.26f, body.y + 5.7f * s}, 1.6f * s, Paint(Color::RGB8(12, 12, 20)));
  phone.SetAtop(true);
  phone.FillPolygon({{screen.x, screen.y + screen.h * 0.42f},
                     {screen.x + screen.w, screen.y + screen.h * 0.05f},
                     {screen.x + screen.w, screen.y + screen.h * 0.22f},
                     {screen.x, screen.y + screen.h * 0.6f}},
                    Paint(Color::White()).Fade(0.25f));
  phone.SetAtop(false);
  // keep the top of the phone: a jagged break runs across it
  Canvas::Path shard{{0, 0},           {float(size), 0}, {float(size), 56 * s}, {66 * s, 62 * s}, {58 * s, 54 * s},
                     {48 * s, 66 * s}, {38 * s, 58 * s}, {30 * s, 68 * s},      {0, 62 * s}};
  Canvas mask(size, size);
  mask.FillPolygon(shard, Paint(Color::White()));
  phone.MaskBy(mask);
  // Skipping shard's two top corners leaves just the jagged lower edge, from the right side to the
  // left. Points added to shard have to keep those corners first.
  Canvas::Path crack(shard.begin() + 2, shard.end());
  phone.SetAtop(true);
  phone.StrokePath(crack, 3.f * s, Paint(Color::RGB8(255, 244, 200)).Fade(0.95f));
  phone.SetAtop(false);
  // The crop window starts 14 grid rows above the canvas, which moves the remaining top piece down
  // towards the middle before it is tilted.
  Canvas tilted = phone.Crop(0, int(-14 * s), size, size).Rotated(-16);
  Canvas out(size, size);
  // The widened, tinted copy lies under the phone and shows as a gold outline. Its width is
  // rounded: 2 pixels at size 96, 1 at 48, and 0 below 24.
  out.Draw(tilted.Dilated(int(2 * s + 0.5f)).Tinted(Color::RGB8(255, 210, 80)), 0, 0);
  out.Draw(tilted, 0, 0);
  // The sparkles come after the outline step, so they get no gold edge of their own.
  GlyphPainter::Star(out, {74 * s, 18 * s}, 10 * s, 2.6f * s, 4, Paint(Color::White()));
  GlyphPainter::Star(out, {20 * s, 70 * s}, 6 * s, 1.8f * s, 4, Paint(Color::White()).Fade(0.85f));
  return WithShadow(out, 3, 3, 0.45f);
}

void IconPainter::DrawLock(Canvas& c, Vec2 m, float size) {
  float w = size * 0.8f, h = size * 0.55f;
  Rect body{m.x - w * 0.5f, m.y - h * 0.5f + size * 0.18f, w, h};
  float shackleR = w * 0.3f;
  Vec2 sc{m.x, body.y};
  // the shackle: a half ring over two short legs that end inside the body
  auto shackle = [&](float width) {
    float half = width * 0.5f;
    // The box is the shackle's extent plus half its width and one spare pixel for the soft edge.
    // It ends 4 pixels inside the body, which is painted later and hides the ends of the legs.
    c.FillSdf(
        sc.x - shackleR - half - 1, sc.y - shackleR - half - 1, sc.x + shackleR + half + 1, body.y + 4,
        [&](float x, float y) {
          // Above sc.y this is the distance to a circle, below it the distance to the nearer of
          // two upright lines. At sc.y both give the same value, so the legs join the ring without
          // a step.
          float d = y < sc.y ? std::fabs(Canvas::Len(x - sc.x, y - sc.y) - shackleR)
                             : std::min(std::fabs(x - (sc.x - shackleR)), std::fabs(x - (sc.x + shackleR)));
          return d - half;
        },
        width > size * 0.14f ? Paint(Color::RGB8(40, 30, 60))
                             : Paint::Linear({sc.x - shackleR, 0}, {sc.x + shackleR, 0}, Color::RGB8(236, 240, 248),
                                             Color::RGB8(140, 150, 170)));
  };
  // The wide pass is the dark outline and the narrow one the metal over it. The lambda tells them
  // apart by the limit size * 0.14, so the two widths must stay on either side of it.
  shackle(size * 0.17f);
  shackle(size * 0.11f);
  c.FillRoundRect({body.x - 1.5f, body.y - 1.5f, body.w + 3, body.h + 3}, size * 0.12f, Paint(Color::RGB8(60, 36, 6)));
  c.FillRoundRect(body, size * 0.1f, Paint::Linear({0, body.y}, {0, body.y + body.h}, GOLD_LIGHT, GOLD_DARK));
  Vec2 k{m.x, body.y + body.h * 0.42f};
  c.FillCircle(k, size * 0.075f, Paint(Color::RGB8(70, 40, 8)));
  c.FillPolygon({{k.x - size * 0.04f, k.y},
                 {k.x + size * 0.04f, k.y},
                 {k.x + size * 0.06f, k.y + size * 0.17f},
                 {k.x - size * 0.06f, k.y + size * 0.17f}},
                Paint(Color::RGB8(70, 40, 8)));
}

Canvas IconPainter::Lock(int size) {
  Canvas c(size, size);
  // At 85% of the canvas the lock leaves a margin for its rim and shadow.
  DrawLock(c, Centre(c), float(size) * 0.85f);
  return WithShadow(c, 2, 2, 0.4f);
}

// The holes are painted over the bone and not cut out, so the caller picks a colour that suits the
// background. The boss mark passes a dark red for its red disc.
void IconPainter::DrawSkull(Canvas& c, Vec2 m, float size, Color bone, Color holes) {
  float r = size * 0.36f;
  Vec2 head{m.x, m.y - size * 0.08f};
  c.FillCircle(head, r, Paint(bone));
  c.FillRoundRect({m.x - r * 0.62f, head.y + r * 0.4f, r * 1.24f, r * 0.9f}, r * 0.25f, Paint(bone));
  c.FillEllipse({head.x - r * 0.42f, head.y + r * 0.1f}, {r * 0.27f, r * 0.3f}, Paint(holes));
  c.FillEllipse({head.x + r * 0.42f, head.y + r * 0.1f}, {r * 0.27f, r * 0.3f}, Paint(holes));
  c.FillPolygon({{m.x, head.y + r * 0.45f}, {m.x - r * 0.13f, head.y + r * 0.7f}, {m.x + r * 0.13f, head.y + r * 0.7f}},
                Paint(holes));
  // Three gaps between the teeth, ending at 1.25r below the head's centre, just short of the jaw's
  // lower edge at 1.3r.
  for (int i = -1; i <= 1; ++i) {
    float x = m.x + float(i) * r * 0.3f;
    c.StrokeLine({x, head.y + r * 0.95f}, {x, head.y + r * 1.25f}, r * 0.1f, Paint(holes));
  }
}

Canvas IconPainter::StageMark(Stage stage, int size) {
  Canvas c(size, size);
  Vec2 m = Centre(c);
  float r = float(size) * 0.36f;
  // A new Stage needs a case here, or its mark comes back as an empty canvas.
  switch (stage) {
    case Stage::Done:
      c.FillCircle(m, r + 2, Paint(Color::RGB8(20, 90, 50)));
      c.FillCircle(m, r,
                   Paint::Linear({0, m.y - r}, {0, m.y + r}, Color::RGB8(120, 240, 150), Color::RGB8(30, 170, 80)));
      GlyphPainter::Check(c, m, r * 1.1f, Paint(Color::White()));
      break;
    case Stage::Current:
      // The glow fades to alpha 0 at 1.32r. For size 48, r is 17.28 and the glow reaches 22.8,
      // which still fits the half width of 24.
      c.FillCircle(m, r * 1.32f,
                   Paint::Radial(m, r * 1.32f, Color::RGB8(255, 220, 90, 140), Color::RGB8(255, 220, 90, 0)));
      c.FillCircle(m, r + 2, Paint(Color::White()));
      c.FillCircle(m, r - 1.5f,
                   Paint::Linear({0, m.y - r}, {0, m.y + r}, Color::RGB8(255, 230, 110), Color::RGB8(250, 150, 20)));
      c.FillCircle(m, r * 0.35f, Paint(Color::White()));
      break;
    case Stage::Todo:
      c.FillCircle(m, r, Paint(Color::RGB8(20, 16, 48, 150)));
      c.Ring(m, r - 1.5f, 3.f, Paint(Color::RGB8(170, 160, 220, 200)));
      break;
    case Stage::Boss:
      c.FillCircle(m, r * 1.25f,
                   Paint::Radial(m, r * 1.25f, Color::RGB8(255, 60, 60, 120), Color::RGB8(255, 60, 60, 0)));
      c.FillCircle(m, r + 2, Paint(Color::RGB8(90, 0, 20)));
      c.FillCircle(m, r, Paint::Linear({0, m.y - r}, {0, m.y + r}, Color::RGB8(255, 90, 90), Color::RGB8(190, 20, 40)));
      DrawSkull(c, {m.x, m.y + r * 0.05f}, r * 1.45f, Color::RGB8(255, 248, 236), Color::RGB8(150, 14, 34));
      break;
  }
  return stage == Stage::Todo ? c : WithShadow(c, 2, 2, 0.4f);
}
