/*
 * Turns a knife style into three lines running from tip to base: left side, right side and the
 * ridge between them. Sample gives the sideways offsets of a shape at one position, Build collects
 * them into points, and the remaining methods join two lines into closed polygons for painting.
 * The lines have equal length and share their first point. The polygon methods depend on both
 * facts, so they need an outline that Build has filled.
 */
#include "scene/art/BladeOutline.h"

#include <cmath>

#include "scene/art/FastMath.h"

namespace {
using fastmath::Smooth;
constexpr int SAMPLES = 30;

float Ramp(float t, float until) { return math::Clamp01(t / until); }
// Rises steeply at first and levels out at `until`, which rounds an edge: Belly(0.25, 0.5) is
// already 0.75.
float Belly(float t, float until) {
  float u = 1 - Ramp(t, until);
  return 1 - u * u;
}

// Side positions (relative to the centre line) at t: 0 = tip, 1 = base.
struct Profile {
  float left, right, ridge;
};

Profile Sample(BladeShape shape, float t, float w) {
  switch (shape) {
    case BladeShape::Classic:
    case BladeShape::Serrated: {
      // Spine and edge reach full width at different distances, 0.22 and 0.5, so the tip is
      // lopsided. With w = 40 the base runs from -16 to 24 and the ridge lies at 2.
      float l = -0.40f * w * std::sqrt(Ramp(t, 0.22f)), r = 0.60f * w * Belly(t, 0.5f);
      return {l, r, l + 0.45f * (r - l)};
    }
    case BladeShape::Spear: {
      float h = 0.5f * w * std::pow(Ramp(t, 0.32f), 0.7f);
      return {-h, h, 0};
    }
    case BladeShape::Dagger: {
      float h = 0.5f * w * std::sqrt(Ramp(t, 0.07f)) * (0.32f + 0.68f * t);
      return {-h, h, 0};
    }
    case BladeShape::Curved: {
      // The sine is zero at tip and base and largest halfway, so the blade bows out to the right
      // but ends on the centre line.
      float off = 0.42f * w * std::sin(math::PI * t);
      float widen = 0.55f + 0.25f * (1 - t);
      float l = off - 0.30f * w * std::sqrt(Ramp(t, 0.18f)), r = off + widen * w * Belly(t, 0.35f);
      return {l, r, l + 0.4f * (r - l)};
    }
    case BladeShape::Tanto: {
      // The edge runs straight to a hard corner at t = 0.22 and stays parallel to the centre line
      // from there.
      float l = -0.36f * w * Ramp(t, 0.03f);
      float r = t < 0.22f ? math::Lerp(0.f, 0.64f * w, t / 0.22f) : 0.64f * w;
      float ridge = l + 0.42f * w * Ramp(t, 0.22f);
      return {l, r, ridge};
    }
    case BladeShape::Cleaver: {
      // slanted top from spine corner down to the centre, then the edge corner above it
      float l = t < 0.09f ? math::Lerp(-0.05f * w, -0.45f * w, Smooth(0, 0.09f, t)) : -0.45f * w;
      float r = t < 0.04f ? math::Lerp(0.05f * w, 0.55f * w, Smooth(0, 0.04f, t)) : 0.55f * w - 0.06f * w * t;
      return {l, r, l + 0.3f * (r - l)};
    }
    case BladeShape::Wavy: {
      // Two and a half waves end on the centre line at the base; the Smooth factor holds the tip
      // straight until the blade is wide enough to sway.
      float off = 0.16f * w * std::sin(2 * math::PI * 2.5f * t) * Smooth(0.08f, 0.25f, t);
      float h = 0.5f * w * std::pow(Ramp(t, 0.16f), 0.6f) * (0.45f + 0.55f * t);
      return {off - h, off + h, off};
    }
    case BladeShape::Leaf: {
      // The factor 0.9 stops short of the sine's zero, so the base keeps about 47% of the full
      // width instead of closing to a point.
      float h = 0.5f * w * std::pow(std::sin(math::PI * 0.9f * t), 0.65f);
      return {-h, h, 0};
    }
    case BladeShape::Clip: {
      float l = t < 0.32f ? -0.42f * w * std::pow(t / 0.32f, 1.7f) : -0.42f * w;
      float r = 0.58f * w * Belly(t, 0.42f);
      return {l, r, l + 0.45f * (r - l)};
    }
    case BladeShape::Sheepsfoot: {
      float r = 0.5f * w * Ramp(t, 0.03f);
      // The root of Belly is a quarter circle, which gives the spine its round drop to the tip.
      float l = -0.5f * w * std::sqrt(Belly(t, 0.4f));
      return {l, r, l + 0.5f * (r - l)};
    }
  }
  return {-0.5f * w, 0.5f * w, 0};
}
}  // namespace

