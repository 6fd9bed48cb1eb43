#include "engine/platform/sdl/SdlRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "engine/core/Log.h"
#include "engine/platform/sdl/SdlDirectBlit.h"
#include "engine/platform/sdl/SdlGeometry.h"
#include "engine/platform/sdl/SdlGlProbe.h"

using sdl_geometry::DrawGrid;
using sdl_geometry::ToSdl;

namespace {

constexpr uint64_t EVICT_EVERY_FRAMES = 120;
constexpr uint64_t TEXT_IDLE_FRAMES = 60 * 60;  // a text run not drawn for about a minute goes

}  // namespace

SdlRenderer::~SdlRenderer() { Shutdown(); }

bool SdlRenderer::Init(const Options& o) {
  Shutdown();
  // A phone holds the game upright; a tap is one press, not a touch and a synthetic mouse click.
  SDL_SetHint(SDL_HINT_ORIENTATIONS, "Portrait PortraitUpsideDown");
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // A display server that just dropped our previous connection may refuse the next one briefly.
  int tries = 0;
  while (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    if (++tries == 3) {
      Log::Error(std::string("cannot start SDL video: ") + SDL_GetError());
      return false;
    }
    SDL_Delay(100);
  }
  videoInit_ = true;
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  // The software renderer's surface goes out as it is: through a GL texture it costs more than the frame.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // Drawing is 2D in painter's order: a depth buffer would be allocated (and cleared) for nothing.
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
#ifndef __EMSCRIPTEN__
  // Mesa's CPU rasteriser starts two threads a core, and all must be woken to end the process; four draw a
  // frame of this game at 1080x1920 in time. A setting of the player's own wins; a GPU driver ignores it.
  ::setenv("LP_NUM_THREADS", std::to_string(std::clamp(int(std::thread::hardware_concurrency()), 1, 4)).c_str(), 0);
#endif
  const char* driver = SDL_GetCurrentVideoDriver();
  bool headlessDriver = driver && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0);
  // SDL_RENDER_DRIVER in the environment names the driver itself.
  const char* named = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
#ifdef __EMSCRIPTEN__
  // The page draws through the browser's WebGL, whose own rasteriser choice is the browser's.
  bool probe = false;
#else
  bool probe = !headlessDriver && o.choice == RendererChoice::Auto && !(named && *named);
#endif
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (o.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
  if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  int w = std::clamp(o.width, 16, 16384), h = std::clamp(o.height, 16, 16384);
  window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
  if (!window_) {
    Log::Error(std::string("cannot open a window: ") + SDL_GetError());
    Shutdown();
    return false;
  }
  bool software = headlessDriver || o.choice == RendererChoice::Software;
  std::string why = headlessDriver                            ? std::string("no display to show it")
                    : o.choice != RendererChoice::Auto        ? "--renderer " + std::string(RendererChoiceName(o.choice))
                    : named && *named                         ? "SDL_RENDER_DRIVER=" + std::string(named)
                                                              : std::string();
  if (probe) {
    // On a driver that rasterises on the CPU, SDL's software renderer is several times cheaper than GL over
    // it. A display without direct rendering says so at once: a GL window or context loads the driver (tens of MiB).
    if (SdlGlProbe::DisplayHasDirectRendering(window_) == false) {
      software = true;
      why = "the display offers no direct rendering, so GL would be a software rasteriser";
    } else {
      SDL_DestroyWindow(window_);  // the GL driver is asked its name on a GL window
      window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags | SDL_WINDOW_OPENGL);
      if (!window_) {
        Log::Error(std::string("cannot open a window: ") + SDL_GetError());
        Shutdown();
        return false;
      }
      std::string gl = SdlGlProbe::RendererName(window_);
      software = !gl.empty() && SdlGlProbe::IsSoftwareRasteriser(gl);
      why = gl.empty() ? "no GL context to ask the driver (" + std::string(SDL_GetError()) + ")"
            : software ? "the GL driver, " + gl + ", is a software rasteriser"
                       : "the GL driver is " + gl;
    }
  }
  if (!software) {
    Uint32 rflags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | (o.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    renderer_ = SDL_CreateRenderer(window_, -1, rflags);
    if (!renderer_) {
      Log::Warning(std::string("no accelerated renderer, drawing in software: ") + SDL_GetError());
      why = "no accelerated renderer";
    }
  }
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_) {
    Log::Error(std::string("cannot create a renderer: ") + SDL_GetError());
    Shutdown();
    return false;
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer_, &info);
  software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  // The software renderer's window surface keeps the frame after it is shown; an extra target would
  // only cost a full-screen copy every frame.
  useTarget_ = o.readBack && !software_ && (info.flags & SDL_RENDERER_TARGETTEXTURE) != 0;
  readBack_ = software_ || useTarget_;
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  if (TTF_Init() != 0)
    Log::Error(std::string("cannot start the font renderer: ") + TTF_GetError());
  else
    ttfInit_ = true;
  fonts_ = std::make_unique<SdlFontLibrary>();
  texts_ = std::make_unique<SdlTextCache>();
  if (software_) scaled_ = std::make_unique<SdlScaledCache>();
  direct_ = o.directCopies && software_ && SdlDirectBlit::Fits(SDL_GetWindowSurface(window_)) && SdlDirectBlit::MatchesSdl();
  OnResize();
  if (scaled_) scaled_->SetMaxBytes(SdlScaledCache::BudgetFor(int(output_.x), int(output_.y)));
  Log::Info(std::string("renderer: ") + info.name + " (" + why + ") on " + (driver ? driver : "?") + ", output " +
            std::to_string(int(output_.x)) + "x" + std::to_string(int(output_.y)) +
            (direct_ ? ", unscaled copies blitted directly" : ""));
  return true;
}

