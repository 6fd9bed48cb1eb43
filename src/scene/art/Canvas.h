#pragma once
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/PixelImage.h"
#include "scene/art/Paint.h"
#include "scene/art/ParallelJobs.h"

// A float RGBA drawing surface (premultiplied, y down, pixel centres at +0.5) with anti-aliased
// shapes. Fills are any callable Color(float x, float y) giving a straight colour; Paint is one.
class Canvas {
 public:
  using Path = std::vector<Vec2>;

  Canvas() = default;
  Canvas(int w, int h) : w_(w), h_(h), px_(size_t(w) * h, Color::Clear()) {}
  // Just the w x h part of a bigger picture at (x, y); shapes and Draw use the bigger picture's coordinates.
  static Canvas Window(int x, int y, int w, int h) {
    Canvas c(w, h);
    c.ox_ = x;
    c.oy_ = y;
    return c;
  }

  int Width() const { return w_; }
  int Height() const { return h_; }
  // Premultiplied pixel.
  const Color& At(int x, int y) const { return px_[size_t(y) * w_ + x]; }
  Color& At(int x, int y) { return px_[size_t(y) * w_ + x]; }

  // Source-atop: later shapes only paint where something is already drawn, keeping its opacity.
  void SetAtop(bool on) { atop_ = on; }

  void Blend(int x, int y, Color c, float coverage) {
    Color& d = At(x, y);
    float a = c.a * coverage;
    if (atop_) {
      float k = a * d.a;
      d = {c.r * k + d.r * (1 - a), c.g * k + d.g * (1 - a), c.b * k + d.b * (1 - a), d.a};
    } else {
      d = {c.r * a + d.r * (1 - a), c.g * a + d.g * (1 - a), c.b * a + d.b * (1 - a), a + d.a * (1 - a)};
    }
  }

  // Fills where sdf(x, y) < 0 inside the box; sdf is a signed distance in pixels (1 px soft edge).
  template <class Sdf, class Fill>
  void FillSdf(float x0, float y0, float x1, float y1, const Sdf& sdf, const Fill& fill) {
    int ix0 = std::max(ox_, int(std::floor(x0))), iy0 = std::max(oy_, int(std::floor(y0)));
    int ix1 = std::min(ox_ + w_, int(std::ceil(x1))), iy1 = std::min(oy_ + h_, int(std::ceil(y1)));
    for (int y = iy0; y < iy1; ++y) {
      float fy = float(y) + 0.5f;
      for (int x = ix0; x < ix1; ++x) {
        float fx = float(x) + 0.5f;
        float cov = math::Clamp01(0.5f - sdf(fx, fy));
        if (cov > 0) Blend(x - ox_, y - oy_, fill(fx, fy), cov);
      }
    }
  }

  // Axis-aligned rectangle with exact edge coverage.
  template <class Fill = Paint>
  void FillRect(Rect r, const Fill& fill) {
    auto cover = [](float lo, float hi, float p) { return math::Clamp01(std::min(hi, p + 1) - std::max(lo, p)); };
    int ix0 = std::max(ox_, int(std::floor(r.x))), iy0 = std::max(oy_, int(std::floor(r.y)));
    int ix1 = std::min(ox_ + w_, int(std::ceil(r.x + r.w))), iy1 = std::min(oy_ + h_, int(std::ceil(r.y + r.h)));
    for (int y = iy0; y < iy1; ++y) {
      float cy = cover(r.y, r.y + r.h, float(y));
      for (int x = ix0; x < ix1; ++x) {
        float cov = cy * cover(r.x, r.x + r.w, float(x));
        if (cov > 0) Blend(x - ox_, y - oy_, fill(float(x) + 0.5f, float(y) + 0.5f), cov);
      }
    }
  }
  template <class Fill = Paint>
  void FillCircle(Vec2 c, float r, const Fill& fill) {
    FillSdf(
        c.x - r - 1, c.y - r - 1, c.x + r + 1, c.y + r + 1, [&](float x, float y) { return Len(x - c.x, y - c.y) - r; },
        fill);
  }
  // A ring centred on radius r.
  template <class Fill = Paint>
  void Ring(Vec2 c, float r, float width, const Fill& fill) {
    float o = r + width * 0.5f + 1;
    FillSdf(
        c.x - o, c.y - o, c.x + o, c.y + o,
        [&](float x, float y) { return std::fabs(Len(x - c.x, y - c.y) - r) - width * 0.5f; }, fill);
  }
  template <class Fill = Paint>
  void FillEllipse(Vec2 c, Vec2 radii, const Fill& fill) {
    FillSdf(
        c.x - radii.x - 1, c.y - radii.y - 1, c.x + radii.x + 1, c.y + radii.y + 1,
        [&](float x, float y) { return EllipseDistance(x - c.x, y - c.y, radii); }, fill);
  }
  template <class Fill = Paint>
  void FillRoundRect(Rect r, float radius, const Fill& fill) {
    FillSdf(
        r.x - 1, r.y - 1, r.x + r.w + 1, r.y + r.h + 1,
        [&](float x, float y) { return RoundRectDistance(x, y, r, radius); }, fill);
  }
  template <class Fill = Paint>
  void StrokeLine(Vec2 a, Vec2 b, float width, const Fill& fill) {
    float o = width * 0.5f + 1;
    FillSdf(
        std::min(a.x, b.x) - o, std::min(a.y, b.y) - o, std::max(a.x, b.x) + o, std::max(a.y, b.y) + o,
        [&](float x, float y) {
          return SegmentDistance({x, y}, a, b) - width * 0.5f;
        },
        fill);
  }
  // Round-capped polyline drawn as one shape (joints are not painted twice).
  template <class Fill = Paint>
  void StrokePath(const Path& pts, float width, const Fill& fill, bool closed = false) {
    if (pts.size() < 2) return;
    Rect box = Bounds(pts);
    float o = width * 0.5f + 1;
    size_t n = closed ? pts.size() : pts.size() - 1;
    FillSdf(
        box.x - o, box.y - o, box.x + box.w + o, box.y + box.h + o,
        [&](float x, float y) {
          float d = 1e9f;
          for (size_t i = 0; i < n; ++i) d = std::min(d, SegmentDistance({x, y}, pts[i], pts[(i + 1) % pts.size()]));
          return d - width * 0.5f;
        },
        fill);
  }

