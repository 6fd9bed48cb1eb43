#pragma once
#include <cstdint>

struct SDL_Surface;

// Unscaled copies of ARGB pictures into a 32-bit XRGB surface (the software renderer's window) that
// give the same bytes as SDL's own blitters for the same colour and alpha modulation and blend mode,
// without their per-pixel general paths. Main thread only.
class SdlDirectBlit {
 public:
  struct Mod {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    bool blend = true;  // false: the picture's colour replaces what is under it
  };
  struct Box {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // half-open, in surface pixels
  };

  // True when surface is a 32-bit XRGB surface (no alpha channel) these copies can write to.
  static bool Fits(const SDL_Surface* surface);
  // True when this SDL's blitters give what Blit gives, checked once on a probe pattern per mode.
  static bool MatchesSdl();
  // Copies src (w x h, stride in pixels) with its top left at (x, y) into dst, cut to clip (and the
  // surface). dst must Fit and be locked when it must be.
  static void Blit(const uint32_t* src, int w, int h, int stride, SDL_Surface* dst, int x, int y, const Box& clip,
                   Mod mod);
  // Sets every pixel of box (cut to the surface) to the surface's own value of a colour.
  static void Fill(SDL_Surface* dst, const Box& box, uint32_t pixel);
  // Blends one ARGB colour, tinted by mod, over every pixel of box (cut to clip and the surface), as Blit
  // would blend a picture of that colour; the colour's share is worked out once instead of per pixel.
  static void FillBlend(SDL_Surface* dst, const Box& box, const Box& clip, uint32_t colour, Mod mod);
  // One row of n pixels, exposed for the probe and the tests.
  static void Row(const uint32_t* src, uint32_t* dst, int n, Mod mod);
};
