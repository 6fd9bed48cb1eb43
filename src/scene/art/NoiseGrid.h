#pragma once
#include <algorithm>
#include <vector>

#include "scene/art/FastMath.h"

// A smooth field sampled every `step` pixels and read back with bilinear interpolation: low
// frequency noise costs one lookup per pixel instead of several noise evaluations.
class NoiseGrid {
 public:
  template <class F>
  NoiseGrid(int width, int height, int step, const F& field) : inv_(1.f / float(step)) {
    cols_ = width / step + 2;
    rows_ = height / step + 2;
    values_.resize(size_t(cols_) * rows_);
    for (int j = 0; j < rows_; ++j)
      for (int i = 0; i < cols_; ++i) values_[size_t(j) * cols_ + i] = field(float(i * step), float(j * step));
  }

  // Pixel coordinates inside the size given at construction.
  float At(float x, float y) const {
    float gx = math::Clamp(x * inv_, 0.f, float(cols_ - 2)), gy = math::Clamp(y * inv_, 0.f, float(rows_ - 2));
    int i = std::min(int(gx), cols_ - 2), j = std::min(int(gy), rows_ - 2);
    float tx = gx - float(i), ty = gy - float(j);
    const float* r0 = &values_[size_t(j) * cols_ + i];
    const float* r1 = r0 + cols_;
    float top = r0[0] + (r0[1] - r0[0]) * tx, bottom = r1[0] + (r1[1] - r1[0]) * tx;
    return top + (bottom - top) * ty;
  }

 private:
  int cols_ = 0, rows_ = 0;
  float inv_;
  std::vector<float> values_;
};
