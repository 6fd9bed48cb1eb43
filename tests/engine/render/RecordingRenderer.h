#pragma once
#include <string>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/ui/TextLayout.h"

// A renderer that writes down every call, for checking what is drawn, where and in which order.
// Text is measured with the approximate metrics, so layouts are the same on every machine.
struct RecordingRenderer : Renderer {
  struct Call {
    std::string kind;  // "sprite", "text", "clip", "noclip"
    std::string text;
    const SpriteData* sprite = nullptr;
    Affine2 m;
    Vec2 size;
    Color color;
    Rect clip;
    float pixelSize = 0;
    Vec2 Origin() const { return m.Apply({0, 0}); }
  };
  std::vector<Call> calls;
  int frames = 0;

  void BeginFrame(Color, Color) override {
    calls.clear();
    ++frames;
  }
  void DrawSprite(const SpriteData* s, const Affine2& m, Vec2 size, Color tint, const SpriteDrawOptions&) override {
    calls.push_back({"sprite", "", s, m, size, tint, {}, 0});
  }
  void DrawText(std::string_view t, std::string_view, float px, const Affine2& m, Color c) override {
    calls.push_back({"text", std::string(t), nullptr, m, {}, c, {}, px});
  }
  TextMetrics MeasureText(std::string_view t, std::string_view, float px) override {
    return TextLayout::ApproximateMeasure(t, px);
  }
  void SetClip(const Rect* r) override {
    calls.push_back({r ? "clip" : "noclip", "", nullptr, {}, {}, {}, r ? *r : Rect{}, 0});
  }
  void EndFrame() override {}
  bool ReadPixels(PixelImage&) override { return false; }
  std::string Name() const override { return "recording"; }
  Vec2 OutputSize() const override { return {REFERENCE_WIDTH, REFERENCE_HEIGHT}; }
  Rect Viewport() const override { return {0, 0, REFERENCE_WIDTH, REFERENCE_HEIGHT}; }

  std::vector<Call> Of(const std::string& kind) const {
    std::vector<Call> out;
    for (auto& c : calls)
      if (c.kind == kind) out.push_back(c);
    return out;
  }
};
