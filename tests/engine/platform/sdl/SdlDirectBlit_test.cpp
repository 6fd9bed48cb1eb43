/*
 * Compares SdlDirectBlit with SDL's software blit, taking SDL's output as the expected result.
 * Both tests put the same background in an SDL surface and in a plain vector, let SDL_BlitSurface
 * draw on the first and SdlDirectBlit on the second, then count the pixels that differ. One varies
 * alpha, tint and blending along a row, the other position and clip. Just the low 24 bits count,
 * as the RGB888 target has no alpha.
 */
#include "engine/platform/sdl/SdlDirectBlit.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {
using Mod = SdlDirectBlit::Mod;

// Owns both surfaces and must not be copied, or they would be freed twice. SDL_FreeSurface accepts
// null, which covers a failed creation.
struct Surfaces {
  SDL_Surface* src;
  SDL_Surface* dst;
  Surfaces(int sw, int sh, int dw, int dh)
      : src(SDL_CreateRGBSurfaceWithFormat(0, sw, sh, 32, SDL_PIXELFORMAT_ARGB8888)),
        dst(SDL_CreateRGBSurfaceWithFormat(0, dw, dh, 32, SDL_PIXELFORMAT_RGB888)) {}
  ~Surfaces() {
    SDL_FreeSurface(src);
    SDL_FreeSurface(dst);
  }
  uint32_t* Src(int y = 0) const { return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(src->pixels) + y * src->pitch); }
  uint32_t* Dst(int y = 0) const { return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(dst->pixels) + y * dst->pitch); }
};

// These settings stay on the surface until changed, and SDL starts a surface that has alpha in
// blend mode, so they are all set before each comparison.
void SetSdlMod(SDL_Surface* s, Mod m) {
  SDL_SetSurfaceBlendMode(s, m.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
  SDL_SetSurfaceColorMod(s, m.r, m.g, m.b);
  SDL_SetSurfaceAlphaMod(s, m.a);
}

std::string Name(Mod m) {
  return std::string(m.blend ? "blend" : "copy") + " " + std::to_string(m.r) + "," + std::to_string(m.g) + "," +
         std::to_string(m.b) + "," + std::to_string(m.a);
}
}  // namespace

// Every alpha with many colours over many backgrounds, for each kind of draw the renderer makes: the
// row gives SDL's own blit's colours exactly. The odd width runs the four-pixel steps and the tail.
TEST(RenderDirectBlit, RowsGiveSdlsBytesForEveryAlphaAndTint) {
  const Mod mods[] = {
      {255, 255, 255, 255, false}, {128, 200, 33, 255, false}, {255, 255, 255, 77, false},
      {255, 255, 255, 255, true},  {255, 255, 255, 128, true}, {255, 204, 77, 255, true},
      {40, 30, 92, 235, true},     {255, 255, 255, 1, true},   {0, 0, 0, 254, true},
  };
  constexpr int W = 256 * 16 + 3;
  Surfaces s(W, 1, W, 1);
  ASSERT_TRUE(s.src && s.dst);
  ASSERT_TRUE(SdlDirectBlit::Fits(s.dst));
  std::vector<uint32_t> mine(W), background(W);
  for (const Mod& m : mods) {
    SCOPED_TRACE(Name(m));
    for (int pass = 0; pass < 4; ++pass) {
      for (int i = 0; i < W; ++i) {
        uint32_t a = uint32_t(i & 255), c = uint32_t(i >> 8) * 17u + uint32_t(pass) * 61u;
        // Runs of four equal alphas too, so whole clear and whole opaque steps are met.
        if (pass == 3) a = uint32_t((i / 4) % 3 == 0 ? 0 : (i / 4) % 3 == 1 ? 255 : (i * 7) & 255);
        // Red and blue run opposite ways and green also depends on alpha, so mixed-up channels
        // show. In pass 1, i = 600 gives a = 88 and c = 95, hence 0x585FF1A0.
        s.Src()[i] = (a << 24) | ((c & 0xFF) << 16) | (((c * 7 + a) & 0xFF) << 8) | ((255 - c) & 0xFF);
        background[i] = ((uint32_t(i * 13 + pass * 40) & 0xFF) << 16) | ((uint32_t(i * 29) & 0xFF) << 8) |
                        (uint32_t(i * 3 + pass) & 0xFF);
      }
      std::copy(background.begin(), background.end(), s.Dst());
      mine = background;
      SetSdlMod(s.src, m);
      ASSERT_EQ(SDL_BlitSurface(s.src, nullptr, s.dst, nullptr), 0);
      SdlDirectBlit::Row(s.Src(), mine.data(), W, m);
      int wrong = 0, first = -1;
      for (int i = 0; i < W; ++i)
        if ((s.Dst()[i] & 0xFFFFFFu) != (mine[i] & 0xFFFFFFu) && wrong++ == 0) first = i;
      // The message is evaluated only on failure, when first is no longer -1.
      EXPECT_EQ(wrong, 0) << "pass " << pass << ", first at " << first << ": src " << std::hex << s.Src()[first]
                          << " over " << background[first] << " gives " << mine[first] << ", SDL " << s.Dst()[first];
    }
  }
  EXPECT_TRUE(SdlDirectBlit::MatchesSdl());
}

