#pragma once
#include "engine/core/Math.h"
#include "engine/render/Renderer.h"

struct SDL_Color;
struct SDL_Renderer;
struct SDL_Texture;

// The SDL renderer's shared drawing helpers.
namespace sdl_geometry {
SDL_Color ToSdl(Color c);  // in SDL's bytes
// A grid of n x n corners (2: a plain quad, 4: nine cells) in one geometry call; m maps the grid
// to output pixels. When m keeps the axes every grid line lands on a whole output pixel: the
// software renderer truncates fractional cell edges and would leave one-pixel seams between cells.
void DrawGrid(SDL_Renderer* r, SDL_Texture* tex, const Affine2& m, const float* xs, const float* ys, const float* us,
              const float* vs, int n, Color tint);
}  // namespace sdl_geometry