  // Exact-area anti-aliased fill of closed contours (non-zero winding; a reversed contour cuts a hole).
  template <class Fill = Paint>
  void FillPath(const std::vector<Path>& contours, const Fill& fill) {
    int x0, y0, bw, bh;
    if (!CoverPath(contours, x0, y0, bw, bh, scratch_)) return;
    for (int y = 0; y < bh; ++y) {
      int cy = y0 + y;
      if (cy < oy_ || cy >= oy_ + h_) continue;
      const float* row = &scratch_[size_t(y) * bw];
      for (int x = 0; x < bw; ++x) {
        int cx = x0 + x;
        if (row[x] <= 0.f || cx < ox_ || cx >= ox_ + w_) continue;
        Blend(cx - ox_, cy - oy_, fill(float(cx) + 0.5f, float(cy) + 0.5f), row[x]);
      }
    }
  }
  template <class Fill = Paint>
  void FillPolygon(const Path& pts, const Fill& fill) {
    FillPath(std::vector<Path>{pts}, fill);
  }

  // Calls f(x, y, premultiplied pixel&) for every pixel.
  template <class F>
  void Shade(const F& f) {
    for (int y = 0; y < h_; ++y)
      for (int x = 0; x < w_; ++x) f(x, y, At(x, y));
  }
  // The same split into bands of rows on worker threads; f must only read shared state.
  template <class F>
  void ShadeInBands(const F& f, int bands) {
    auto band = [this, &f, bands](int b) {
      for (int y = h_ * b / bands; y < h_ * (b + 1) / bands; ++y)
        for (int x = 0; x < w_; ++x) f(x, y, At(x, y));
    };
    ParallelJobs jobs;
    for (int b = 1; b < bands; ++b) jobs.Add([&band, b] { band(b); });
    band(0);  // the calling thread takes a share instead of only waiting
    jobs.Wait();
  }

  void Draw(const Canvas& src, int dx, int dy, float opacity = 1);  // src over this, windows placed
  void DrawBehind(const Canvas& src, int dx, int dy);               // this over src, windows placed
  void MaskBy(const Canvas& mask);                                  // multiplies by mask's opacity (same size)
  void ClipTo(const Path& polygon);  // keeps only what lies inside the polygon (anti-aliased)
  void Blur(int radius, int passes = 3);
  Canvas Tinted(Color c) const;      // same opacity, every pixel colour c
  Canvas Dilated(int radius) const;  // opacity grown by radius (square window)
  Canvas Crop(int x, int y, int w, int h) const;
  Canvas Rotated(float degrees) const;  // about the centre, same size, bilinear
  std::shared_ptr<PixelImage> ToImage() const;

  static float Len(float x, float y) { return std::sqrt(x * x + y * y); }
  static float SegmentDistance(Vec2 p, Vec2 a, Vec2 b);
  static float RoundRectDistance(float x, float y, Rect r, float radius);
  static float EllipseDistance(float x, float y, Vec2 radii);
  static Rect Bounds(const Path& pts);
  // Closed outline of an open polyline widened to the given width (square ends), for cheap strokes.
  static Path Thicken(const Path& pts, float width);

 private:
  // Coverage 0..1 of the contours over their pixel bounds; false when nothing to draw.
  static bool CoverPath(const std::vector<Path>& contours, int& x0, int& y0, int& w, int& h, std::vector<float>& cov);

  int w_ = 0, h_ = 0;
  int ox_ = 0, oy_ = 0;  // where this window sits in the larger picture
  std::vector<Color> px_;
  bool atop_ = false;
  std::vector<float> scratch_;
};