void SdlRenderer::Shutdown() {
  scaled_.reset();
  if (bakeTarget_) SDL_DestroyTexture(bakeTarget_);
  bakeTarget_ = nullptr;
  for (auto& [k, t] : textures_) SDL_DestroyTexture(t.texture);
  textures_.clear();
  texts_.reset();
  fonts_.reset();
  if (target_) SDL_DestroyTexture(target_);
  target_ = nullptr;
  if (renderer_) SDL_DestroyRenderer(renderer_);
  renderer_ = nullptr;
  direct_ = clearPending_ = false;
  if (window_) SDL_DestroyWindow(window_);
  window_ = nullptr;
  if (ttfInit_) TTF_Quit();
  ttfInit_ = false;
  if (videoInit_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  videoInit_ = false;
}

const char* SdlRenderer::DriverName() const {
  SDL_RendererInfo info{};
  if (!renderer_ || SDL_GetRendererInfo(renderer_, &info) != 0) return "none";
  return info.name;
}

std::string SdlRenderer::Name() const { return std::string("sdl ") + DriverName(); }

Vec2 SdlRenderer::WindowSize() const {
  int w = 0, h = 0;
  if (window_) SDL_GetWindowSize(window_, &w, &h);
  return {float(w), float(h)};
}

Vec2 SdlRenderer::WindowToCanvas(Vec2 p) const {
  Vec2 ws = WindowSize();
  // HiDPI: window coordinates are points, the output is pixels.
  Vec2 k{ws.x > 0 ? output_.x / ws.x : 1, ws.y > 0 ? output_.y / ws.y : 1};
  return letterbox_.OutputToCanvasClamped({p.x * k.x, p.y * k.y});
}

void SdlRenderer::OnResize() {
  if (!renderer_) return;
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) return;
  if (output_.x != float(w) || output_.y != float(h)) {
    output_ = {float(w), float(h)};
    letterbox_ = Letterbox(output_);
    if (scaled_) scaled_->SetMaxBytes(SdlScaledCache::BudgetFor(w, h));
    if (texts_) texts_->SetMaxBytes(SdlTextCache::BudgetFor(w, h));
  }
  EnsureTarget();
}

void SdlRenderer::EnsureTarget() {
  if (!useTarget_) return;
  int tw = 0, th = 0;
  if (target_) SDL_QueryTexture(target_, nullptr, nullptr, &tw, &th);
  if (target_ && tw == int(output_.x) && th == int(output_.y)) return;
  if (target_) SDL_DestroyTexture(target_);
  target_ =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, int(output_.x), int(output_.y));
  if (!target_) {
    Log::Warning(std::string("no render target, frames cannot be read back: ") + SDL_GetError());
    useTarget_ = false;
  }
}

