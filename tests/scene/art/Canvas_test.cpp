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
}  // namespace
