#pragma once
#include <cstdint>

#include "engine/platform/sdl/SdlDirectBlit.h"

struct SDL_Surface;

// Scaled copies of ARGB pictures into the software renderer's window surface, for draws that do not hold
// still long enough to be baked (opening and growing popups): an n x n grid of cells (2: one quad, 4: the
// nine cells of a sliced picture), each cell's whole texels stretched over its output pixels with SDL's
// linear filter arithmetic, then blended as SdlDirectBlit blends. SDL itself takes a queue, a stretch into
// a scratch surface and a general blit for the same pixels.
// Main thread only.
class SdlScaledBlit {
 public:
  struct Picture {
    const uint32_t* pixels = nullptr;
    int width = 0, height = 0, stride = 0;  // stride in pixels
  };
  // gx, gy: the n grid lines in output pixels, us, vs: the same lines in texels of src, all ascending (a
  // mirrored draw is SDL's). Cut to clip and the surface; dst must Fit and be locked when it must be.
  static void Grid(const Picture& src, const int* gx, const int* gy, const float* us, const float* vs, int n,
                   SDL_Surface* dst, const SdlDirectBlit::Box& clip, SdlDirectBlit::Mod mod);
};
