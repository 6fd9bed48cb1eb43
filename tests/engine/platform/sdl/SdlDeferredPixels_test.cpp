#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/io/ByteSource.h"
#include "engine/platform/sdl/SdlRenderer.h"
#include "support/CountedBytes.h"
#include "engine/platform/sdl/HiddenWindow.h"

namespace {
constexpr int SIDE = 48;

std::vector<uint32_t> Pattern() {
  std::vector<uint32_t> p(SIDE * SIDE);
  for (int y = 0; y < SIDE; ++y)
    for (int x = 0; x < SIDE; ++x)
      p[size_t(y) * SIDE + size_t(x)] = (uint32_t(x < 4 ? 0 : 40 + x * 4) << 24) | uint32_t(x * 5) << 16 |
                                        uint32_t(y * 5) << 8 | uint32_t((x ^ y) * 4 & 255);
  return p;
}

// Frames of one picture drawn plainly, stretched, tinted, turned (unless not) and as a nine-slice,
// several times over so the renderer's copies of steady draws come into play.
std::vector<PixelImage> Frames(const std::shared_ptr<PixelImage>& img, bool turned = true) {
  SdlRenderer sdl;
  std::vector<PixelImage> frames;
  if (!sdl.Init(HiddenWindow(270, 480))) return frames;
  Sprite plain = MakeSprite("pattern", img);
  auto panel = std::make_shared<SpriteData>(*plain);
  panel->borderL = panel->borderR = panel->borderT = panel->borderB = 10;
  SpriteDrawOptions sliced;
  sliced.nineSlice = true;
  Renderer& r = sdl;
  for (int f = 0; f < 6; ++f) {
    r.BeginFrame(Color::RGB8(20, 90, 160), Color::RGB8(0, 0, 0));
    r.DrawSprite(plain.get(), Affine2::TRS({100, 100}, 0, {1, 1}), {96, 96}, Color::White());
    r.DrawSprite(plain.get(), Affine2::TRS({300, 100}, 0, {1, 1}), {400, 250}, Color{1, 0.6f, 0.3f, 0.8f});
    if (turned)
      r.DrawSprite(plain.get(), Affine2::TRS({500, 900}, 30.f + float(f), {1, 1}), {300, 300}, Color::White());
    r.DrawSprite(panel.get(), Affine2::TRS({100, 1300}, 0, {1, 1}), {800, 300}, Color::White(), sliced);
    if (!EndAndKeepFrame(sdl, frames)) return {};
  }
  return frames;
}
}  // namespace

// A picture whose pixels are read from where they are stored the first time it is drawn looks exactly
// like one made in memory. Once uploaded its pixels are let go; only the turned draws, which the
// software renderer makes from the pixels themselves, read them again, once.
TEST(RenderDeferredPixels, DrawLikeOwnedOnesAndAreLetGoOnceUploaded) {
  const std::vector<uint32_t> pattern = Pattern();
  std::string stored(reinterpret_cast<const char*>(pattern.data()), pattern.size() * sizeof(uint32_t));
  auto source = std::make_shared<CountedBytes>("head" + stored);
  auto deferred = std::make_shared<PixelImage>();
  deferred->width = deferred->height = SIDE;
  deferred->pixels = PixelBuffer::Deferred(source, 4, pattern.size());
  auto owned = std::make_shared<PixelImage>(SIDE, SIDE);
  std::memcpy(owned->pixels.data(), pattern.data(), pattern.size() * sizeof(uint32_t));

  std::vector<PixelImage> a = Frames(deferred), b = Frames(owned);
  ASSERT_EQ(a.size(), 6u);
  ASSERT_EQ(b.size(), a.size());
  for (size_t f = 0; f < a.size(); ++f) EXPECT_TRUE(a[f].pixels == b[f].pixels) << "frame " << f;
  // Something was drawn: the plain copy's centre is not the clear colour.
  EXPECT_NE(a[0].At(35, 35) & 0xFFFFFFu, 0x145AA0u);
  EXPECT_EQ(source->reads, 2);
  const PixelBuffer& kept = deferred->pixels;
  EXPECT_TRUE(kept.Shared());

  // Drawn without turning: read for the upload, then let go.
  source->reads = 0;
  deferred->pixels = PixelBuffer::Deferred(source, 4, pattern.size());
  std::vector<PixelImage> plain = Frames(deferred, false);
  ASSERT_FALSE(plain.empty());
  EXPECT_EQ(source->reads, 1);
  EXPECT_TRUE(kept.Pending());
}

