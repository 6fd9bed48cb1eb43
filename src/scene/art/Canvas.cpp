/*
 * Paints on a grid of floating-point colours whose channels are already multiplied by alpha, so
 * layers combine and blur by plain sums. Paths become coverage in two steps: edges leave signed
 * areas in a buffer, then a running sum along each row turns these into values from 0 to 1. Other
 * methods composite, mask, blur, grow or turn whole canvases, and ToImage divides the alpha out
 * again for packed pixels. The distance and path helpers at the end work on geometry alone.
 */
#include "scene/art/Canvas.h"

#include "engine/core/Assert.h"
#include "scene/art/FastMath.h"

namespace {
// Adds the signed area of one edge to an accumulation buffer (one row per scanline, width w).
void AccumulateEdge(Vec2 p0, Vec2 p1, int w, int h, std::vector<float>& acc) {
  // A level edge encloses no area along a row, and its slope would divide by zero.
  if (std::fabs(p0.y - p1.y) <= 1e-6f) return;
  float dir = 1;
  if (p0.y > p1.y) {
    std::swap(p0, p1);
    // Edges are walked downwards; dir remembers the original direction, so the two sides of a
    // shape carry opposite signs and cancel to the right of it.
    dir = -1;
  }
  float dxdy = (p1.x - p0.x) / (p1.y - p0.y);
  float x = p0.x;
  int yStart = std::max(0, fastmath::Floor(p0.y));
  // An edge that starts above row 0 is moved along its slope to where it enters the buffer.
  if (p0.y < 0) x -= p0.y * dxdy;
  int yEnd = std::min(h, int(std::ceil(p1.y)));
  for (int y = yStart; y < yEnd; ++y) {
    float* row = &acc[size_t(y) * w];
    // The part of this row the edge passes through: 1 for a full crossing, less in its first or
    // last row.
    float dy = std::min(float(y + 1), p1.y) - std::max(float(y), p0.y);
    float xnext = x + dxdy * dy;
    float d = dy * dir;
    float xa = std::min(x, xnext), xb = std::max(x, xnext);
    float xaFloor = float(fastmath::Floor(xa));
    int xai = int(xaFloor);
    float xbCeil = std::ceil(xb);
    int xbi = int(xbCeil);
    // The edge stays within one column here. An upright edge at x = 3.25 puts 0.75 in column 3 and
    // 0.25 in column 4, so the running sum reads 0.75, then 1.
    if (xbi <= xai + 1) {
      float xmf = 0.5f * (x + xnext) - xaFloor;
      row[xai] += d - d * xmf;
      row[xai + 1] += d * xmf;
    } else {
      // A flatter edge is spread over several columns: a0 and am are the triangles in the first
      // and last, and s is the share of a full one between. The shares always add up to d, or the
      // rest of the row would be tinted. From x = 0.5 to 1.5 they are 0.125, 0.75 and 0.125.
      float s = 1.f / (xb - xa);
      float xaf = xa - xaFloor;
      float a0 = 0.5f * s * (1 - xaf) * (1 - xaf);
      float xbf = xb - xbCeil + 1;
      float am = 0.5f * s * xbf * xbf;
      row[xai] += d * a0;
      if (xbi == xai + 2) {
        row[xai + 1] += d * (1 - a0 - am);
      } else {
        float a1 = s * (1.5f - xaf);
        row[xai + 1] += d * (a1 - a0);
        for (int xi = xai + 2; xi < xbi - 1; ++xi) row[xi] += d * s;
        float a2 = a1 + float(xbi - xai - 3) * s;
        row[xbi - 1] += d * (1 - a2 - am);
      }
      row[xbi] += d * am;
    }
    x = xnext;
  }
}

// One pass of a box filter along a line of n pixels spaced by stride.
void BoxLine(Color* line, int n, int stride, int r, std::vector<Color>& tmp) {
  tmp.resize(size_t(n));
  // The line is overwritten in place, while the sum still has to drop original values, so these
  // are copied first.
  for (int i = 0; i < n; ++i) tmp[size_t(i)] = line[size_t(i) * stride];
  // The divisor stays the full window even at the ends, so pixels beyond the line count as clear
  // and ink near the border fades.
  float inv = 1.f / float(2 * r + 1);
  Color sum = Color::Clear();
  for (int i = 0; i <= std::min(r, n - 1); ++i) sum = sum + tmp[size_t(i)];
  for (int i = 0; i < n; ++i) {
    line[size_t(i) * stride] = sum * inv;
    // The sum slides instead of being rebuilt, so the cost does not grow with the radius. With r =
    // 2, going from pixel 5 to 6 adds pixel 8 and drops pixel 3.
    int add = i + r + 1, drop = i - r;
    if (add < n) sum = sum + tmp[size_t(add)];
    if (drop >= 0) sum = sum - tmp[size_t(drop)];
  }
}
}  // namespace

