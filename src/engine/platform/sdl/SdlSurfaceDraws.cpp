#include "engine/platform/sdl/SdlRenderer.h"

// The software renderer's draws straight into the window's surface: fills, blits, stretches and turns.

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/platform/sdl/SdlDirectBlit.h"
#include "engine/platform/sdl/SdlGeometry.h"

using sdl_geometry::DrawGrid;
using sdl_geometry::ToSdl;

bool SdlRenderer::TexturePixels(const CachedTexture& c, SdlScaledBlit::Picture& out) const {
  if (!direct_) return false;
  void* pixels = nullptr;
  int pitch = 0;
  // The software renderer hands out the texture's own surface and does nothing on unlock.
  if (SDL_LockTexture(c.texture, nullptr, &pixels, &pitch) != 0) return false;
  SDL_UnlockTexture(c.texture);
  out = {static_cast<const uint32_t*>(pixels), c.width, c.height, pitch / 4};
  return pixels != nullptr;
}

SdlDirectBlit::Box SdlRenderer::SurfaceClip(const SDL_Surface& surface) const {
  SdlDirectBlit::Box clip{0, 0, surface.w, surface.h};
  if (SDL_RenderIsClipEnabled(renderer_)) {
    SDL_Rect r{};
    SDL_RenderGetClipRect(renderer_, &r);
    clip = {std::max(0, r.x), std::max(0, r.y), std::min(surface.w, r.x + r.w), std::min(surface.h, r.y + r.h)};
  }
  return clip;
}

bool SdlRenderer::ScaleDirect(const SdlScaledBlit::Picture& src, const Affine2& out, const float* xs,
                              const float* ys, const float* us, const float* vs, int n, Color tint, bool blend) {
  // A mirrored draw is left to SDL, whose turn of it this does not repeat.
  if (!direct_ || out.b != 0 || out.c != 0 || out.a <= 0 || out.d <= 0 || SDL_GetRenderTarget(renderer_)) return false;
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (!SdlDirectBlit::Fits(surface)) return false;
  // The grid lines land on whole pixels, as DrawGrid puts them.
  int gx[4], gy[4];
  float tu[4], tv[4];
  for (int i = 0; i < n; ++i) {
    gx[i] = int(std::round(out.a * xs[i] + out.tx)), gy[i] = int(std::round(out.d * ys[i] + out.ty));
    tu[i] = us[i] * float(src.width), tv[i] = vs[i] * float(src.height);
  }
  SDL_Color col = ToSdl(tint);
  const SdlDirectBlit::Box clip = SurfaceClip(*surface);
  EnsureCleared();
  // Everything queued before lands first, so this copy goes over it as the queue would have put it.
  SDL_RenderFlush(renderer_);
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
  SdlScaledBlit::Grid(src, gx, gy, tu, tv, n, surface, clip, {col.r, col.g, col.b, col.a, blend});
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  return true;
}

