/*
 * Cuts a disc picture into four sprites along random cracks and also makes a sprite of the whole.
 * The cracks are generated first, and neighbouring pieces share one, so their edges match. Each
 * cut then only reads the disc and cracks and fills its own slot in the result, which lets two
 * threads split the work.
 */
#include "scene/art/TargetSlicer.h"

#include <cmath>

#include "scene/art/ArtRng.h"
#include "scene/art/ParallelJobs.h"

namespace {
constexpr int CRACK_POINTS = 7;

// A jagged line from the centre out past the rim at roughly the given angle.
Canvas::Path Crack(Vec2 centre, float radius, float angle, ArtRng& rng) {
  Vec2 dir{std::cos(angle), std::sin(angle)};
  Vec2 perp{-dir.y, dir.x};
  Canvas::Path pts{centre};
  for (int j = 1; j <= CRACK_POINTS; ++j) {
    float r = radius * float(j) / CRACK_POINTS;
    // The sideways shift is limited to 4.5 pixels at the first point and 9 after it, and is zero
    // at the rim so the crack ends at its exact angle.
    float jag = j == CRACK_POINTS ? 0.f : rng.Range(-9.f, 9.f) * std::min(1.f, float(j) / 2.f);
    pts.push_back(centre + dir * r + perp * jag);
  }
  pts.push_back(centre + dir * (radius + 10));
  return pts;
}
}  // namespace

TargetArt TargetSlicer::Slice(const Canvas& disc, float radius, const std::string& name, uint32_t seed,
                              float pixelsPerUnit, Color crackShade) {
  ArtRng rng(seed * 2654435761u + 77);
  Vec2 centre{disc.Width() * 0.5f, disc.Height() * 0.5f};
  std::array<Canvas::Path, 4> cracks;
  std::array<float, 4> angles;
  for (int k = 0; k < 4; ++k) {
    // image y points down, so negative angles go counter-clockwise on screen
    angles[k] = -(float(k) * 90.f + rng.Range(-14.f, 14.f)) * math::DEG2RAD;
    cracks[k] = Crack(centre, radius, angles[k], rng);
  }

  TargetArt art;
  auto cut = [&](int k) {
    const Canvas::Path& a = cracks[k];
    const Canvas::Path& b = cracks[(k + 1) % 4];
    // For the last piece the next crack is number 0, near 0 degrees while this one is near -270.
    // Taking off a full turn makes it -360, so the arc keeps going the same way.
    float from = angles[k], to = angles[(k + 1) % 4];
    while (to > from) to -= 2 * math::PI;
    Canvas::Path poly(a.begin(), a.end());
    float arcR = radius + 10;
    // Arc points are about 4 degrees apart, and the loop leaves out both ends because the cracks
    // supply them. The extra 10 pixels keep the straight segments outside the disc.
    int steps = std::max(2, int((from - to) / (4 * math::DEG2RAD)));
    for (int s = 1; s < steps; ++s) {
      float t = from + (to - from) * float(s) / float(steps);
      poly.push_back(centre + Vec2{std::cos(t), std::sin(t)} * arcR);
    }
    // Returns along the second crack from its outer end and stops before b[0], the centre, which
    // already starts the polygon.
    for (size_t j = b.size() - 1; j >= 1; --j) poly.push_back(b[j]);

    Rect box = Canvas::Bounds(poly);
    int x0 = std::max(0, int(std::floor(box.x)) - 1), y0 = std::max(0, int(std::floor(box.y)) - 1);
    int x1 = std::min(disc.Width(), int(std::ceil(box.x + box.w)) + 1);
    int y1 = std::min(disc.Height(), int(std::ceil(box.y + box.h)) + 1);
    Canvas piece = disc.Crop(x0, y0, x1 - x0, y1 - y0);
    Vec2 shift{float(x0), float(y0)};
    for (Vec2& p : poly) p = p - shift;
    // Clipping comes before the bands, so painting atop keeps only the half of each band that lies
    // inside the piece.
    piece.ClipTo(poly);

    // broken faces: a darker band just inside both cut edges
    piece.SetAtop(true);
    for (const Canvas::Path* edge : {&a, &b}) {
      Canvas::Path local(edge->begin(), edge->end());
      for (Vec2& p : local) p = p - shift;
      piece.FillPolygon(Canvas::Thicken(local, 8.f), Paint(crackShade).Fade(0.35f));
      piece.FillPolygon(Canvas::Thicken(local, 3.f), Paint(crackShade).Fade(0.55f));
    }
    piece.SetAtop(false);

    // Expresses the disc centre as a fraction of the cropped piece, with y flipped to count from
    // the bottom.
    Vec2 pivot{(centre.x - float(x0)) / float(piece.Width()), 1.f - (centre.y - float(y0)) / float(piece.Height())};
    art.pieces[size_t(k)] = MakeSprite(name + "_piece" + std::to_string(k), piece.ToImage(), pixelsPerUnit, pivot);
  };
  // two threads cutting one piece at a time each: fewer float copies of the disc alive at once
  ParallelJobs jobs;
  // jobs is declared after art and cut, so if a cut below throws, its destructor waits for the
  // worker before they are destroyed.
  jobs.Add([&] {
    art.whole = MakeSprite(name, disc.ToImage(), pixelsPerUnit);
    cut(2);
    cut(3);
  });
  cut(0);
  cut(1);
  jobs.Wait();
  return art;
}