BladeOutline BladeOutline::Build(const KnifeStyle& style, float centreX, float tipY) {
  BladeOutline b;
  const float w = style.bladeWidth, len = style.bladeLength;
  bool cleaverTop = style.blade == BladeShape::Cleaver;
  // 31 points per line. The power pulls them towards the tip: i = 15 gives t = 0.39, not 0.5.
  for (int i = 0; i <= SAMPLES; ++i) {
    // denser near the tip where the outline bends most
    float t = std::pow(float(i) / SAMPLES, 1.35f);
    Profile p = Sample(style.blade, t, w);
    float y = tipY + t * len;
    // a cleaver's top slopes down from the centre point to the spine corner
    b.left.push_back({centreX + p.left, y + (cleaverTop ? 10 * Smooth(0, 0.09f, t) * (1 - t) : 0)});
    b.right.push_back({centreX + p.right, y});
    b.ridge.push_back({centreX + p.ridge, y});
  }
  // Some shapes already have width at t = 0. Joining the three starts lets the polygon methods
  // leave out index 0 of their second line.
  b.left[0] = b.right[0] = b.ridge[0] = {centreX, b.left[0].y};
  if (style.blade == BladeShape::Serrated) {
    // teeth on the lower half of the edge
    for (size_t i = 0; i < b.right.size(); ++i) {
      // This t is a share of the sample count, not of the blade's length. Odd samples 17 to 29
      // move inwards and the even ones between them stay, which makes seven teeth; the base point
      // is untouched.
      float t = float(i) / SAMPLES;
      if (t > 0.55f && t < 0.97f && i % 2 == 1) b.right[i].x -= 3.2f;
    }
  }
  switch (style.blade) {
    case BladeShape::Spear:
    case BladeShape::Dagger:
    case BladeShape::Wavy:
    case BladeShape::Leaf:
      // These shapes are honed on both sides; the others keep the right edge alone.
      b.leftEdge = true;
      break;
    case BladeShape::Cleaver:
      b.hole = {centreX - 0.45f * w + 9, tipY + 30};
      b.holeRadius = 4.5f;
      break;
    default:
      break;
  }
  return b;
}

Canvas::Path BladeOutline::Body() const {
  Canvas::Path p(left.begin(), left.end());
  // Returns from base to tip and stops at index 1, since the tip is already the polygon's first
  // point.
  for (size_t i = right.size() - 1; i >= 1; --i) p.push_back(right[i]);
  return p;
}

Canvas::Path BladeOutline::LeftFace() const {
  Canvas::Path p(left.begin(), left.end());
  for (size_t i = ridge.size() - 1; i >= 1; --i) p.push_back(ridge[i]);
  return p;
}

Canvas::Path BladeOutline::RightFace() const {
  Canvas::Path p(ridge.begin(), ridge.end());
  for (size_t i = right.size() - 1; i >= 1; --i) p.push_back(right[i]);
  return p;
}

Canvas::Path BladeOutline::EdgeStrip(bool leftSide, float width) const {
  const Canvas::Path& side = leftSide ? left : right;
  Canvas::Path p(side.begin(), side.end());
  for (size_t i = side.size(); i-- > 1;) {
    float toward = ridge[i].x - side[i].x;
    // The strip takes at most 80% of the way to the ridge, so it cannot cross it near the tip: a
    // width of 6 with a gap of 5 gives 4.
    float step = std::min(width, std::fabs(toward) * 0.8f);
    p.push_back({side[i].x + (toward > 0 ? step : -step), side[i].y});
  }
  return p;
}
