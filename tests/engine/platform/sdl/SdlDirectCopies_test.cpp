#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/platform/sdl/SdlRenderer.h"
#include "engine/platform/sdl/HiddenWindow.h"

namespace {
// A 64 x 64 picture: opaque, or with alpha running 0..255 across it (clear and full runs included).
Sprite Picture(bool withAlpha) {
  auto img = std::make_shared<PixelImage>(64, 64);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      uint32_t a = withAlpha ? (x < 8 ? 0u : x >= 56 ? 255u : uint32_t((x * 4 + y) & 255)) : 255u;
      img->At(x, y) = (a << 24) | uint32_t((x * 4) << 16) | uint32_t((y * 4) << 8) | uint32_t((x + y) * 2 & 255);
    }
  return MakeSprite(withAlpha ? "faded" : "opaque", img);
}

Affine2 At(float x, float y) { return Affine2{1, 0, 0, 1, x, y}; }

// Frames of a scene whose draws hold still long enough to be copied, then move: a background that
// covers the canvas (and later does not), plain, tinted and faded pictures, a clipped one, a nine-slice,
// plain colours and text, drawn by the software renderer with or without its own copies.
std::vector<PixelImage> Frames(int width, int height, bool direct) {
  SdlRenderer sdl;
  SdlRenderer::Options o = HiddenWindow(width, height);
  o.directCopies = direct;
  std::vector<PixelImage> frames;
  if (!sdl.Init(o) || !sdl.IsSoftware()) return frames;
  Sprite opaque = Picture(false), faded = Picture(true);
  Sprite white = MakeSprite("white pixel", std::make_shared<PixelImage>(1, 1, 0xFFFFFFFFu));
  auto strip = std::make_shared<PixelImage>(1, 8);
  for (int y = 0; y < 8; ++y) strip->At(0, y) = uint32_t(0x40 + y * 24) << 24 | uint32_t(y * 30) << 16 | 0x00A020u;
  Sprite column = MakeSprite("column", strip);
  // A vertical gradient, each row one colour but for darker edges: the flat rows of a panel's middle.
  auto gradient = std::make_shared<PixelImage>(12, 12);
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 12; ++x)
      gradient->At(x, y) = (x < 3 || x > 8 ? 0xFF402060u : 0xC0F0E0FFu - uint32_t(y * 0x0A0C04)) | uint32_t(y * 9) << 24;
  auto flat = std::make_shared<SpriteData>(*MakeSprite("gradient", gradient));
  flat->borderL = flat->borderR = flat->borderT = flat->borderB = 3;
  auto panel = std::make_shared<SpriteData>(*faded);
  panel->borderL = panel->borderR = panel->borderT = panel->borderB = 12;
  SpriteDrawOptions sliced;
  sliced.nineSlice = true;
  Renderer& r = sdl;  // the game's face, with its default draw options
  for (int f = 0; f < 9; ++f) {
    r.BeginFrame(Color::RGB8(20, 90, 160), Color::RGB8(200, 10, 10));
    if (f < 6)
      r.DrawSprite(opaque.get(), At(0, 0), {REFERENCE_WIDTH, REFERENCE_HEIGHT}, Color::White());
    else  // from here the background leaves a strip of the clear colour
      r.DrawSprite(opaque.get(), At(120, 60), {REFERENCE_WIDTH, REFERENCE_HEIGHT}, Color::White());
    r.DrawSprite(faded.get(), At(100, 200), {300, 300}, Color::White());
    r.DrawSprite(faded.get(), At(450, 200), {300, 300}, Color{0.16f, 0.12f, 0.36f, 0.92f});
    r.DrawSprite(faded.get(), At(100, 600), {300, 300}, Color{1, 1, 1, 0.5f});
    r.DrawSprite(opaque.get(), At(450, 600), {300, 300}, Color{1, 0.8f, 0.3f, 1});
    r.DrawSprite(panel.get(), At(100, 1000), {700, 240}, Color{0.9f, 0.9f, 1, 0.8f}, sliced);
    Rect clip{200, 1300, 300, 120};
    r.SetClip(&clip);
    r.DrawSprite(faded.get(), At(150, 1250), {400, 300}, Color::White());
    r.SetClip(nullptr);
    // Plain colours, filled: a sprite-less draw and a one-pixel picture stretched as a dim backdrop.
    r.DrawSprite(nullptr, At(30, 1700), {700, 90}, Color::RGB8(10, 6, 30, 170));
    r.DrawSprite(white.get(), At(-20, 40), {REFERENCE_WIDTH + 40, 500}, Color::RGB8(10, 6, 30, 170));
    r.DrawSprite(white.get(), At(600, 1450), {200, 200}, Color{0.3f, 0.9f, 0.5f, 1});
    // Draws that never hold still, as a growing popup's: a faded picture, a sliced one under a clip, one
    // running off the output's left edge, a one-texel-wide column, a gradient of flat rows (sliced and
    // not), a mirrored one and scaled text.
    const float g = float(f) * 7;
    r.DrawSprite(faded.get(), At(420 - g, 1180 - g), {260 + 2 * g, 180 + 2 * g}, Color{1, 1, 1, 0.9f});
    Rect cut{470, 1230, 250, 140};
    r.SetClip(&cut);
    r.DrawSprite(panel.get(), At(430 - g, 1200 - g), {330 + 2 * g, 200 + 2 * g}, Color::White(), sliced);
    r.SetClip(nullptr);
    r.DrawSprite(opaque.get(), At(-150 - g, 1100), {300 + g, 140}, Color{0.7f, 1, 1, 1});
    r.DrawSprite(column.get(), At(880, 150), {70 + g, 610 + g}, Color::White());
    r.DrawSprite(flat.get(), At(60, 1580 - g), {520 + g, 110 + 2 * g}, Color::White(), sliced);
    r.DrawSprite(flat.get(), At(620, 1600), {150 + g, 90 + g}, Color{1, 0.9f, 0.8f, 0.9f});
    r.DrawSprite(faded.get(), Affine2{-1, 0, 0, 1, 1060, 900}, {150 + g, 150 + g}, Color::White());
    r.DrawText("Pelmora 1234", "sans", 60, Affine2{0.8f + 0.03f * float(f), 0, 0, 0.8f + 0.03f * float(f), 600, 1800},
               Color{0.2f, 1, 0.6f, 0.9f});
    r.DrawText("Pelmora 1234", "sans-bold", 60, At(100, 1500), Color::White());
    r.DrawText("Pelmora 1234", "sans", 60, At(100, 1600), Color{1, 0.8f, 0.2f, 0.7f});
    if (!EndAndKeepFrame(sdl, frames)) return {};
  }
  return frames;
}
}  // namespace

