#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/PngEncoder.h"

namespace {
// Decodes png with SDL_image (libpng underneath) into 0xAARRGGBB pixels; empty when it cannot.
PixelImage Decode(const std::string& png) {
  PixelImage out;
  SDL_RWops* rw = SDL_RWFromConstMem(png.data(), int(png.size()));
  SDL_Surface* loaded = rw ? IMG_LoadPNG_RW(rw) : nullptr;
  if (rw) SDL_RWclose(rw);
  if (!loaded) return out;
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  if (!argb) return out;
  out = PixelImage(argb->w, argb->h);
  for (int y = 0; y < argb->h; ++y)
    for (int x = 0; x < argb->w; ++x)
      out.At(x, y) = static_cast<const uint32_t*>(argb->pixels)[size_t(y) * size_t(argb->pitch / 4) + size_t(x)];
  SDL_FreeSurface(argb);
  return out;
}
}  // namespace

// Another decoder reads back every pixel as it was: opaque pictures as RGB, others with their alpha,
// odd sizes and rows that differ from the one above (the filter) included.
TEST(PngEncoder, AnotherDecoderReadsBackEveryPixel) {
  struct Case {
    const char* what;
    int w, h;
    bool opaque;
    int colourType;  // the header's: 2 RGB, 6 RGBA
  };
  const std::vector<Case> cases = {
      {"opaque frame", 37, 23, true, 2}, {"translucent sprite", 19, 41, false, 6}, {"one pixel", 1, 1, true, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PixelImage img(c.w, c.h);
    uint32_t seed = 12345;
    for (uint32_t& p : img.pixels) {
      seed = seed * 1664525u + 1013904223u;
      p = c.opaque ? (seed | 0xFF000000u) : seed;
    }
    std::string png;
    ASSERT_TRUE(PngEncoder::Encode(img, png));
    ASSERT_GT(png.size(), 33u);
    EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    EXPECT_EQ(int(uint8_t(png[25])), c.colourType);
    PixelImage back = Decode(png);
    ASSERT_EQ(back.width, c.w) << IMG_GetError();
    ASSERT_EQ(back.height, c.h);
    int differing = 0;
    for (size_t i = 0; i < img.pixels.size(); ++i) differing += back.pixels[i] != img.pixels[i] ? 1 : 0;
    EXPECT_EQ(differing, 0);
  }
}

TEST(PngEncoder, AnEmptyOrInconsistentPictureIsRefused) {
  std::string png = "untouched";
  EXPECT_FALSE(PngEncoder::Encode(PixelImage(), png));
  PixelImage short_(4, 4);
  short_.pixels.assign(3, 0);
  EXPECT_FALSE(PngEncoder::Encode(short_, png));
  EXPECT_EQ(png, "untouched");
}