void SdlRenderer::ToggleFullscreen() {
  if (!window_) return;
  bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  OnResize();
}

void SdlRenderer::BeginFrame(Color clear, Color barColor) {
  if (!renderer_) return;
  ++frame_;
  if (texts_) texts_->SetFrame(frame_);
  OnResize();
  SDL_SetRenderTarget(renderer_, useTarget_ ? target_ : nullptr);
  SDL_RenderSetClipRect(renderer_, nullptr);
  clearColor_ = clear;
  barColor_ = barColor;
  clearPending_ = true;
  if (!direct_) ClearNow();
}

void SdlRenderer::ClearNow() {
  clearPending_ = false;
  if (FillDirect()) return;
  SDL_Rect clip{};
  bool clipped = SDL_RenderIsClipEnabled(renderer_);
  if (clipped) {
    SDL_RenderGetClipRect(renderer_, &clip);
    SDL_RenderSetClipRect(renderer_, nullptr);
  }
  SDL_Color bar = ToSdl(barColor_), bg = ToSdl(clearColor_);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
  SDL_RenderClear(renderer_);
  // Only the bars around the canvas get their own colour: one full-screen fill per frame.
  const Rect& v = letterbox_.Viewport();
  int ow = int(output_.x), oh = int(output_.y);
  int vx = int(v.x), vy = int(v.y), vw = int(v.w), vh = int(v.h);
  SDL_Rect bars[4] = {{0, 0, ow, vy}, {0, vy + vh, ow, oh - vy - vh}, {0, vy, vx, vh}, {vx + vw, vy, ow - vx - vw, vh}};
  SDL_SetRenderDrawColor(renderer_, bar.r, bar.g, bar.b, 255);
  for (const SDL_Rect& b : bars)
    if (b.w > 0 && b.h > 0) SDL_RenderFillRect(renderer_, &b);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  if (clipped) SDL_RenderSetClipRect(renderer_, &clip);
}

void SdlRenderer::DropTexture(SDL_Texture* texture) {
  if (scaled_) scaled_->Forget(texture);
  SDL_DestroyTexture(texture);
}

namespace {
bool IsOpaque(const PixelImage& img) {
  uint32_t all = 0xFF000000u;
  for (uint32_t p : img.pixels) all &= p;
  return all == 0xFF000000u;
}
}  // namespace

