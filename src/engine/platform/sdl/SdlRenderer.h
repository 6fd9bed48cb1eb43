#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/Letterbox.h"
#include "engine/render/Renderer.h"
#include "engine/render/RendererChoice.h"
#include "engine/platform/sdl/SdlFontLibrary.h"
#include "engine/platform/sdl/SdlScaledBlit.h"
#include "engine/platform/sdl/SdlScaledCache.h"
#include "engine/platform/sdl/SdlTextCache.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

// The window backend: an SDL window and renderer (accelerated when available, else software),
// the reference canvas letterboxed into the window, HiDPI aware. An accelerated renderer draws each
// frame into a render-target texture and then shows it, so the finished frame can be read back at
// any time; the software renderer draws straight into the window's surface, which keeps the frame
// after it is shown (screenshots work with SDL_VIDEODRIVER=dummy too). Main thread only.
class SdlRenderer : public Renderer {
 public:
  struct Options {
    std::string title = "Pelmora";
    int width = 540, height = 960;  // window size in window coordinates
    bool vsync = true;
    bool fullscreen = false;
    bool hidden = false;
    // An accelerated renderer draws into a texture it can read back (one more full-screen copy a frame);
    // without it frames cannot be read back.
    bool readBack = true;
    // The software renderer blits unscaled copies (steady sprites, text runs) itself, as SDL would
    // but faster; off, every draw goes through SDL (to compare the two).
    bool directCopies = true;
    RendererChoice choice = RendererChoice::Auto;
  };

  SdlRenderer() = default;
  ~SdlRenderer() override;
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  bool Init(const Options& options);  // false (logged) when no window or renderer could be made
  void Shutdown();
  bool IsOpen() const { return renderer_ != nullptr; }

  void BeginFrame(Color clear, Color barColor) override;
  void DrawSprite(const SpriteData* sprite, const Affine2& m, Vec2 size, Color tint,
                  const SpriteDrawOptions& options) override;
  void DrawText(std::string_view utf8, std::string_view font, float pixelSize, const Affine2& m, Color color) override;
  TextMetrics MeasureText(std::string_view utf8, std::string_view font, float pixelSize) override;
  void SetClip(const Rect* canvasRect) override;
  void EndFrame() override;
  bool BeginWarm() override;
  void EndWarm() override { warming_ = false; }
  bool ReadPixels(PixelImage& out) override;
  Vec2 OutputSize() const override { return output_; }
  Rect Viewport() const override { return letterbox_.Viewport(); }
  std::string Name() const override;

  // Window side, for SdlWindow.
  SDL_Window* window() const { return window_; }
  const Letterbox& letterbox() const { return letterbox_; }
  Vec2 WindowSize() const;
  Vec2 WindowToCanvas(Vec2 windowPoint) const;  // clamped to the canvas
  void OnResize();                              // re-reads the output size after the window changed
  void ToggleFullscreen();
  const char* DriverName() const;
  bool IsSoftware() const { return software_; }