// Returns false when no contour has three points, and then leaves the box and the buffer as they
// were, so the caller must not read them.
bool Canvas::CoverPath(const std::vector<Path>& contours, int& x0, int& y0, int& w, int& h, std::vector<float>& cov) {
  Rect box{};
  bool any = false;
  for (const Path& c : contours) {
    if (c.size() < 3) continue;
    Rect b = Bounds(c);
    if (!any) {
      box = b;
      any = true;
    } else {
      // The far sides are worked out before x and y move, because the old width and height are
      // relative to them.
      float xr = std::max(box.x + box.w, b.x + b.w), yb = std::max(box.y + box.h, b.y + b.h);
      box.x = std::min(box.x, b.x);
      box.y = std::min(box.y, b.y);
      box.w = xr - box.x;
      box.h = yb - box.y;
    }
  }
  if (!any) return false;
  x0 = int(std::floor(box.x)) - 1;
  y0 = int(std::floor(box.y));
  // The spare columns take the spill to the right of an edge. For x from 2.3 to 5.6, x0 is 1 and w
  // is 7; an upright edge exactly on the right bound still writes one column past its own.
  w = int(std::ceil(box.x + box.w)) - x0 + 2;
  h = int(std::ceil(box.y + box.h)) - y0 + 1;
  PELMORA_ASSERT(w > 0 && h > 0 && size_t(w) * size_t(h) < (size_t(1) << 26), "path bounds too large");
  cov.assign(size_t(w) * h, 0.f);
  Vec2 origin{float(x0), float(y0)};
  for (const Path& c : contours) {
    if (c.size() < 3) continue;
    for (size_t i = 0; i < c.size(); ++i) AccumulateEdge(c[i] - origin, c[(i + 1) % c.size()] - origin, w, h, cov);
  }
  for (int y = 0; y < h; ++y) {
    float* row = &cov[size_t(y) * w];
    float sum = 0;
    for (int x = 0; x < w; ++x) {
      sum += row[x];
      // The absolute value makes the drawing direction irrelevant, and the cap keeps overlaps at
      // 1. A contour running the other way inside another cancels it and leaves a hole.
      row[x] = std::min(1.f, std::fabs(sum));
    }
  }
  return true;
}

void Canvas::Draw(const Canvas& src, int dx, int dy, float opacity) {
  // Both canvases may be windows with their own origin. A source at 10 drawn into a target at 4
  // lands 6 columns in when dx is 0.
  dx += src.ox_ - ox_;
  dy += src.oy_ - oy_;
  for (int y = 0; y < src.h_; ++y) {
    int ty = y + dy;
    if (ty < 0 || ty >= h_) continue;
    for (int x = 0; x < src.w_; ++x) {
      int tx = x + dx;
      if (tx < 0 || tx >= w_) continue;
      Color s = src.At(x, y) * opacity;
      if (s.a <= 0) continue;
      Color& d = At(tx, ty);
      // The source already carries its alpha, so only the target is scaled: an alpha of 0.25
      // leaves three quarters of what was there.
      d = s + d * (1 - s.a);
    }
  }
}

void Canvas::DrawBehind(const Canvas& src, int dx, int dy) {
  dx += src.ox_ - ox_;
  dy += src.oy_ - oy_;
  for (int y = 0; y < src.h_; ++y) {
    int ty = y + dy;
    if (ty < 0 || ty >= h_) continue;
    for (int x = 0; x < src.w_; ++x) {
      int tx = x + dx;
      if (tx < 0 || tx >= w_) continue;
      Color& d = At(tx, ty);
      // The existing pixel stays on top and the source fills just what it lets through, so opaque
      // pixels do not change.
      d = d + src.At(x, y) * (1 - d.a);
    }
  }
}

void Canvas::MaskBy(const Canvas& mask) {
  PELMORA_ASSERT(mask.w_ == w_ && mask.h_ == h_, "mask must match the canvas");
  // Colour and alpha shrink together, which keeps the pixel premultiplied. Pixels pair up by
  // index; the origins play no part.
  for (size_t i = 0; i < px_.size(); ++i) px_[i] = px_[i] * mask.px_[i].a;
}

void Canvas::ClipTo(const Path& polygon) {
  int x0 = 0, y0 = 0, bw = 0, bh = 0;
  // A polygon with fewer than three points covers nothing, so the whole canvas is cleared.
  if (!CoverPath({polygon}, x0, y0, bw, bh, scratch_)) bw = bh = 0;
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x) {
      int lx = x - x0, ly = y - y0;
      float k = lx >= 0 && ly >= 0 && lx < bw && ly < bh ? scratch_[size_t(ly) * bw + lx] : 0.f;
      At(x, y) = At(x, y) * k;
    }
}