SdlRenderer::CachedTexture* SdlRenderer::TextureFor(const SpriteData& s) {
  const PixelImage* img = s.image.get();
  if (!img) return nullptr;
  auto it = textures_.find(img);
  // The same address may now hold a different picture: the weak handle tells.
  if (it != textures_.end() && it->second.image.lock().get() != img) {
    DropTexture(it->second.texture);
    textures_.erase(it);
    it = textures_.end();
  }
  if (it != textures_.end() && it->second.version == img->version && it->second.width == img->width &&
      it->second.height == img->height) {
    it->second.lastFrame = frame_;
    return &it->second;
  }
  if (img->width <= 0 || img->height <= 0 || img->pixels.size() != size_t(img->width) * size_t(img->height)) {
    return nullptr;  // an empty or inconsistent picture draws nothing
  }
  if (it != textures_.end() && it->second.width == img->width && it->second.height == img->height) {
    if (scaled_) scaled_->Forget(it->second.texture);
    Upload(*img, it->second);
    return &it->second;
  }
  if (it != textures_.end()) {
    DropTexture(it->second.texture);
    textures_.erase(it);
  }
  // Streaming in software: the same surface as a static one, whose pixels the scaled copies read in place.
  SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                     software_ ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC, img->width, img->height);
  if (!t) {
    Log::Error("cannot upload sprite \"" + s.name + "\": " + SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  CachedTexture c;
  c.image = s.image;
  c.texture = t;
  c.width = img->width;
  c.height = img->height;
  Upload(*img, c);
  return &(textures_[img] = c);
}

void SdlRenderer::Upload(const PixelImage& img, CachedTexture& c) {
  SDL_UpdateTexture(c.texture, nullptr, img.pixels.data(), img.width * 4);
  c.version = img.version;
  c.lastFrame = frame_;
  c.opaque = IsOpaque(img);
  c.uniform = !img.pixels.empty() && std::all_of(img.pixels.begin(), img.pixels.end(), [&](uint32_t p) { return p == img.pixels[0]; });
  c.colour = c.uniform ? img.pixels[0] : 0;
  img.pixels.Release();  // pixels kept elsewhere come back from there if they are wanted again
}

Affine2 SdlRenderer::CanvasToOutputMatrix() const {
  const Rect& v = letterbox_.Viewport();
  Vec2 ref = letterbox_.Reference();
  return {v.w / ref.x, 0, 0, v.h / ref.y, v.x, v.y};
}

void SdlRenderer::DrawSprite(const SpriteData* sprite, const Affine2& m, Vec2 size, Color tint,
                             const SpriteDrawOptions& o) {
  if (!renderer_ || tint.a <= 0 || size.x <= 0 || size.y <= 0) return;
  if (warming_) {
    if (sprite) TextureFor(*sprite);
    return;
  }
  Affine2 out = CanvasToOutputMatrix() * m;
  if (OutsideClip(out, size)) return;  // e.g. a scrolled list's far pages: not even uploaded
  float xs[4] = {0, size.x}, ys[4] = {0, size.y};
  if (!sprite) {
    if (FillPlainDirect(out, size, 0xFFFFFFFFu, tint)) return;
    EnsureCleared();
    float zero[2] = {0, 0};
    DrawGrid(renderer_, nullptr, out, xs, ys, zero, zero, 2, tint);
    return;
  }
  CachedTexture* cached = TextureFor(*sprite);
  if (!cached) return;
  // A fully opaque picture drawn at full alpha covers what is under it: copying beats blending.
  bool blend = !cached->opaque || tint.a < 1.f;
  if (blend != cached->blended) {
    SDL_SetTextureBlendMode(cached->texture, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    cached->blended = blend;
  }
  float iw = float(sprite->image->width), ih = float(sprite->image->height);
  const Rect& r = sprite->rect;
  bool sliced =
      o.nineSlice && (sprite->borderL > 0 || sprite->borderR > 0 || sprite->borderT > 0 || sprite->borderB > 0);
  if (!sliced && cached->uniform && FillPlainDirect(out, size, cached->colour, tint)) return;  // e.g. a dim backdrop
  if (!sliced) {
    float sx = r.x + o.source.x * r.w, sy = r.y + o.source.y * r.h;
    float us[2] = {sx / iw, (sx + o.source.w * r.w) / iw}, vs[2] = {sy / ih, (sy + o.source.h * r.h) / ih};
    DrawTextured(*cached, out, xs, ys, us, vs, 2, tint);
    return;
  }
  float L = sprite->borderL * o.borderScale, R = sprite->borderR * o.borderScale;
  float T = sprite->borderT * o.borderScale, B = sprite->borderB * o.borderScale;
  if (L + R > size.x) {
    float k = size.x / (L + R);
    L *= k, R *= k;
  }
  if (T + B > size.y) {
    float k = size.y / (T + B);
    T *= k, B *= k;
  }
  float gx[4] = {0, L, size.x - R, size.x}, gy[4] = {0, T, size.y - B, size.y};
  float us[4] = {r.x / iw, (r.x + sprite->borderL) / iw, (r.x + r.w - sprite->borderR) / iw, (r.x + r.w) / iw};
  float vs[4] = {r.y / ih, (r.y + sprite->borderT) / ih, (r.y + r.h - sprite->borderB) / ih, (r.y + r.h) / ih};
  DrawTextured(*cached, out, gx, gy, us, vs, 4, tint);
}

void SdlRenderer::DrawTextured(CachedTexture& c, const Affine2& out, const float* xs, const float* ys,
                               const float* us, const float* vs, int n, Color tint) {
  if (scaled_ && out.b == 0 && out.c == 0) {
    SdlScaledCache::Key k;
    k.source = c.texture;
    k.n = n;
    int x0 = int(std::lround(out.a * xs[0] + out.tx)), y0 = int(std::lround(out.d * ys[0] + out.ty));
    for (int i = 0; i < n; ++i) {
      k.gx[i] = int(std::lround(out.a * xs[i] + out.tx)) - x0;
      k.gy[i] = int(std::lround(out.d * ys[i] + out.ty)) - y0;
      k.us[i] = us[i];
      k.vs[i] = vs[i];
    }
    int w = k.gx[n - 1], h = k.gy[n - 1];
    bool fits = w > 0 && h > 0 && w <= 2 * int(output_.x) + 64 && h <= 2 * int(output_.y) + 64;
    const SdlScaledCache::Entry* e = fits ? scaled_->Find(k, frame_) : nullptr;
    if (fits && !e && scaled_->Steady(k, frame_)) {
      SdlScaledCache::Entry baked{nullptr, w, h, frame_, nullptr};
      // Blitted here: the copy is drawn in the one scratch target and its pixels read back.
      if (direct_) baked.pixels = BakePixels(c, out, xs, ys, us, vs, n, x0, y0, w, h);
      else baked.texture = Bake(c, out, xs, ys, us, vs, n, x0, y0, w, h);
      scaled_->Insert(k, baked);
      e = scaled_->Find(k, frame_);
    }
    if (e && e->pixels && BlitDirect(e->pixels->data(), w, h, x0, y0, tint, c.blended)) return;
    EnsureCleared();
    if (e && e->texture) {
      SDL_SetTextureBlendMode(e->texture, c.blended ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
      float bx[2] = {0, float(w)}, by[2] = {0, float(h)}, uv[2] = {0, 1};
      DrawGrid(renderer_, e->texture, Affine2{1, 0, 0, 1, float(x0), float(y0)}, bx, by, uv, uv, 2, tint);
      return;
    }
  }
  EnsureCleared();
  // Turned quads: SDL's software triangles blend pixel by pixel through a slow general path.
  if (scaled_ && n == 2 && (out.b != 0 || out.c != 0) && DrawTurned(c, out, xs, ys, us, vs, tint)) return;
  // Not baked (yet): a growing popup, a picture's first frames at a new size.
  SdlScaledBlit::Picture src;
  if (out.b == 0 && out.c == 0 && TexturePixels(c, src) && ScaleDirect(src, out, xs, ys, us, vs, n, tint, c.blended))
    return;
  DrawGrid(renderer_, c.texture, out, xs, ys, us, vs, n, tint);
}

bool SdlRenderer::OutsideClip(const Affine2& out, Vec2 size) const {
  Vec2 p[4] = {out.Apply({0, 0}), out.Apply({size.x, 0}), out.Apply({0, size.y}), out.Apply(size)};
  float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
  for (const Vec2& q : p) x0 = std::min(x0, q.x), x1 = std::max(x1, q.x), y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
  SDL_Rect clip{0, 0, int(output_.x), int(output_.y)};
  if (SDL_RenderIsClipEnabled(renderer_)) SDL_RenderGetClipRect(renderer_, &clip);
  // A pixel beyond the box each way: what is cut here could not have touched a pixel of the clip.
  return x1 < float(clip.x) - 1 || x0 > float(clip.x + clip.w) + 1 || y1 < float(clip.y) - 1 ||
         y0 > float(clip.y + clip.h) + 1;
}

std::shared_ptr<const std::vector<uint32_t>> SdlRenderer::BakePixels(CachedTexture& c, const Affine2& out, const float* xs,
                                                                   const float* ys, const float* us, const float* vs, int n,
                                                                   int x0, int y0, int w, int h) {
  int tw = 0, th = 0;
  if (bakeTarget_) SDL_QueryTexture(bakeTarget_, nullptr, nullptr, &tw, &th);
  if (!bakeTarget_ || tw < w || th < h) {
    // One target for every bake, as large as the largest yet: a fresh one each time costs its page faults.
    if (bakeTarget_) SDL_DestroyTexture(bakeTarget_);
    tw = std::max({tw, w, int(output_.x)}), th = std::max({th, h, int(output_.y)});
    bakeTarget_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, tw, th);
    if (!bakeTarget_) return nullptr;
  }
  SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
  if (SDL_SetRenderTarget(renderer_, bakeTarget_) != 0) return nullptr;
  SDL_Rect area{0, 0, w, h};
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
  SDL_RenderFillRect(renderer_, &area);
  // Pixels (alpha too) go in as they are; the copy is blended when it is drawn.
  SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_NONE);
  Affine2 at{out.a, 0, 0, out.d, out.tx - float(x0), out.ty - float(y0)};
  DrawGrid(renderer_, c.texture, at, xs, ys, us, vs, n, Color::White());
  SDL_SetTextureBlendMode(c.texture, c.blended ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
  auto pixels = std::make_shared<std::vector<uint32_t>>(size_t(w) * size_t(h));
  bool read = SDL_RenderReadPixels(renderer_, &area, SDL_PIXELFORMAT_ARGB8888, pixels->data(), w * 4) == 0;
  SDL_SetRenderTarget(renderer_, previous);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  return read ? pixels : nullptr;
}

SDL_Texture* SdlRenderer::Bake(CachedTexture& c, const Affine2& out, const float* xs, const float* ys,
                               const float* us, const float* vs, int n, int x0, int y0, int w, int h) {
  SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
  if (!t) return nullptr;
  SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
  if (SDL_SetRenderTarget(renderer_, t) != 0) {
    SDL_DestroyTexture(t);
    return nullptr;
  }
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
  SDL_RenderClear(renderer_);
  // Pixels (alpha too) go in as they are; the copy is blended when it is drawn.
  SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_NONE);
  Affine2 at{out.a, 0, 0, out.d, out.tx - float(x0), out.ty - float(y0)};
  DrawGrid(renderer_, c.texture, at, xs, ys, us, vs, n, Color::White());
  SDL_SetTextureBlendMode(c.texture, c.blended ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
  SDL_SetRenderTarget(renderer_, previous);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  return t;
}

void SdlRenderer::SetClip(const Rect* c) {
  if (!renderer_ || warming_) return;
  if (!c) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  Vec2 a = letterbox_.CanvasToOutput({c->x, c->y}), b = letterbox_.CanvasToOutput({c->x + c->w, c->y + c->h});
  int x0 = int(std::floor(a.x)), y0 = int(std::floor(a.y)), x1 = int(std::ceil(b.x)), y1 = int(std::ceil(b.y));
  SDL_Rect r{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
  if (r.w == 0 || r.h == 0) r = {-2, -2, 1, 1};  // nothing visible; an empty rect would mean "no clip"
  SDL_RenderSetClipRect(renderer_, &r);
}

void SdlRenderer::EndFrame() {
  if (!renderer_) return;
  EnsureCleared();
  SDL_RenderSetClipRect(renderer_, nullptr);
  if (useTarget_ && target_) {
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, target_, nullptr, nullptr);
  }
  SDL_RenderPresent(renderer_);
  if (frame_ % EVICT_EVERY_FRAMES == 0) {
    // Pictures that are gone, or unused for a long while, give their textures back.
    for (auto it = textures_.begin(); it != textures_.end();) {
      if (it->second.image.expired() || frame_ - it->second.lastFrame > 60 * EVICT_EVERY_FRAMES) {
        DropTexture(it->second.texture);
        it = textures_.erase(it);
      } else {
        ++it;
      }
    }
    if (scaled_) scaled_->Sweep(frame_, EVICT_EVERY_FRAMES);
    if (texts_) texts_->Sweep(TEXT_IDLE_FRAMES);
  }
}

bool SdlRenderer::BeginWarm() {
  warming_ = renderer_ != nullptr;
  return warming_;
}

bool SdlRenderer::ReadPixels(PixelImage& out) {
  if (!renderer_) return false;
  if (!readBack_) {
    Log::Error("cannot read the frame back: this window was opened without read-back");
    return false;
  }
  if (useTarget_ && !target_) return false;
  EnsureCleared();
  int w = int(output_.x), h = int(output_.y);
  if (w <= 0 || h <= 0) return false;
  SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
  if (useTarget_) SDL_SetRenderTarget(renderer_, target_);
  out.width = w;
  out.height = h;
  out.pixels.assign(size_t(w) * size_t(h), 0);
  bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, out.pixels.data(), w * 4) == 0;
  if (useTarget_) SDL_SetRenderTarget(renderer_, previous);
  if (!ok) {
    Log::Error(std::string("cannot read the frame back: ") + SDL_GetError());
    return false;
  }
  for (auto& p : out.pixels) p |= 0xFF000000u;  // the frame is opaque
  ++out.version;
  return true;
}
