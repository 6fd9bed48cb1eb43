#pragma once
#include "engine/render/Renderer.h"

// Draws nothing, for headless runs at full speed. Text is measured approximately so layouts
// still behave; there are no pixels to read, so screenshots fail (logged).
class NullRenderer : public Renderer {
 public:
  void BeginFrame(Color, Color) override { ++frames_; }
  void DrawSprite(const SpriteData*, const Affine2&, Vec2, Color, const SpriteDrawOptions&) override { ++sprites_; }
  void DrawText(std::string_view, std::string_view, float, const Affine2&, Color) override { ++texts_; }
  TextMetrics MeasureText(std::string_view utf8, std::string_view font, float pixelSize) override;
  void SetClip(const Rect*) override {}
  void EndFrame() override {}
  bool ReadPixels(PixelImage&) override { return false; }
  Vec2 OutputSize() const override { return {REFERENCE_WIDTH, REFERENCE_HEIGHT}; }
  Rect Viewport() const override { return {0, 0, REFERENCE_WIDTH, REFERENCE_HEIGHT}; }
  std::string Name() const override { return "null"; }

  long frames() const { return frames_; }
  long spriteCalls() const { return sprites_; }
  long textCalls() const { return texts_; }

 private:
  long frames_ = 0, sprites_ = 0, texts_ = 0;
};