void Canvas::Blur(int radius, int passes) {
  if (radius <= 0 || w_ == 0 || h_ == 0) return;
  std::vector<Color> tmp;
  for (int p = 0; p < passes; ++p) {
    // Rows and then columns give the same result as a square window at far less cost. Repeated
    // passes come close to a Gaussian, and three of them spread ink by up to three radii.
    for (int y = 0; y < h_; ++y) BoxLine(&px_[size_t(y) * w_], w_, 1, radius, tmp);
    for (int x = 0; x < w_; ++x) BoxLine(&px_[size_t(x)], h_, w_, radius, tmp);
  }
}

Canvas Canvas::Tinted(Color c) const {
  Canvas out = Window(ox_, oy_, w_, h_);
  for (size_t i = 0; i < px_.size(); ++i) {
    // Only the source's alpha survives, so this makes a flat silhouette. The tint is given
    // unmultiplied and multiplied here.
    float a = px_[i].a * c.a;
    out.px_[i] = {c.r * a, c.g * a, c.b * a, a};
  }
  return out;
}

Canvas Canvas::Dilated(int radius) const {
  Canvas result(w_, h_);
  if (w_ == 0 || h_ == 0) return result;
  const int r = std::max(0, radius);
  // only the span of each row that holds ink (plus the radius) can change
  std::vector<int> first(size_t(h_), w_), last(size_t(h_), -1);
  // A row without ink keeps first at w_ and last at -1, the mark both later passes test.
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x)
      if (At(x, y).a > 0) {
        first[size_t(y)] = std::min(first[size_t(y)], x);
        last[size_t(y)] = x;
      }
  std::vector<float> grown(px_.size(), 0.f);
  for (int y = 0; y < h_; ++y) {
    if (last[size_t(y)] < 0) continue;
    int x0 = std::max(0, first[size_t(y)] - r), x1 = std::min(w_ - 1, last[size_t(y)] + r);
    for (int x = x0; x <= x1; ++x) {
      float m = 0;
      // The largest alpha is taken along rows here and down columns below; together they grow the
      // shape by a square of side 2r + 1.
      for (int k = std::max(0, x - r); k <= std::min(w_ - 1, x + r); ++k) m = std::max(m, At(k, y).a);
      grown[size_t(y) * w_ + x] = m;
    }
  }
  for (int y = 0; y < h_; ++y) {
    // Joins the spans of the rows within reach. If all are empty, x1 stays below x0 and the row is
    // skipped.
    int x0 = w_, x1 = -1;
    for (int k = std::max(0, y - r); k <= std::min(h_ - 1, y + r); ++k)
      if (last[size_t(k)] >= 0) {
        x0 = std::min(x0, std::max(0, first[size_t(k)] - r));
        x1 = std::max(x1, std::min(w_ - 1, last[size_t(k)] + r));
      }
    for (int x = x0; x <= x1; ++x) {
      float m = 0;
      for (int k = std::max(0, y - r); k <= std::min(h_ - 1, y + r); ++k) m = std::max(m, grown[size_t(k) * w_ + x]);
      result.At(x, y) = {m, m, m, m};
    }
  }
  return result;
}

Canvas Canvas::Crop(int x, int y, int w, int h) const {
  Canvas out(w, h);
  for (int j = 0; j < h; ++j) {
    int sy = y + j;
    if (sy < 0 || sy >= h_) continue;
    for (int i = 0; i < w; ++i) {
      int sx = x + i;
      // Positions outside the source are left as the new canvas made them: with x = -2 the first
      // two columns get nothing.
      if (sx >= 0 && sx < w_) out.At(i, j) = At(sx, sy);
    }
  }
  return out;
}

Canvas Canvas::Rotated(float degrees) const {
  Canvas out(w_, h_);
  float c = std::cos(degrees * math::DEG2RAD), s = std::sin(degrees * math::DEG2RAD);
  float mx = float(w_) * 0.5f, my = float(h_) * 0.5f;
  auto sample = [&](int x, int y) { return x < 0 || y < 0 || x >= w_ || y >= h_ ? Color::Clear() : At(x, y); };
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x) {
      float dx = float(x) + 0.5f - mx, dy = float(y) + 0.5f - my;
      // Works backwards from target to source, so no target pixel is missed. Positive angles turn
      // clockwise on screen, as y runs down, and corners that leave the unchanged size are cut
      // off.
      float sx = c * dx + s * dy + mx - 0.5f, sy = -s * dx + c * dy + my - 0.5f;
      int ix = fastmath::Floor(sx), iy = fastmath::Floor(sy);
      float fx = sx - float(ix), fy = sy - float(iy);
      // Blends the four nearest pixels. Premultiplied colours let clear neighbours thin the edge
      // without darkening it.
      Color top = math::Lerp(sample(ix, iy), sample(ix + 1, iy), fx);
      Color bottom = math::Lerp(sample(ix, iy + 1), sample(ix + 1, iy + 1), fx);
      out.At(x, y) = math::Lerp(top, bottom, fy);
    }
  return out;
}

