#include "engine/platform/sdl/SdlRenderer.h"

// Text: measuring, the cached runs and their draws.

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/platform/sdl/SdlGeometry.h"

using sdl_geometry::DrawGrid;
using sdl_geometry::ToSdl;

TextMetrics SdlRenderer::MeasureText(std::string_view utf8, std::string_view font, float pixelSize) {
  if (pixelSize <= 0) return {};
  int px = std::clamp(int(std::lround(pixelSize)), 1, 1024);
  TTF_Font* f = fonts_ && ttfInit_ ? fonts_->ForMeasuring(SdlFontLibrary::KeyFor(font, utf8), px) : nullptr;
  if (!f) return TextMetrics::Approximate(utf8, pixelSize);
  float k = pixelSize / float(px);
  int w = 0, h = 0;
  std::string s(utf8);
  if (!s.empty() && TTF_SizeUTF8(f, s.c_str(), &w, &h) != 0) w = 0;
  return {float(w) * k, float(TTF_FontLineSkip(f)) * k, float(TTF_FontAscent(f)) * k};
}

SdlTextCache::Entry* SdlRenderer::TextRun(const std::string& key, int px, const std::string& text,
                                               Color& tint) {
  SDL_Color c = ToSdl(tint);
  uint32_t rgb = (uint32_t(c.r) << 16) | (uint32_t(c.g) << 8) | c.b;
  if (SdlTextCache::Entry* e = texts_->Find(key, px, text, rgb)) {
    tint = {1, 1, 1, tint.a};  // the copy already has the colour
    return e;
  }
  // A colour that holds still gets its own copy; until then (or while it animates) the white copy is tinted.
  bool own = rgb != SdlTextCache::WHITE && texts_->Steady(key, px, text, rgb, frame_);
  SdlTextCache::Entry* white = own ? nullptr : texts_->Find(key, px, text);
  if (white) return white;
  TTF_Font* f = fonts_->Get(key, px);
  if (!f) return nullptr;
  SDL_Color fg = own ? SDL_Color{c.r, c.g, c.b, 255} : SDL_Color{255, 255, 255, 255};
  SDL_Surface* surf = TTF_RenderUTF8_Blended(f, text.c_str(), fg);
  if (!surf) return nullptr;  // e.g. text made of characters the font lacks entirely
  SdlTextCache::Entry entry{nullptr, surf->w, surf->h, nullptr};
  if (direct_ && surf->format->format == SDL_PIXELFORMAT_ARGB8888 && SDL_LockSurface(surf) == 0) {
    // Unscaled runs are blitted here from their own pixels; a texture is made only for a scaled draw.
    auto pixels = std::make_shared<std::vector<uint32_t>>(size_t(surf->w) * size_t(surf->h));
    for (int y = 0; y < surf->h; ++y)
      std::memcpy(pixels->data() + size_t(y) * size_t(surf->w),
                  static_cast<const uint8_t*>(surf->pixels) + size_t(y) * size_t(surf->pitch), size_t(surf->w) * 4);
    SDL_UnlockSurface(surf);
    entry.pixels = std::move(pixels);
  } else {
    entry.texture = SDL_CreateTextureFromSurface(renderer_, surf);
    if (entry.texture) SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
  }
  SDL_FreeSurface(surf);
  if (!entry.texture && !entry.pixels) return nullptr;
  if (own) tint = {1, 1, 1, tint.a};
  return texts_->Insert(key, px, text, entry, own ? rgb : SdlTextCache::WHITE);
}

void SdlRenderer::DrawText(std::string_view utf8, std::string_view font, float pixelSize, const Affine2& m,
                           Color color) {
  if (!renderer_ || !ttfInit_ || utf8.empty() || color.a <= 0 || pixelSize <= 0) return;
  // Rendered at the output's resolution so text stays sharp in a large window.
  int px = std::clamp(int(std::lround(pixelSize * letterbox_.Scale())), 1, 512);
  std::string key(SdlFontLibrary::KeyFor(font, utf8));
  std::string text(utf8);
  if (warming_) {
    // The font opened at the size and its glyphs drawn once into its own cache; the run itself is not kept
    // (a large window's runs of every popup would be many MiB, and they go after a minute unused anyway).
    if (TTF_Font* f = fonts_->Get(key, px))
      if (SDL_Surface* run = TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255})) SDL_FreeSurface(run);
    return;
  }
  EnsureCleared();
  Color tint = color;
  SdlTextCache::Entry* e = TextRun(key, px, text, tint);
  if (!e) return;
  float us[2] = {0, 1}, vs[2] = {0, 1};
  if (m.b == 0 && m.c == 0 && std::fabs(m.a - 1.f) < 1e-4f && std::fabs(m.d - 1.f) < 1e-4f) {
    // Unscaled text: the run's own pixels at a whole-pixel spot, a plain copy instead of a resample.
    Vec2 p = letterbox_.CanvasToOutput({m.tx, m.ty});
    if (e->pixels && BlitDirect(e->pixels->data(), e->width, e->height, int(std::round(p.x)), int(std::round(p.y)),
                                tint, true))
      return;
    if (!TextTexture(*e)) return;
    float xs[2] = {0, float(e->width)}, ys[2] = {0, float(e->height)};
    DrawGrid(renderer_, e->texture, Affine2{1, 0, 0, 1, std::round(p.x), std::round(p.y)}, xs, ys, us, vs, 2, tint);
    return;
  }
  float k = pixelSize / float(px);
  float xs[2] = {0, float(e->width) * k}, ys[2] = {0, float(e->height) * k};
  const Affine2 out = CanvasToOutputMatrix() * m;
  if (e->pixels && ScaleDirect({e->pixels->data(), e->width, e->height, e->width}, out, xs, ys, us, vs, 2, tint, true))
    return;
  if (!TextTexture(*e)) return;
  DrawGrid(renderer_, e->texture, out, xs, ys, us, vs, 2, tint);
}

SDL_Texture* SdlRenderer::TextTexture(SdlTextCache::Entry& e) {
  if (e.texture || !e.pixels) return e.texture;
  SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, e.width, e.height);
  if (!t) return nullptr;
  SDL_UpdateTexture(t, nullptr, e.pixels->data(), e.width * 4);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  texts_->AttachTexture(e, t);
  return t;
}
