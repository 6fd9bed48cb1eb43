/*
 * Converts colours to SDL's bytes and draws a textured or plain grid as indexed triangles, two per
 * cell.
 */
#include "engine/platform/sdl/SdlGeometry.h"

#include <SDL.h>

#include <cmath>

namespace sdl_geometry {
SDL_Color ToSdl(Color c) {
  // Adding a half rounds to nearest: 0.5 gives 128, not 127.
  auto ch = [](float v) { return Uint8(math::Clamp01(v) * 255.f + 0.5f); };
  return {ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
}

void DrawGrid(SDL_Renderer* r, SDL_Texture* tex, const Affine2& m, const float* xs, const float* ys,
              const float* us, const float* vs, int n, Color tint) {
  // Room for n up to 4: 16 corners, and 9 cells of 6 indices make 54.
  SDL_Vertex verts[16];
  int idx[54];
  SDL_Color col = ToSdl(tint);
  bool axes = m.b == 0 && m.c == 0;
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) {
      Vec2 p = m.Apply({xs[i], ys[j]});
      if (axes) p = {std::round(p.x), std::round(p.y)};
      verts[j * n + i] = {{p.x, p.y}, col, {us[i], vs[j]}};
    }
  int k = 0;
  for (int j = 0; j + 1 < n; ++j)
    for (int i = 0; i + 1 < n; ++i) {
      // A cell without width or height, such as a zero border, adds no triangles.
      if (xs[i + 1] - xs[i] <= 0 || ys[j + 1] - ys[j] <= 0) continue;
      int a = j * n + i, b = a + 1, c = a + n, d = c + 1;
      int cell[6] = {a, b, d, a, d, c};
      for (int q : cell) idx[k++] = q;
    }
  if (k > 0) SDL_RenderGeometry(r, tex, verts, n * n, idx, k);
}
}  // namespace sdl_geometry
