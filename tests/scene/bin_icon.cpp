// Paints the desktop icon with the game's own art (the wooden target and the first knife of the shop)
// and writes it as a hicolor tree: icon OUT_DIR NAME [SIZE...] -> OUT_DIR/SxS/apps/NAME.png
#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "scene/art/GameArt.h"
#include "scene/art/IconPainter.h"
#include "scene/art/KnifeCatalog.h"
#include "scene/art/KnifePainter.h"
#include "scene/art/UiPainter.h"
#include "scene/art/WoodTargetPainter.h"

namespace {
constexpr int MASTER = 1024;  // every size is an area-average of this one picture

Color Sample(const Canvas& c, float x, float y) {  // bilinear, premultiplied, clear outside
  x -= 0.5f;
  y -= 0.5f;
  int x0 = int(std::floor(x)), y0 = int(std::floor(y));
  float fx = x - float(x0), fy = y - float(y0);
  auto at = [&](int px, int py) {
    return px < 0 || py < 0 || px >= c.Width() || py >= c.Height() ? Color::Clear() : c.At(px, py);
  };
  Color top = at(x0, y0) * (1 - fx) + at(x0 + 1, y0) * fx;
  Color bottom = at(x0, y0 + 1) * (1 - fx) + at(x0 + 1, y0 + 1) * fx;
  return top * (1 - fy) + bottom * fy;
}

// Draws src over dst so that src's point `anchor` lands on `at`, scaled, with src's downward axis
// turned to point along `axis`.
void DrawTurned(Canvas& dst, const Canvas& src, Vec2 anchor, Vec2 at, float scale, Vec2 axis) {
  float len = std::sqrt(axis.x * axis.x + axis.y * axis.y);
  float s = -axis.x / len, c = axis.y / len;  // the turn that takes (0, 1) to axis
  for (int y = 0; y < dst.Height(); ++y)
    for (int x = 0; x < dst.Width(); ++x) {
      float dx = (float(x) + 0.5f - at.x) / scale, dy = (float(y) + 0.5f - at.y) / scale;
      float sx = anchor.x + dx * c + dy * s, sy = anchor.y - dx * s + dy * c;
      if (sx < -1 || sy < -1 || sx > float(src.Width()) + 1 || sy > float(src.Height()) + 1) continue;
      Color p = Sample(src, sx, sy);
      if (p.a <= 0) continue;
      Color& d = dst.At(x, y);
      d = p + d * (1 - p.a);
    }
}

// Fading arcs beside the rim, between the knives: the target is turning.
void DrawSpin(Canvas& c, Vec2 centre, float radius) {
  const float width = MASTER * 0.026f;
  for (auto [start, sweepDeg] : {std::pair{100.f, 95.f}, std::pair{-20.f, 80.f}}) {
    const float sweep = sweepDeg * math::DEG2RAD, a0 = start * math::DEG2RAD;
    auto along = [&](float x, float y) {
      float a = std::atan2(y - centre.y, x - centre.x) - a0;
      while (a < 0) a += 2 * math::PI;
      return a;
    };
    auto sdf = [&](float x, float y) {
      float ring = std::fabs(Canvas::Len(x - centre.x, y - centre.y) - radius) - width * 0.5f;
      return along(x, y) <= sweep ? ring : 1e3f;
    };
    auto fill = [&](float x, float y) {
      float t = math::Clamp01(along(x, y) / sweep);  // the head of the arc is solid, its tail fades out
      return Color(1.f, 0.86f, 0.45f, 0.95f * t * t);
    };
    c.FillSdf(0, 0, float(MASTER), float(MASTER), sdf, fill);
  }
}

struct Stuck {
  int style;      // knife of the shop
  float angle;    // degrees, y down: where the grip points from the target's centre
  float scale;    // of the knife picture
  float buried;   // pixels of the blade inside the wood
};

Canvas PaintMaster() {
  const Vec2 centre{MASTER * 0.5f, MASTER * 0.4f};
  const float radius = MASTER * 0.27f;
  // the knife thrown last stands below the target, as in play; two earlier ones stick out above
  const Stuck knives[] = {{0, 80, MASTER / 800.f, MASTER * 0.06f},
                          {8, 212, MASTER / 1050.f, MASTER * 0.05f},
                          {2, 328, MASTER / 1050.f, MASTER * 0.05f}};
  Canvas steel(MASTER, MASTER);
  for (const Stuck& k : knives) {
    Canvas knife = KnifePainter::Draw(KnifeCatalog::All()[size_t(k.style)], GameArt::KNIFE_WIDTH, GameArt::KNIFE_HEIGHT);
    Vec2 axis{std::cos(k.angle * math::DEG2RAD), std::sin(k.angle * math::DEG2RAD)};
    Vec2 tip{centre.x + axis.x * (radius - k.buried), centre.y + axis.y * (radius - k.buried)};
    DrawTurned(steel, knife, {GameArt::KNIFE_WIDTH * 0.5f, KnifePainter::TIP_Y}, tip, k.scale, axis);
  }
  // the blades' buried parts: only what lies outside the disc stays over the wood
  steel.Shade([&](int x, int y, Color& p) {
    float inside = math::Clamp01(radius - Canvas::Len(float(x) + 0.5f - centre.x, float(y) + 0.5f - centre.y) + 0.5f);
    p = p * (1 - inside);
  });
  const int size = int(radius * 2) + 8;
  Canvas play(MASTER, MASTER);
  play.Draw(WoodTargetPainter::Draw(GameArt::DEFAULT_SEED, size, radius), int(centre.x) - size / 2,
            int(centre.y) - size / 2);
  DrawSpin(play, centre, radius * 1.17f);
  play.Draw(steel, 0, 0);

  // on the game's own night-purple background, in a rounded square like a phone's launcher icon
  Canvas tile = UiPainter::Background(MASTER, MASTER);
  Canvas shape(MASTER, MASTER);
  const float inset = MASTER * 0.03f;
  shape.FillRoundRect({inset, inset, MASTER - 2 * inset, MASTER - 2 * inset}, MASTER * 0.18f, Paint(Color::White()));
  tile.MaskBy(shape);
  tile.Draw(IconPainter::WithShadow(play, MASTER / 64, MASTER / 80, 0.6f), 0, 0);
  return tile;
}

// Area average down to n x n (premultiplied, so edges keep their colour).
Canvas Shrink(const Canvas& src, int n) {
  Canvas out(n, n);
  const float k = float(src.Width()) / float(n);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      float x0 = float(x) * k, x1 = x0 + k, y0 = float(y) * k, y1 = y0 + k;
      Color sum = Color::Clear();
      // rounding may put the last edge a hair past the picture: the loops stop at its side
      const int sy1 = std::min(src.Height(), int(std::ceil(y1))), sx1 = std::min(src.Width(), int(std::ceil(x1)));
      for (int sy = int(y0); sy < sy1; ++sy) {
        float wy = std::min(y1, float(sy + 1)) - std::max(y0, float(sy));
        for (int sx = int(x0); sx < sx1; ++sx) {
          float wx = std::min(x1, float(sx + 1)) - std::max(x0, float(sx));
          sum = sum + src.At(sx, sy) * (wx * wy);
        }
      }
      out.At(x, y) = sum * (1.f / (k * k));
    }
  return out;
}