// The renderer's own copies give SDL's frames byte for byte, before and after the copies are made and for
// draws that change size every frame, with the clear left out under a covering background and kept when it
// no longer covers or bars show.
TEST(RenderDirectCopies, FramesMatchSdlsOwnDrawing) {
  struct Case {
    const char* name;
    int width, height;
  };
  const Case cases[] = {{"portrait", 540, 960}, {"letterboxed between bars", 700, 900}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<PixelImage> sdl = Frames(c.width, c.height, false), direct = Frames(c.width, c.height, true);
    ASSERT_EQ(sdl.size(), 9u);
    ASSERT_EQ(direct.size(), sdl.size());
    for (size_t f = 0; f < sdl.size(); ++f) {
      SCOPED_TRACE("frame " + std::to_string(f));
      ASSERT_EQ(direct[f].width, sdl[f].width);
      ASSERT_EQ(direct[f].height, sdl[f].height);
      size_t wrong = 0, first = 0;
      for (size_t i = 0; i < sdl[f].pixels.size(); ++i)
        if (direct[f].pixels[i] != sdl[f].pixels[i] && wrong++ == 0) first = i;
      EXPECT_EQ(wrong, 0u) << "first at " << first % size_t(sdl[f].width) << "," << first / size_t(sdl[f].width)
                           << ": " << std::hex << direct[f].pixels[first] << " against " << sdl[f].pixels[first];
    }
    // The strip the moved background leaves (canvas x below 120) shows the clear colour, not the frame before.
    float scale = std::min(float(c.width) / REFERENCE_WIDTH, float(c.height) / REFERENCE_HEIGHT);
    int x = int((float(c.width) - REFERENCE_WIDTH * scale) / 2 + 60 * scale), y = c.height / 2;
    EXPECT_EQ(direct.back().At(x, y) & 0xFFFFFFu, 0x145AA0u);
  }
}