 private:
  struct CachedTexture {
    std::weak_ptr<const PixelImage> image;
    SDL_Texture* texture = nullptr;
    uint64_t version = 0;
    int width = 0, height = 0;
    uint64_t lastFrame = 0;
    bool opaque = false;   // every pixel has full alpha: drawn without blending when untinted in alpha
    bool blended = true;   // the blend mode the texture has now
    bool uniform = false;  // every pixel is `colour`: drawn as a plain fill
    uint32_t colour = 0;
  };
  CachedTexture* TextureFor(const SpriteData& s);
  // Puts img's pixels into c's texture and notes what they are.
  void Upload(const PixelImage& img, CachedTexture& c);
  void DropTexture(SDL_Texture* texture);
  // Draws an n x n grid of texture through out, from a resampled copy when the software renderer has one.
  void DrawTextured(CachedTexture& c, const Affine2& out, const float* xs, const float* ys, const float* us,
                    const float* vs, int n, Color tint);
  // The same copy's pixels, drawn in the scratch target bakeTarget_ (direct copies only); null when it cannot.
  std::shared_ptr<const std::vector<uint32_t>> BakePixels(CachedTexture& c, const Affine2& out, const float* xs,
                                                         const float* ys, const float* us, const float* vs, int n,
                                                         int x0, int y0, int w, int h);
  SDL_Texture* Bake(CachedTexture& c, const Affine2& out, const float* xs, const float* ys, const float* us,
                    const float* vs, int n, int x0, int y0, int w, int h);
  // Software renderer: a turned quad resampled and blended here straight into the window's surface;
  // false when it cannot (then SDL's triangles draw it).
  bool DrawTurned(const CachedTexture& c, const Affine2& out, const float* xs, const float* ys, const float* us,
                  const float* vs, Color tint);
  // Software renderer: an unscaled ARGB picture blitted here straight into the window's surface, as
  // SDL's blitters would; false when it cannot (then SDL draws it). Settles the frame's clear first.
  // A stride of 0 blends pixels[0] over the whole box.
  bool BlitDirect(const uint32_t* pixels, int w, int h, int x, int y, Color tint, bool blend, int stride = -1);
  // Software renderer: an axis-aligned grid of src (us, vs: 0..1 across it) scaled here straight into the
  // window's surface; false when it cannot (then SDL's triangles draw it).
  bool ScaleDirect(const SdlScaledBlit::Picture& src, const Affine2& out, const float* xs, const float* ys,
                   const float* us, const float* vs, int n, Color tint, bool blend);
  // The renderer's clip (the whole surface when it has none) cut to the window's surface, in its pixels.
  SdlDirectBlit::Box SurfaceClip(const SDL_Surface& surface) const;
  // True when the box (0,0)-(size) through out lies wholly outside the clip and the output.
  bool OutsideClip(const Affine2& out, Vec2 size) const;
  // The software renderer's own pixels of a picture's texture (it is streaming there); false when there are none.
  bool TexturePixels(const CachedTexture& c, SdlScaledBlit::Picture& out) const;
  // Software renderer: an axis-aligned rectangle of one ARGB colour (a sprite-less draw, or a picture
  // of one colour), tinted and blended here; false when it cannot.
  bool FillPlainDirect(const Affine2& out, Vec2 size, uint32_t colour, Color tint);
  // The frame's clear waits for its first draw: a copy that covers the whole output makes it needless.
  void ClearNow();
  // Software renderer: the clear and the bars filled here with plain stores (SDL's fill bypasses the
  // caches, so every blend after it reads from memory); false when it cannot.
  bool FillDirect();
  void EnsureCleared() {
    if (clearPending_) ClearNow();
  }
  Affine2 CanvasToOutputMatrix() const;
  SdlTextCache::Entry* TextRun(const std::string& key, int px, const std::string& text, Color& tint);
  SDL_Texture* TextTexture(SdlTextCache::Entry& e);  // the run's texture, made from its pixels when it has none
  void EnsureTarget();
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* target_ = nullptr;
  SDL_Texture* bakeTarget_ = nullptr;  // where BakePixels draws
  bool useTarget_ = false;
  bool readBack_ = true;  // frames can be read back
  bool software_ = false;
  bool direct_ = false;  // software renderer whose window surface takes SdlDirectBlit's copies
  bool clearPending_ = false;
  bool warming_ = false;  // between BeginWarm and EndWarm
  Color clearColor_{}, barColor_{};
  bool videoInit_ = false;
  bool ttfInit_ = false;
  Vec2 output_{};
  Letterbox letterbox_;
  std::unordered_map<const PixelImage*, CachedTexture> textures_;
  std::unique_ptr<SdlFontLibrary> fonts_;
  std::unique_ptr<SdlTextCache> texts_;
  std::unique_ptr<SdlScaledCache> scaled_;  // software renderer only
  uint64_t frame_ = 0;
};