bool SavePng(const Canvas& c, const std::string& path) {
  std::shared_ptr<PixelImage> img = c.ToImage();
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(img->pixels.data(), img->width, img->height, 32,
                                                            img->width * 4, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) {
    std::fprintf(stderr, "icon: cannot make a surface: %s\n", SDL_GetError());
    return false;
  }
  int rc = IMG_SavePNG(surface, path.c_str());
  SDL_FreeSurface(surface);
  if (rc != 0) std::fprintf(stderr, "icon: cannot write %s: %s\n", path.c_str(), IMG_GetError());
  return rc == 0;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: icon OUT_DIR NAME [SIZE...]\n");
    return 2;
  }
  std::vector<int> sizes;
  for (int i = 3; i < argc; ++i) {
    int n = std::atoi(argv[i]);
    if (n < 16 || n > MASTER) {
      std::fprintf(stderr, "icon: size %s is not between 16 and %d\n", argv[i], MASTER);
      return 2;
    }
    sizes.push_back(n);
  }
  if (sizes.empty()) sizes = {48, 64, 128, 256, 512};
  const Canvas master = PaintMaster();
  for (int n : sizes) {
    std::filesystem::path dir = std::filesystem::path(argv[1]) / (std::to_string(n) + "x" + std::to_string(n)) / "apps";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
      std::fprintf(stderr, "icon: cannot make %s: %s\n", dir.c_str(), ec.message().c_str());
      return 1;
    }
    std::string path = (dir / (std::string(argv[2]) + ".png")).string();
    if (!SavePng(Shrink(master, n), path)) return 1;
    std::printf("icon: wrote %s\n", path.c_str());
  }
  return 0;
}