// A picture placed partly off the surface, or cut by a clip box, covers the same pixels as SDL's
// blit with that clip, and leaves the rest alone.
TEST(RenderDirectBlit, PlacementAndClipCutAsSdlDoes) {
  struct Case {
    const char* name;
    int x, y;
    SdlDirectBlit::Box clip;  // x1 < 0: the whole surface
  };
  // Boxes exclude x1 and y1. With a 13 x 11 source on a 37 x 29 target, the left and top case
  // leaves 6 x 8 pixels, and the clipped one draws x 8 to 14 and y 4 to 10.
  const Case cases[] = {
      {"inside", 5, 6, {0, 0, -1, -1}},
      {"off the left and top", -7, -3, {0, 0, -1, -1}},
      {"off the right and bottom", 30, 25, {0, 0, -1, -1}},
      {"clipped", 2, 2, {8, 4, 15, 11}},
      {"clip beyond the surface", 20, 20, {18, -5, 60, 60}},
      {"empty clip", 2, 2, {10, 10, 10, 30}},
      {"entirely off", 40, 3, {0, 0, -1, -1}},
  };
  constexpr int SW = 13, SH = 11, DW = 37, DH = 29;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Surfaces s(SW, SH, DW, DH);
    // Each source pixel has its own colour, and its blue of 7 differs from the background's 0x30,
    // so a shifted, missing or extra pixel is counted.
    for (int y = 0; y < SH; ++y)
      for (int x = 0; x < SW; ++x) s.Src(y)[x] = 0xFF000000u | uint32_t(x * 19 << 16) | uint32_t(y * 23 << 8) | 7u;
    std::vector<uint32_t> mine(size_t(DW) * DH, 0x00102030u);
    for (int y = 0; y < DH; ++y) std::copy(mine.begin() + y * DW, mine.begin() + (y + 1) * DW, s.Dst(y));
    SdlDirectBlit::Box clip = c.clip.x1 < 0 ? SdlDirectBlit::Box{0, 0, DW, DH} : c.clip;
    SDL_Rect sdlClip{clip.x0, clip.y0, clip.x1 - clip.x0, clip.y1 - clip.y0};
    SDL_SetClipRect(s.dst, &sdlClip);
    SetSdlMod(s.src, {});
    SDL_Rect at{c.x, c.y, SW, SH};
    // SDL writes the clipped rectangle back into at, so the direct blit below takes its position
    // from c. A blit with nothing left to draw still returns 0.
    ASSERT_EQ(SDL_BlitSurface(s.src, nullptr, s.dst, &at), 0);
    // This shallow copy borrows the format of s.dst, so it is not freed separately.
    SDL_Surface mineSurface = *s.dst;  // the same format over our own pixels
    mineSurface.pixels = mine.data();
    mineSurface.pitch = DW * 4;
    SdlDirectBlit::Blit(s.Src(), SW, SH, s.src->pitch / 4, &mineSurface, c.x, c.y, clip, {});
    int wrong = 0;
    for (int y = 0; y < DH; ++y)
      for (int x = 0; x < DW; ++x) wrong += (s.Dst(y)[x] & 0xFFFFFFu) != (mine[size_t(y) * DW + x] & 0xFFFFFFu);
    EXPECT_EQ(wrong, 0);
  }
}
