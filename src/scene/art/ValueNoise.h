#pragma once
#include <array>
#include <cstdint>

// Smooth 2D value noise on a seeded lattice, for wood grain, stone speckle and brushed metal.
class ValueNoise {
 public:
  explicit ValueNoise(uint32_t seed);
  // 0..1, smooth; one lattice cell per unit.
  float At(float x, float y) const;
  // Sum of octaves (each twice the frequency, half the weight), normalised to 0..1.
  float Fractal(float x, float y, int octaves) const;

 private:
  float Lattice(int x, int y) const { return values_[(perm_[x & 255] + y) & 255]; }
  std::array<uint8_t, 256> perm_{};
  std::array<float, 256> values_{};
};
