/*
 * Checks the mapping between output pixels and the 1080 x 1920 reference canvas, fitted and
 * centred in outputs of several shapes. Table rows each compare the viewport and one mapped point,
 * then send that point back. A second case covers points on the bars, which clamp to the canvas,
 * and an output of size zero.
 */
#include "engine/render/Letterbox.h"

#include <gtest/gtest.h>

TEST(RenderLetterbox, WindowPointsMapToReferenceCanvasUnits) {
  struct Case {
    const char* what;
    Vec2 output;
    Rect viewport;
    Vec2 outputPoint, canvasPoint;
  };
  // Viewports are expected in whole pixels. The wide window fits the height, so its width of 1080
  // * 1080 / 1920 = 607.5 is expected as 608, leaving bars of (1920 - 608) / 2 = 656; the square
  // output's bar of 437.5 is expected as 437.
  const Case cases[] = {
      {"exact 9:16, half size", {540, 960}, {0, 0, 540, 960}, {270, 480}, {540, 960}},
      {"exact 9:16, top-left corner", {540, 960}, {0, 0, 540, 960}, {0, 0}, {0, 0}},
      {"wide window: bars left and right", {1920, 1080}, {656, 0, 608, 1080}, {656, 540}, {0, 960}},
      {"wide window: right edge of the canvas", {1920, 1080}, {656, 0, 608, 1080}, {1264, 1080}, {1080, 1920}},
      {"tall window: bars above and below", {1080, 2400}, {0, 240, 1080, 1920}, {540, 240 + 1920}, {540, 1920}},
      {"square HiDPI output", {2000, 2000}, {437, 0, 1125, 2000}, {437 + 1125 / 2.f, 1000}, {540, 960}},
  };
  for (const Case& c : cases) {
    Letterbox lb(c.output);
    const Rect& v = lb.Viewport();
    EXPECT_FLOAT_EQ(v.x, c.viewport.x) << c.what;
    EXPECT_FLOAT_EQ(v.y, c.viewport.y) << c.what;
    EXPECT_FLOAT_EQ(v.w, c.viewport.w) << c.what;
    EXPECT_FLOAT_EQ(v.h, c.viewport.h) << c.what;
    Vec2 p = lb.OutputToCanvas(c.outputPoint);
    EXPECT_NEAR(p.x, c.canvasPoint.x, 0.05) << c.what;
    EXPECT_NEAR(p.y, c.canvasPoint.y, 0.05) << c.what;
    Vec2 back = lb.CanvasToOutput(p);
    EXPECT_NEAR(back.x, c.outputPoint.x, 0.01) << c.what << " (round trip)";
    EXPECT_NEAR(back.y, c.outputPoint.y, 0.01) << c.what << " (round trip)";
  }
}

TEST(RenderLetterbox, PressesOnTheBarsLandOnTheNearestCanvasEdge) {
  Letterbox lb({1920, 1080});
  Vec2 left = lb.OutputToCanvasClamped({10, 540});
  Vec2 right = lb.OutputToCanvasClamped({1900, 1079});
  EXPECT_FLOAT_EQ(left.x, 0);
  EXPECT_NEAR(left.y, 960, 1);
  EXPECT_FLOAT_EQ(right.x, 1080);
  // Row 1079 maps to 1079 * 1920 / 1080 = 1918.2, hence the wider tolerance.
  EXPECT_NEAR(right.y, 1920, 2);
  Letterbox degenerate({0, 0});  // a minimised window must not divide by zero
  EXPECT_GT(degenerate.Viewport().w, 0);
  Vec2 p = degenerate.OutputToCanvas({0, 0});
  EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
}
