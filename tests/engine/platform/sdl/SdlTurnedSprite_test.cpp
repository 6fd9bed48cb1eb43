#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>

#include "engine/core/Transform.h"
#include "engine/platform/sdl/SdlRenderer.h"
#include "engine/platform/sdl/HiddenWindow.h"

namespace {
constexpr uint32_t RED = 0xFFE01010u, GREEN = 0xFF10C020u, BLUE = 0xFF2030E0u, HALF_WHITE = 0x80FFFFFFu;

// A 40x40 picture in four quadrants: red, green / blue, half-transparent white.
Sprite Quadrants() {
  auto img = std::make_shared<PixelImage>(40, 40);
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x) img->At(x, y) = y < 20 ? (x < 20 ? RED : GREEN) : (x < 20 ? BLUE : HALF_WHITE);
  return MakeSprite("quadrants", img);
}

int Channel(uint32_t p, int shift) { return int((p >> shift) & 0xFF); }
bool Near(uint32_t got, uint32_t want, int tol = 3) {
  for (int shift : {0, 8, 16})
    if (std::abs(Channel(got, shift) - Channel(want, shift)) > tol) return false;
  return true;
}

// The software renderer at 540x960 on the dummy driver: canvas units are two output pixels.
struct Turned : ::testing::Test {
  SdlRenderer sdl;
  Sprite sprite = Quadrants();
  PixelImage frame;
  void SetUp() override {
    ASSERT_TRUE(sdl.Init(HiddenWindow(540, 960)));
    ASSERT_TRUE(sdl.IsSoftware());
  }
  // The sprite drawn 200x200 canvas units about the canvas centre, turned by degrees.
  Affine2 Pose(float degrees) const {
    return Affine2::TRS({540, 960}, degrees, {1, 1}) * Affine2{1, 0, 0, 1, -100, -100};
  }
  void Draw(float degrees, Color tint = Color::White(), const Rect* clip = nullptr) {
    sdl.BeginFrame(Color::Black(), Color::Black());
    sdl.SetClip(clip);
    sdl.DrawSprite(sprite.get(), Pose(degrees), {200, 200}, tint, {});
    sdl.SetClip(nullptr);
    sdl.EndFrame();
    ASSERT_TRUE(sdl.ReadPixels(frame));
  }
  // The output pixel under a point of the sprite (sprite units 0..200).
  uint32_t At(float degrees, Vec2 local) const {
    Vec2 c = Pose(degrees).Apply(local);
    return frame.At(int(c.x * 0.5f), int(c.y * 0.5f));
  }
};
}  // namespace

// Probes at the middle of each quadrant find its colour at every angle, the half-transparent one
// blended over the black background; the corners of the turned square's box stay background.
TEST_F(Turned, EachQuadrantLandsWhereTheTurnSendsIt) {
  for (float degrees : {0.f, 17.f, 30.f, 90.f, 135.f, 200.f, 333.f}) {
    SCOPED_TRACE(degrees);
    Draw(degrees);
    EXPECT_TRUE(Near(At(degrees, {50, 50}), RED)) << std::hex << At(degrees, {50, 50});
    EXPECT_TRUE(Near(At(degrees, {150, 50}), GREEN)) << std::hex << At(degrees, {150, 50});
    EXPECT_TRUE(Near(At(degrees, {50, 150}), BLUE)) << std::hex << At(degrees, {50, 150});
    EXPECT_TRUE(Near(At(degrees, {150, 150}), 0xFF808080u)) << std::hex << At(degrees, {150, 150});
    if (std::fmod(degrees, 90.f) != 0) {
      // A point beyond a corner along the diagonal of the box is outside the turned square.
      EXPECT_TRUE(Near(frame.At(270 - 69, 480 - 69), 0xFF000000u));
    }
    EXPECT_TRUE(Near(frame.At(270, 480 - 80), 0xFF000000u)) << "above the square";
  }
}

// A tint darkens and fades the turned copy as it does a plain one; a clip cuts it.
TEST_F(Turned, TintAndClipApply) {
  Draw(30, Color{0.5f, 1, 1, 0.5f});
  // red 0xE0 halved by the tint, then half over black
  EXPECT_TRUE(Near(At(30, {50, 50}), 0xFF380808u, 4)) << std::hex << At(30, {50, 50});
  Rect leftHalf{0, 0, 540, 1920};
  Draw(30, Color::White(), &leftHalf);
  EXPECT_TRUE(Near(At(30, {50, 150}), BLUE)) << "left of the clip's edge";
  EXPECT_TRUE(Near(At(30, {150, 50}), 0xFF000000u)) << "right of it: clipped away";
}

// The turned square paints the pixels whose centres fall inside it, and no others: each row's span is
// cut to the square's edges, whatever the turn (steps up, down or level along the rows and columns).
TEST_F(Turned, PaintsExactlyThePixelsWhoseCentresItCovers) {
  for (float degrees : {0.f, 1.f, 17.f, 45.f, 90.f, 91.f, 180.f, 237.f, 270.f, 359.f}) {
    SCOPED_TRACE(degrees);
    Draw(degrees);
    // Output pixel centre back into the sprite's 200 x 200 box (canvas units are two output pixels).
    Affine2 pose = Pose(degrees);
    double det = double(pose.a) * pose.d - double(pose.b) * pose.c;
    int inside = 0, painted = 0, strayed = 0;
    for (int y = 0; y < frame.height; ++y)
      for (int x = 0; x < frame.width; ++x) {
        double cx = (x + 0.5) * 2 - pose.tx, cy = (y + 0.5) * 2 - pose.ty;
        double u = (pose.d * cx - pose.c * cy) / det, v = (-pose.b * cx + pose.a * cy) / det;
        bool in = u >= 0 && u < 200 && v >= 0 && v < 200;
        bool lit = (frame.At(x, y) & 0xFFFFFFu) != 0;
        inside += in;
        painted += lit;
        // Far from the edges the answer cannot hang on rounding.
        bool clear = u < -1 || u > 201 || v < -1 || v > 201, deep = u > 1 && u < 199 && v > 1 && v < 199;
        strayed += (lit && clear) || (!lit && deep);
      }
    EXPECT_EQ(strayed, 0);
    EXPECT_NEAR(painted, inside, 0.003 * inside) << "a lost or extra pixel on every row would be about 1 %";
  }
}
