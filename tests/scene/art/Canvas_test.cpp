#include "scene/art/Canvas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace {
double AlphaSum(const Canvas& c) {
  double s = 0;
  for (int y = 0; y < c.Height(); ++y)
    for (int x = 0; x < c.Width(); ++x) s += c.At(x, y).a;
  return s;
}

TEST(Canvas, FilledShapesCoverTheirArea) {
  // Scenario: anti-aliased coverage adds up to the geometric area.
  struct Case {
    const char* name;
    std::function<void(Canvas&)> draw;
    double area;
  };
  const float pi = 3.14159265f;
  std::vector<Case> cases = {
      {"triangle",
       [](Canvas& c) {
         c.FillPolygon({{10.3f, 10.7f}, {90.1f, 20.2f}, {40.6f, 80.9f}}, Paint());
       },
       0.5 * std::fabs((90.1 - 10.3) * (80.9 - 10.7) - (40.6 - 10.3) * (20.2 - 10.7))},
      {"circle",
       [](Canvas& c) {
         c.FillCircle({50.2f, 49.7f}, 30.f, Paint());
       },
       pi * 30 * 30},
      {"round rect",
       [](Canvas& c) {
         c.FillRoundRect({10, 20, 60, 40}, 10, Paint());
       },
       60 * 40 - (4 - pi) * 100},
  };
  for (const Case& k : cases) {
    Canvas c(100, 100);
    k.draw(c);
    EXPECT_NEAR(AlphaSum(c), k.area, k.area * 0.01) << k.name;
  }
}

TEST(Canvas, PolygonsSharingAnEdgeLeaveNoSeam) {
  // Scenario: target pieces are cut along shared edges; their coverages must add to one.
  Canvas a(64, 64), b(64, 64);
  Canvas::Path left{{5, 5}, {33.3f, 5}, {28.7f, 60}, {5, 60}}, right{{33.3f, 5}, {60, 5}, {60, 60}, {28.7f, 60}};
  a.FillPolygon(left, Paint());
  b.FillPolygon(right, Paint());
  for (int y = 6; y < 59; ++y)
    for (int x = 6; x < 59; ++x) EXPECT_NEAR(a.At(x, y).a + b.At(x, y).a, 1.f, 1e-3f) << x << "," << y;
}

TEST(Canvas, BlurKeepsTheTotalAndAtopKeepsTheShape) {
  // Scenario: soft shadows neither gain nor lose ink; atop paint never grows a shape.
  Canvas c(80, 80);
  c.FillCircle({40, 40}, 12, Paint(Color(0, 0, 0, 1)));
  double before = AlphaSum(c);
  c.Blur(4);
  EXPECT_NEAR(AlphaSum(c), before, before * 0.001);
  EXPECT_GT(c.At(40, 56).a, 0.f);  // spread past the old rim

  Canvas d(40, 40);
  d.FillCircle({20, 20}, 8, Paint(Color::RGB8(0, 0, 255)));
  double shape = AlphaSum(d);
  d.SetAtop(true);
  d.FillRoundRect({0, 0, 40, 40}, 0, Paint(Color::RGB8(255, 0, 0)));
  EXPECT_NEAR(AlphaSum(d), shape, 1e-3);
  EXPECT_GT(d.At(20, 20).r, 0.99f);
}

TEST(Canvas, ImageHoldsStraightColourAndOpacity) {
  // Scenario: half-transparent red stays red in the sprite's pixels (no dark fringes).
  Canvas c(2, 1);
  c.Blend(0, 0, Color(1, 0, 0, 0.5f), 1.f);
  auto img = c.ToImage();
  EXPECT_EQ(img->At(0, 0), 0x80FF0000u);
  EXPECT_EQ(img->At(1, 0), 0u);
}
TEST(Canvas, WindowPaintsExactlyItsPartOfTheBiggerPicture) {
  // Scenario: a detail painted on a small window and drawn back matches painting it full size,
  // including shapes that cross the window's edges and a tinted copy of the window.
  auto paint = [](Canvas& c) {
    c.FillCircle({30.3f, 27.6f}, 9.5f, Paint(Color::RGB8(200, 40, 40)));
    c.FillRect({18.5f, 30.25f, 30, 6}, Paint(Color::RGB8(20, 200, 60)).Fade(0.7f));
    c.FillPolygon({{22, 12}, {44, 20}, {26, 40}}, Paint(Color::RGB8(40, 60, 220)).Fade(0.6f));
    c.StrokeLine({10, 44}, {50, 14}, 2.5f, Paint(Color::White()));
  };
  Canvas full(64, 56), part = Canvas::Window(20, 16, 24, 22);
  paint(full);
  paint(part);
  for (int y = 0; y < part.Height(); ++y)
    for (int x = 0; x < part.Width(); ++x) {
      const Color &w = part.At(x, y), &f = full.At(x + 20, y + 16);
      ASSERT_TRUE(w.r == f.r && w.g == f.g && w.b == f.b && w.a == f.a) << x << "," << y;
    }

  Canvas back(64, 56), tinted(64, 56);
  back.Draw(part, 0, 0);
  tinted.Draw(part.Tinted(Color(0, 0, 0, 0.5f)), 3, 2);
  for (int y = 0; y < 56; ++y)
    for (int x = 0; x < 64; ++x) {
      bool inside = x >= 20 && x < 44 && y >= 16 && y < 38;
      EXPECT_EQ(back.At(x, y).a, inside ? full.At(x, y).a : 0.f) << x << "," << y;
      bool shifted = x >= 23 && x < 47 && y >= 18 && y < 40;
      EXPECT_EQ(tinted.At(x, y).a, shifted ? full.At(x - 3, y - 2).a * 0.5f : 0.f) << x << "," << y;
    }
}
}  // namespace