bool SdlRenderer::FillDirect() {
  if (!direct_ || SDL_GetRenderTarget(renderer_)) return false;
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (!SdlDirectBlit::Fits(surface)) return false;
  SDL_Color bar = ToSdl(barColor_), bg = ToSdl(clearColor_);
  const Rect& v = letterbox_.Viewport();
  int ow = surface->w, oh = surface->h;
  int vx = int(v.x), vy = int(v.y), vw = int(v.w), vh = int(v.h);
  SdlDirectBlit::Box boxes[5] = {{0, 0, ow, oh},
                                 {0, 0, ow, vy},
                                 {0, vy + vh, ow, oh},
                                 {0, vy, vx, vy + vh},
                                 {vx + vw, vy, ow, vy + vh}};
  SDL_RenderFlush(renderer_);
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
  for (int i = 0; i < 5; ++i) {
    const SDL_Color& c = i == 0 ? bg : bar;
    SdlDirectBlit::Fill(surface, boxes[i], SDL_MapRGB(surface->format, c.r, c.g, c.b));
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  return true;
}

bool SdlRenderer::FillPlainDirect(const Affine2& out, Vec2 size, uint32_t colour, Color tint) {
  if (!direct_ || out.b != 0 || out.c != 0) return false;
  // The corners land on whole pixels, as DrawGrid puts them.
  int x0 = int(std::round(out.tx)), x1 = int(std::round(out.a * size.x + out.tx));
  int y0 = int(std::round(out.ty)), y1 = int(std::round(out.d * size.y + out.ty));
  if (x0 > x1) std::swap(x0, x1);
  if (y0 > y1) std::swap(y0, y1);
  x0 = std::max(x0, 0), y0 = std::max(y0, 0);
  x1 = std::min(x1, int(output_.x)), y1 = std::min(y1, int(output_.y));
  if (x1 <= x0 || y1 <= y0) return true;  // nothing of it shows
  // A picture of one colour, tinted and blended as its scaled copy would be.
  return BlitDirect(&colour, x1 - x0, y1 - y0, x0, y0, tint, true, 0);
}

bool SdlRenderer::BlitDirect(const uint32_t* pixels, int w, int h, int x, int y, Color tint, bool blend, int stride) {
  if (!direct_ || SDL_GetRenderTarget(renderer_)) return false;
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (!SdlDirectBlit::Fits(surface)) return false;
  SDL_Color col = ToSdl(tint);
  SdlDirectBlit::Mod mod{col.r, col.g, col.b, col.a, blend};
  const bool clipped = SDL_RenderIsClipEnabled(renderer_);
  const SdlDirectBlit::Box clip = SurfaceClip(*surface);
  if (clearPending_) {
    // A plain copy over the whole output leaves nothing of the clear to see.
    bool covers = !blend && col.a == 255 && !clipped && x <= 0 && y <= 0 && x + w >= surface->w && y + h >= surface->h;
    if (covers)
      clearPending_ = false;
    else
      ClearNow();
  }
  // Everything queued before lands first, so this copy goes over it as the queue would have put it.
  SDL_RenderFlush(renderer_);
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
  if (stride == 0) SdlDirectBlit::FillBlend(surface, {x, y, x + w, y + h}, clip, pixels[0], mod);
  else SdlDirectBlit::Blit(pixels, w, h, stride < 0 ? w : stride, surface, x, y, clip, mod);
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  return true;
}

namespace {
// dst = src over dst, SDL's blend with its colour and alpha modulation, on 8-bit channels.
inline uint32_t Over(uint32_t src, uint32_t dst, uint32_t mr, uint32_t mg, uint32_t mb, uint32_t ma) {
  uint32_t a = ((src >> 24) * ma + 127) / 255;
  if (a == 0) return dst;
  uint32_t r = (((src >> 16) & 0xFF) * mr + 127) / 255, g = (((src >> 8) & 0xFF) * mg + 127) / 255,
           b = ((src & 0xFF) * mb + 127) / 255;
  if (a == 255) return 0xFF000000u | (r << 16) | (g << 8) | b;
  uint32_t na = 255 - a;
  uint32_t dr = (dst >> 16) & 0xFF, dg = (dst >> 8) & 0xFF, db = dst & 0xFF;
  r = (r * a + dr * na + 127) / 255, g = (g * a + dg * na + 127) / 255, b = (b * a + db * na + 127) / 255;
  return 0xFF000000u | (r << 16) | (g << 8) | b;
}
}  // namespace

namespace {
// Narrows [kmin, kmax] to the steps k at which start + k * step lies in [lo, hi].
void StepsInside(int64_t start, int64_t step, int64_t lo, int64_t hi, int64_t& kmin, int64_t& kmax) {
  auto floorDiv = [](int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); };
  auto ceilDiv = [&](int64_t a, int64_t b) { return -floorDiv(-a, b); };
  if (step == 0) {
    if (start < lo || start > hi) kmax = kmin - 1;
    return;
  }
  if (step > 0) {
    kmin = std::max(kmin, ceilDiv(lo - start, step));
    kmax = std::min(kmax, floorDiv(hi - start, step));
  } else {
    kmin = std::max(kmin, ceilDiv(hi - start, step));
    kmax = std::min(kmax, floorDiv(lo - start, step));
  }
}
}  // namespace

