#pragma once
#include <memory>
#include <string>

#include "engine/render/PixelImage.h"

// A picture (or a part of one) with a pivot and a scale from pixels to world units.
// Sprites are shared values: copying one copies the handle, not the pixels.
struct SpriteData {
  std::string name;
  std::shared_ptr<PixelImage> image;
  Rect rect;                   // pixel rectangle inside image
  Vec2 pivot{0.5f, 0.5f};      // 0..1 inside rect, (0,0) = bottom left
  float pixelsPerUnit = 100;   // world units = pixels / pixelsPerUnit
  // Nine-slice borders in pixels (left, bottom, right, top) for UI panels; 0 = plain stretch.
  float borderL = 0, borderB = 0, borderR = 0, borderT = 0;
};
using Sprite = std::shared_ptr<const SpriteData>;

inline Sprite MakeSprite(std::string name, std::shared_ptr<PixelImage> img, float pixelsPerUnit = 100,
                         Vec2 pivot = {0.5f, 0.5f}) {
  auto s = std::make_shared<SpriteData>();
  s->name = std::move(name);
  s->rect = {0, 0, float(img->width), float(img->height)};
  s->image = std::move(img);
  s->pivot = pivot;
  s->pixelsPerUnit = pixelsPerUnit;
  return s;
}
