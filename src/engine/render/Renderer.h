#pragma once
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/render/PixelImage.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextMetrics.h"

// Width and height of the portrait reference canvas every draw call is expressed in.
inline constexpr float REFERENCE_WIDTH = 1080.f;
inline constexpr float REFERENCE_HEIGHT = 1920.f;

// How a sprite fills its box.
struct SpriteDrawOptions {
  bool nineSlice = false;   // keep the sprite's borders at borderScale x their pixel size
  float borderScale = 1.f;  // canvas units per border pixel
  Rect source{0, 0, 1, 1};  // fraction of the sprite's rect to draw (0,0 = top left); fills use it
};

// The drawing backend. All coordinates are reference-canvas units: 1080 x 1920, origin top left,
// y down. The backend maps that canvas into its output through the letterbox viewport.
// Main thread only. Game code sees this narrow face; the owner also sees the backend's Init/Shutdown.
class Renderer {
 public:
  virtual ~Renderer() = default;

  // Starts a frame: the whole output (bars included) is cleared to barColor, the canvas to clear.
  virtual void BeginFrame(Color clear, Color barColor = Color::Black()) = 0;
  // Draws sprite (null = a plain quad of tint) stretched over the box (0,0)-(size) of its local
  // space; m maps that local space (y down) to the canvas. tint multiplies the pixels.
  virtual void DrawSprite(const SpriteData* sprite, const Affine2& m, Vec2 size, Color tint,
                          const SpriteDrawOptions& options = {}) = 0;
  // Draws one line of UTF-8 text whose box top-left is at local (0,0); m maps local to canvas.
  // font: "sans", "sans-bold", "cjk", "cjk-bold"; an unknown key falls back to "sans".
  virtual void DrawText(std::string_view utf8, std::string_view font, float pixelSize, const Affine2& m,
                        Color color) = 0;
  virtual TextMetrics MeasureText(std::string_view utf8, std::string_view font, float pixelSize) = 0;
  // Axis-aligned clip in canvas units (applies to the following draws); null clears it.
  virtual void SetClip(const Rect* canvasRect) = 0;
  // Finishes the frame and shows it. The finished frame stays readable until the next BeginFrame.
  virtual void EndFrame() = 0;
  // Draws between BeginWarm and EndWarm (inside a frame or not) leave every frame alone and only ready what
  // the backend keeps for them (pictures uploaded, fonts opened at their sizes with their glyphs), so the
  // frame that first shows them is not a cold one. False: this backend keeps nothing of the kind, draw nothing.
  virtual bool BeginWarm() { return false; }
  virtual void EndWarm() {}

  // The last finished frame (or the one being drawn), in output pixels. False when not available.
  virtual bool ReadPixels(PixelImage& out) = 0;
  // The last finished frame as PNG bytes, or written to a file whole (or not at all); false (logged)
  // when there is no frame to read.
  bool EncodePng(std::string& png);
  bool SaveScreenshot(const std::string& pngPath);

  virtual Vec2 OutputSize() const = 0;  // output pixels (HiDPI: larger than the window)
  virtual Rect Viewport() const = 0;    // the letterboxed canvas inside the output, in output pixels
  virtual std::string Name() const = 0;  // the backend and its driver, for the log

  static Renderer* Current() { return current_; }
  static void SetCurrent(Renderer* r) { current_ = r; }

 private:
  static inline Renderer* current_ = nullptr;
};