TEST(PixelBufferTest, DeferredPixelsAreReadOnceAndCopiedOnWrite) {
  auto source = ByteSource::OfString(std::string("\1\0\0\0\2\0\0\0\3\0\0\0\4\0\0\0", 16));
  PixelBuffer b = PixelBuffer::Deferred(source, 0, 4);
  const PixelBuffer& cb = b;
  EXPECT_TRUE(b.Pending());
  EXPECT_EQ(b.size(), 4u);
  EXPECT_EQ(cb[2], 3u);
  EXPECT_FALSE(b.Pending());
  EXPECT_TRUE(b.Shared());

  PixelBuffer shared = b;  // copies share what was read; each write makes its own copy
  const uint32_t* read = cb.data();
  EXPECT_EQ(static_cast<const PixelBuffer&>(shared).data(), read);
  b[1] = 20;
  EXPECT_FALSE(b.Shared());
  EXPECT_TRUE(shared.Shared());
  EXPECT_EQ(cb[1], 20u);
  EXPECT_EQ(static_cast<const PixelBuffer&>(shared)[1], 2u);
  EXPECT_FALSE(b == shared);

  shared.resize(6, 9);
  ASSERT_EQ(shared.size(), 6u);
  EXPECT_EQ(shared[3], 4u);
  EXPECT_EQ(shared[5], 9u);
  PixelBuffer again = PixelBuffer::Deferred(source, 0, 4);
  again.assign(2, 7);
  EXPECT_FALSE(again.Shared());
  EXPECT_EQ(again.size(), 2u);
  EXPECT_EQ(again[1], 7u);

  // Pixels the source does not hold (past its end) come out clear.
  PixelBuffer beyond = PixelBuffer::Deferred(source, 8, 4);
  const PixelBuffer& cbeyond = beyond;
  ASSERT_EQ(cbeyond.size(), 4u);
  EXPECT_EQ(std::count(cbeyond.begin(), cbeyond.end(), 0u), 4);
}

// A picture drawn only where nothing of it can show (beyond the clip, or off the output, as a scrolled list's
// far pages are) is neither read nor uploaded; once a draw of it can show, it is.
TEST(RenderDeferredPixels, DrawsThatCannotShowLeaveThePictureUnread) {
  const std::vector<uint32_t> pattern = Pattern();
  std::string stored(reinterpret_cast<const char*>(pattern.data()), pattern.size() * sizeof(uint32_t));
  auto source = std::make_shared<CountedBytes>(stored);
  auto img = std::make_shared<PixelImage>();
  img->width = img->height = SIDE;
  img->pixels = PixelBuffer::Deferred(source, 0, pattern.size());
  Sprite picture = MakeSprite("pattern", img);
  SdlRenderer sdl;
  ASSERT_TRUE(sdl.Init(HiddenWindow(270, 480)));
  Renderer& r = sdl;
  r.BeginFrame(Color::Black());
  Rect clip{100, 100, 300, 300};
  r.SetClip(&clip);
  r.DrawSprite(picture.get(), Affine2::TRS({500, 100}, 0, {1, 1}), {200, 200}, Color::White());  // right of it
  r.DrawSprite(picture.get(), Affine2::TRS({100, 430}, 20, {1, 1}), {100, 100}, Color::White());  // below, turned
  r.SetClip(nullptr);
  r.DrawSprite(picture.get(), Affine2::TRS({-400, 600}, 0, {1, 1}), {300, 300}, Color::White());  // off the left
  r.DrawSprite(picture.get(), Affine2::TRS({200, 2000}, 0, {1, 1}), {300, 300}, Color::White());  // below the canvas
  r.EndFrame();
  EXPECT_EQ(source->reads, 0);
  EXPECT_TRUE(img->pixels.Pending());
  r.BeginFrame(Color::Black());
  r.SetClip(&clip);
  r.DrawSprite(picture.get(), Affine2::TRS({350, 350}, 0, {1, 1}), {200, 200}, Color::White());  // a corner shows
  r.SetClip(nullptr);
  r.EndFrame();
  EXPECT_EQ(source->reads, 1);
  PixelImage frame;
  ASSERT_TRUE(sdl.ReadPixels(frame));
  EXPECT_NE(frame.At(99, 99) & 0xFFFFFFu, 0u);  // canvas (396, 396) at a quarter scale: inside the clip
}
