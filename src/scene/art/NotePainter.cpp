/*
 * Draws a banknote as stacked layers, from the dark body and gradient face up through waves,
 * frame, corner rosettes and the centre emblem. Sizes of the inner details derive mostly from the
 * face rectangle, so they follow the requested width and height. The finished note is then used
 * twice: tinted and blurred as its own shadow, and unchanged on top of it.
 */
#include "scene/art/NotePainter.h"

#include <cmath>

#include "scene/art/GlyphPainter.h"

NotePainter::Colours NotePainter::Green() {
  return {Color::RGB8(150, 236, 150), Color::RGB8(46, 170, 84), Color::RGB8(22, 108, 52), Color::RGB8(14, 80, 40)};
}

NotePainter::Colours NotePainter::Gold() {
  return {Color::RGB8(255, 236, 150), Color::RGB8(238, 178, 40), Color::RGB8(176, 112, 14), Color::RGB8(120, 70, 6)};
}

Canvas NotePainter::Draw(const Colours& k, Mark mark, int width, int height) {
  Canvas note(width, height);
  const float margin = 8;
  // The body sits 2 pixels high, leaving 6 above and 10 below, because the shadow drops downwards.
  Rect body{margin, margin - 2, float(width) - 2 * margin, float(height) - 2 * margin};
  Vec2 mid{body.x + body.w * 0.5f, body.y + body.h * 0.5f};
  note.FillRoundRect(body, 9, Paint(k.dark));
  // The dark body shows as a 1.5-pixel rim at the top and sides and 2.5 pixels at the bottom,
  // which gives the note some thickness.
  Rect face{body.x + 1.5f, body.y + 1.5f, body.w - 3, body.h - 4};
  note.FillRoundRect(
      face, 8, Paint::Linear({0, face.y}, {0, face.y + face.h}, {{0.f, k.light}, {0.55f, k.main}, {1.f, k.main}}));

  note.SetAtop(true);
  // guilloche: interleaved waves across the face
  for (int i = 0; i < 5; ++i) {
    // Wave centres lie up to 0.32 of the face height from the middle and swing by 0.07, so they
    // stay within 0.39 and clear of the top and bottom edges.
    Canvas::Path wave;
    for (float x = face.x; x <= face.x + face.w; x += 4) {
      float y = mid.y + (float(i) - 2) * face.h * 0.16f + std::sin(x * 0.09f + float(i) * 1.3f) * face.h * 0.07f;
      wave.push_back({x, y});
    }
    note.FillPolygon(Canvas::Thicken(wave, 1.4f), Paint(Color::White()).Fade(0.16f));
  }
  note.SetAtop(false);

  Rect frame{face.x + 5, face.y + 5, face.w - 10, face.h - 10};
  Canvas::Path border{{frame.x, frame.y},
                      {frame.x + frame.w, frame.y},
                      {frame.x + frame.w, frame.y + frame.h},
                      {frame.x, frame.y + frame.h}};
  note.StrokePath(border, 1.6f, Paint(k.dark).Fade(0.55f), true);
  // Rosette centres are inset by their own radius plus 3, keeping the discs clear of the frame
  // line.
  float cr = face.h * 0.13f;
  for (Vec2 corner : {Vec2{frame.x + cr + 3, frame.y + cr + 3}, Vec2{frame.x + frame.w - cr - 3, frame.y + cr + 3},
                      Vec2{frame.x + cr + 3, frame.y + frame.h - cr - 3},
                      Vec2{frame.x + frame.w - cr - 3, frame.y + frame.h - cr - 3}}) {
    note.FillCircle(corner, cr, Paint(k.dark).Fade(0.35f));
    GlyphPainter::Star(note, corner, cr * 0.8f, cr * 0.35f, 6, Paint(k.light).Fade(0.9f));
  }
  // centre emblem
  float er = face.h * 0.36f;
  note.FillCircle(mid, er + 3, Paint(k.dark).Fade(0.6f));
  note.FillCircle(mid, er, Paint::Radial({mid.x - er * 0.3f, mid.y - er * 0.4f}, er * 1.4f, k.light, k.main));
  note.Ring(mid, er - 4, 1.5f, Paint(k.dark).Fade(0.45f));
  // The symbol is drawn twice, with the offset translucent copy first so that it reads as a
  // shadow. A mark other than PayPal gets the dollar sign.
  if (mark == Mark::PayPal) {
    GlyphPainter::LetterP(note, {mid.x + 1.5f, mid.y + 1.5f}, er * 1.15f, Paint(Color(0, 0, 0, 0.25f)));
    GlyphPainter::LetterP(note, mid, er * 1.15f, Paint(k.ink));
  } else {
    GlyphPainter::Dollar(note, {mid.x + 1.5f, mid.y + 1.5f}, er * 1.3f, Paint(Color(0, 0, 0, 0.25f)));
    GlyphPainter::Dollar(note, mid, er * 1.3f, Paint(k.ink));
  }
  // side bars where a value would be printed
  for (float side : {-1.f, 1.f}) {
    float x = mid.x + side * (er + face.w * 0.14f);
    note.FillRoundRect({x - face.w * 0.08f, mid.y - 3, face.w * 0.16f, 6}, 3, Paint(k.dark).Fade(0.35f));
  }

  // The shadow must be made after the last detail and on its own canvas, because Blur changes the
  // canvas it is called on.
  Canvas shadow = note.Tinted(Color(0.02f, 0.0f, 0.08f, 0.45f));
  shadow.Blur(3);
  Canvas out(width, height);
  out.Draw(shadow, 0, 3);
  out.Draw(note, 0, 0);
  return out;
}
