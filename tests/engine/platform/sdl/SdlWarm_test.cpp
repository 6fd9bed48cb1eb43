#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/platform/sdl/HiddenWindow.h"
#include "engine/platform/sdl/SdlRenderer.h"

namespace {
Affine2 At(float x, float y) { return Affine2{1, 0, 0, 1, x, y}; }

// Frames of a picture and a text, with or without a warm pass in the middle of each (and one before the
// first) that draws other pictures and texts, clipped, over the whole canvas.
std::vector<PixelImage> Frames(bool warm) {
  SdlRenderer sdl;
  std::vector<PixelImage> frames;
  if (!sdl.Init(HiddenWindow(270, 480))) return frames;
  auto img = std::make_shared<PixelImage>(16, 16);
  for (int i = 0; i < 256; ++i) img->pixels[size_t(i)] = 0x80000000u | uint32_t(i * 0x010203);
  Sprite picture = MakeSprite("picture", img), other = MakeSprite("other", std::make_shared<PixelImage>(4, 4, 0xFF30C060u));
  Renderer& r = sdl;
  auto warmPass = [&] {
    if (!warm) return;
    EXPECT_TRUE(r.BeginWarm());
    Rect clip{0, 0, 10, 10};
    r.SetClip(&clip);
    r.DrawSprite(other.get(), At(0, 0), {REFERENCE_WIDTH, REFERENCE_HEIGHT}, Color::White());
    r.DrawText("Readied ahead", "sans-bold", 90, At(50, 900), Color::RGB8(250, 40, 40));
    r.EndWarm();
  };
  warmPass();
  for (int f = 0; f < 4; ++f) {
    r.BeginFrame(Color::RGB8(20, 90, 160), Color::Black());
    r.DrawSprite(picture.get(), At(100, 100), {600, 500 + 40.f * float(f)}, Color::White());
    warmPass();
    r.DrawText("Shown", "sans", 70, At(100, 1200), Color::White());
    r.DrawSprite(picture.get(), At(300, 1400), {400, 300}, Color{1, 1, 1, 0.6f});
    if (!EndAndKeepFrame(sdl, frames)) return {};
  }
  return frames;
}
}  // namespace

// A warm pass, before or inside a frame, changes no pixel of any frame: its draws, and its clip, stay out.
TEST(SdlWarm, AWarmPassLeavesEveryFrameAsItWas) {
  std::vector<PixelImage> plain = Frames(false), warmed = Frames(true);
  ASSERT_EQ(plain.size(), 4u);
  ASSERT_EQ(warmed.size(), plain.size());
  for (size_t f = 0; f < plain.size(); ++f) {
    SCOPED_TRACE("frame " + std::to_string(f));
    ASSERT_EQ(warmed[f].pixels.size(), plain[f].pixels.size());
    size_t wrong = 0;
    for (size_t i = 0; i < plain[f].pixels.size(); ++i) wrong += warmed[f].pixels[i] != plain[f].pixels[i];
    EXPECT_EQ(wrong, 0u);
  }
}
