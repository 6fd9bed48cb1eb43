#pragma once
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/render/PixelBuffer.h"

// An RGBA8 picture (straight alpha, row 0 at the top). Backends upload it lazily.
struct PixelImage {
  int width = 0, height = 0;
  PixelBuffer pixels;    // 0xAARRGGBB
  uint64_t version = 0;  // bump after editing so backends re-upload

  PixelImage() = default;
  PixelImage(int w, int h, uint32_t fill = 0) : width(w), height(h), pixels(size_t(w) * h, fill) {}
  uint32_t& At(int x, int y) { return pixels[size_t(y) * width + x]; }
  uint32_t At(int x, int y) const { return pixels[size_t(y) * width + x]; }

  static uint32_t Pack(Color c) {
    auto ch = [](float v) { return uint32_t(math::Clamp01(v) * 255.f + 0.5f); };
    return (ch(c.a) << 24) | (ch(c.r) << 16) | (ch(c.g) << 8) | ch(c.b);
  }
  static Color Unpack(uint32_t p) {
    return Color::RGB8((p >> 16) & 255, (p >> 8) & 255, p & 255, (p >> 24) & 255);
  }
};