bool SdlRenderer::DrawTurned(const CachedTexture& c, const Affine2& out, const float* xs, const float* ys,
                             const float* us, const float* vs, Color tint) {
  std::shared_ptr<const PixelImage> img = c.image.lock();
  float det = out.a * out.d - out.b * out.c;
  if (!img || det == 0 || xs[1] <= xs[0] || ys[1] <= ys[0] || SDL_GetRenderTarget(renderer_)) return false;
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (!surface || surface->format->BytesPerPixel != 4 || surface->format->Rmask != 0x00FF0000u ||
      surface->format->Gmask != 0x0000FF00u || surface->format->Bmask != 0x000000FFu)
    return false;
  // The quad's box in output pixels, cut to the output and the clip.
  Vec2 p[4] = {out.Apply({xs[0], ys[0]}), out.Apply({xs[1], ys[0]}), out.Apply({xs[0], ys[1]}), out.Apply({xs[1], ys[1]})};
  float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
  for (const Vec2& q : p) {
    minX = std::min(minX, q.x), maxX = std::max(maxX, q.x);
    minY = std::min(minY, q.y), maxY = std::max(maxY, q.y);
  }
  int x0 = std::max(0, int(std::floor(minX))), y0 = std::max(0, int(std::floor(minY)));
  int x1 = std::min(surface->w, int(std::ceil(maxX))), y1 = std::min(surface->h, int(std::ceil(maxY)));
  if (SDL_RenderIsClipEnabled(renderer_)) {
    SDL_Rect clip{};
    SDL_RenderGetClipRect(renderer_, &clip);
    x0 = std::max(x0, clip.x), y0 = std::max(y0, clip.y);
    x1 = std::min(x1, clip.x + clip.w), y1 = std::min(y1, clip.y + clip.h);
  }
  const int w = x1 - x0, h = y1 - y0;
  if (w <= 0 || h <= 0) return true;  // nothing of it shows
  // Everything queued before lands first, so this draw goes over it as the queue would have put it.
  SDL_RenderFlush(renderer_);
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
  // Each output pixel's centre, taken back into the quad (s, t: 0..1 across it), picks the nearest texel.
  Affine2 inv{out.d / det, -out.b / det, -out.c / det, out.a / det, 0, 0};
  inv.tx = -(inv.a * out.tx + inv.c * out.ty);
  inv.ty = -(inv.b * out.tx + inv.d * out.ty);
  const float kx = 1.f / (xs[1] - xs[0]), ky = 1.f / (ys[1] - ys[0]);
  const int iw = img->width, ih = img->height;
  const float u0 = us[0] * float(iw), du = (us[1] - us[0]) * float(iw);
  const float v0 = vs[0] * float(ih), dv = (vs[1] - vs[0]) * float(ih);
  const int ulo = std::clamp(int(std::floor(std::min(us[0], us[1]) * float(iw))), 0, iw - 1);
  const int uhi = std::clamp(int(std::ceil(std::max(us[0], us[1]) * float(iw))) - 1, 0, iw - 1);
  const int vlo = std::clamp(int(std::floor(std::min(vs[0], vs[1]) * float(ih))), 0, ih - 1);
  const int vhi = std::clamp(int(std::ceil(std::max(vs[0], vs[1]) * float(ih))) - 1, 0, ih - 1);
  const uint32_t* src = img->pixels.data();
  SDL_Color col = ToSdl(tint);
  const bool plain = col.r == 255 && col.g == 255 && col.b == 255 && col.a == 255;
  const float sx = inv.a * kx, tx = inv.b * ky;  // the step of s and t along a row
  for (int y = 0; y < h; ++y) {
    Vec2 l = inv.Apply({float(x0) + 0.5f, float(y0 + y) + 0.5f});
    float s = (l.x - xs[0]) * kx, t = (l.y - ys[0]) * ky;
    // Only the span where both stay inside 0..1 is visited.
    float lo = 0, hi = float(w);
    auto cut = [&](float start, float step) {
      if (step == 0) {
        if (start < 0 || start >= 1) hi = lo;
        return;
      }
      float a = (0 - start) / step, b = (1 - start) / step;
      if (a > b) std::swap(a, b);
      lo = std::max(lo, a), hi = std::min(hi, b);
    };
    cut(s, sx);
    cut(t, tx);
    int first = std::max(0, int(std::floor(lo)) - 1), last = std::min(w, int(std::ceil(hi)) + 1);
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) + size_t(y0 + y) * size_t(surface->pitch)) + x0;
    // Texel coordinates in 16.16 fixed point, stepped along the row; outside the sprite's rect is outside the quad.
    const float fx = float(first);
    int64_t uf = int64_t(std::floor((u0 + du * (s + sx * fx)) * 65536.f)), vf = int64_t(std::floor((v0 + dv * (t + tx * fx)) * 65536.f));
    const int64_t ustep = int64_t(std::lround(du * sx * 65536.f)), vstep = int64_t(std::lround(dv * tx * 65536.f));
    // The steps k from first for which both texel coordinates stay inside the sprite's rect, solved once
    // per row instead of tested at every pixel (the coordinates move linearly, so the steps are one run).
    int64_t kmin = 0, kmax = int64_t(last - first) - 1;
    StepsInside(uf, ustep, int64_t(ulo) << 16, (int64_t(uhi + 1) << 16) - 1, kmin, kmax);
    StepsInside(vf, vstep, int64_t(vlo) << 16, (int64_t(vhi + 1) << 16) - 1, kmin, kmax);
    if (kmin > kmax) continue;
    uf += kmin * ustep, vf += kmin * vstep;
    uint32_t* span = row + first + kmin;
    const int n = int(kmax - kmin + 1);
    if (plain) {
      for (int i = 0; i < n; ++i, uf += ustep, vf += vstep) {
        uint32_t texel = src[size_t(vf >> 16) * size_t(iw) + size_t(uf >> 16)];
        uint32_t a = texel >> 24;
        if (a == 255) span[i] = texel;
        else if (a != 0) span[i] = Over(texel, span[i], 255, 255, 255, 255);
      }
    } else {
      for (int i = 0; i < n; ++i, uf += ustep, vf += vstep)
        span[i] = Over(src[size_t(vf >> 16) * size_t(iw) + size_t(uf >> 16)], span[i], col.r, col.g, col.b, col.a);
    }
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  return true;
}
