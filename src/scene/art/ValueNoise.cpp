#include "scene/art/ValueNoise.h"

#include <cmath>
#include <utility>

#include "scene/art/ArtRng.h"
#include "scene/art/FastMath.h"

ValueNoise::ValueNoise(uint32_t seed) {
  ArtRng rng(seed);
  for (int i = 0; i < 256; ++i) {
    perm_[i] = uint8_t(i);
    values_[i] = rng.Unit();
  }
  for (int i = 255; i > 0; --i) std::swap(perm_[i], perm_[rng.Int(0, i + 1)]);
}

float ValueNoise::At(float x, float y) const {
  int ix = fastmath::Floor(x), iy = fastmath::Floor(y);
  float tx = x - float(ix), ty = y - float(iy);
  tx = tx * tx * (3 - 2 * tx);
  ty = ty * ty * (3 - 2 * ty);
  float a = Lattice(ix, iy), b = Lattice(ix + 1, iy);
  float c = Lattice(ix, iy + 1), d = Lattice(ix + 1, iy + 1);
  float top = a + (b - a) * tx, bottom = c + (d - c) * tx;
  return top + (bottom - top) * ty;
}

float ValueNoise::Fractal(float x, float y, int octaves) const {
  float sum = 0, weight = 1, total = 0;
  for (int i = 0; i < octaves; ++i) {
    // the offset keeps octaves from lining up on the lattice origin
    sum += At(x + 17.3f * float(i), y - 11.7f * float(i)) * weight;
    total += weight;
    weight *= 0.5f;
    x *= 2.03f;
    y *= 2.03f;
  }
  return total > 0 ? sum / total : 0.f;
}