std::shared_ptr<PixelImage> Canvas::ToImage() const {
  auto img = std::make_shared<PixelImage>(w_, h_);
  auto byte = [](float v) {
    v = v < 0.f ? 0.f : v;  // branch-free min/max: this runs for every pixel of every sprite
    v = v > 1.f ? 1.f : v;
    return uint32_t(int(v * 255.f + 0.5f));
  };
  for (size_t i = 0; i < px_.size(); ++i) {
    const Color& c = px_[i];
    // Such a faint alpha would round to 0 anyway, and skipping it avoids dividing by zero below.
    if (c.a <= 1.f / 512.f) continue;
    // most pixels are fully opaque: skip the division there
    float inv = c.a >= 0.999f ? 1.f : 1.f / c.a;
    // Alpha goes in the top byte, then red, green and blue with the alpha divided out; byte clamps
    // what the division pushes past 1.
    img->pixels[i] = (byte(c.a) << 24) | (byte(c.r * inv) << 16) | (byte(c.g * inv) << 8) | byte(c.b * inv);
  }
  img->version = 1;
  return img;
}

float Canvas::SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
  Vec2 ab = b - a, ap = p - a;
  float len2 = ab.x * ab.x + ab.y * ab.y;
  // Clamping keeps the nearest point on the segment, and equal ends fall back to the distance to a
  // point. From (0,0) to (10,0), the point (13,4) is 5 away.
  float t = len2 > 0 ? math::Clamp01((ap.x * ab.x + ap.y * ab.y) / len2) : 0.f;
  return (ap - ab * t).Length();
}

float Canvas::RoundRectDistance(float x, float y, Rect r, float radius) {
  // A radius beyond half the shorter side would turn the inner box inside out: 30 on a 100 by 40
  // rectangle becomes 20. The result is negative inside.
  radius = std::min(radius, std::min(r.w, r.h) * 0.5f);
  float qx = std::fabs(x - (r.x + r.w * 0.5f)) - (r.w * 0.5f - radius);
  float qy = std::fabs(y - (r.y + r.h * 0.5f)) - (r.h * 0.5f - radius);
  float outside = Len(std::max(qx, 0.f), std::max(qy, 0.f));
  return outside + std::min(std::max(qx, qy), 0.f) - radius;
}

float Canvas::EllipseDistance(float x, float y, Vec2 radii) {
  float k0 = Len(x / radii.x, y / radii.y);
  float k1 = Len(x / (radii.x * radii.x), y / (radii.y * radii.y));
  // An estimate that is exact for a circle; x and y are relative to the centre, where k1 is 0 and
  // the shorter radius is used. Both radii must be above zero.
  return k1 > 0 ? k0 * (k0 - 1) / k1 : -std::min(radii.x, radii.y);
}

Rect Canvas::Bounds(const Path& pts) {
  if (pts.empty()) return {};
  float x0 = pts[0].x, y0 = pts[0].y, x1 = x0, y1 = y0;
  for (const Vec2& p : pts) {
    x0 = std::min(x0, p.x);
    y0 = std::min(y0, p.y);
    x1 = std::max(x1, p.x);
    y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

Canvas::Path Canvas::Thicken(const Path& pts, float width) {
  Path out;
  if (pts.size() < 2) return out;
  size_t n = pts.size();
  std::vector<Vec2> normals(n);
  for (size_t i = 0; i < n; ++i) {
    // The direction at a point runs between its two neighbours, which smooths bends; the ends use
    // their single neighbour.
    Vec2 d = pts[std::min(i + 1, n - 1)] - pts[i > 0 ? i - 1 : 0];
    float len = d.Length();
    normals[i] = len > 0 ? Vec2{-d.y / len, d.x / len} : Vec2{0, 0};
  }
  float h = width * 0.5f;
  for (size_t i = 0; i < n; ++i) out.push_back(pts[i] + normals[i] * h);
  // Returns along the other side to close the band. A line from (0,0) to (10,0) with width 4 gives
  // (0,2), (10,2), (10,-2), (0,-2).
  for (size_t i = n; i-- > 0;) out.push_back(pts[i] - normals[i] * h);
  return out;
}
