#pragma once
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/render/Letterbox.h"
#include "engine/render/Renderer.h"
#include "engine/render/sdl/SdlFontLibrary.h"
#include "engine/render/sdl/SdlTextCache.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

// The window backend: an SDL window and renderer (accelerated when available, else software),
// the reference canvas letterboxed into the window, HiDPI aware. Every frame is drawn into a
// render-target texture and then shown, so the finished frame can be read back at any time
// (screenshots work with SDL_VIDEODRIVER=dummy too). Main thread only.
class SdlRenderer : public Renderer {
 public:
  struct Options {
    std::string title = "Pelmora";
    int width = 540, height = 960;  // window size in window coordinates
    bool vsync = true;
    bool fullscreen = false;
    bool hidden = false;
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
  bool ReadPixels(PixelImage& out) override;
  bool SaveScreenshot(const std::string& pngPath) override;
  Vec2 OutputSize() const override { return output_; }
  Rect Viewport() const override { return letterbox_.Viewport(); }

  // Window side, for the platform layer.
  SDL_Window* window() const { return window_; }
  const Letterbox& letterbox() const { return letterbox_; }
  Vec2 WindowSize() const;
  Vec2 WindowToCanvas(Vec2 windowPoint) const;  // clamped to the canvas
  void OnResize();                              // re-reads the output size after the window changed
  void ToggleFullscreen();
  const char* DriverName() const;
  bool IsSoftware() const { return software_; }

 private:
  SDL_Texture* TextureFor(const SpriteData& s);
  void Quad(SDL_Texture* tex, const Affine2& m, Vec2 p0, Vec2 p1, Vec2 uv0, Vec2 uv1, Color tint);
  void EnsureTarget();
  struct CachedTexture {
    std::weak_ptr<PixelImage> image;
    SDL_Texture* texture = nullptr;
    uint64_t version = 0;
    int width = 0, height = 0;
    uint64_t lastFrame = 0;
  };
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* target_ = nullptr;
  bool useTarget_ = false;
  bool software_ = false;
  bool videoInit_ = false;
  bool ttfInit_ = false;
  Vec2 output_{};
  Letterbox letterbox_;
  std::unordered_map<const PixelImage*, CachedTexture> textures_;
  std::unique_ptr<SdlFontLibrary> fonts_;
  std::unique_ptr<SdlTextCache> texts_;
  uint64_t frame_ = 0;
};
