/*
 * Works out the matrix, the drawn size and the source region for a single DrawSprite call.
 * Slicing, filling and aspect fitting each adjust some of these; otherwise the sprite is stretched
 * over the whole box.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"

void Image::SetNativeSize() {
  RectTransform* rt = rectTransform();
  if (rt && sprite) rt->SetSizeWithCurrentAnchors({sprite->rect.w, sprite->rect.h});
}

void Image::DrawGraphic(Renderer& r, const Affine2& box, Vec2 size) {
  Color c = DrawColor();
  if (c.a <= 0 || size.x <= 0 || size.y <= 0) return;
  const SpriteData* s = sprite && sprite->image ? sprite.get() : nullptr;
  SpriteDrawOptions opt;
  Affine2 m = box;
  Vec2 drawSize = size;
  if (type == Type::Sliced && s) {
    opt.nineSlice = true;
    opt.borderScale = borderScale;
  } else if (type == Type::Filled) {
    float f = math::Clamp01(fillAmount);
    if (f <= 0) return;
    if (fillMethod == FillMethod::Horizontal) {
      drawSize.x = size.x * f;
      // The source is cut by the same fraction as the size, so the picture is cropped, not
      // squeezed. A width of 200 filled to 0.25 from the right draws 50 units, starts the source
      // at 0.75 and shifts by 150.
      opt.source = {fillOrigin == 1 ? 1 - f : 0, 0, f, 1};
      if (fillOrigin == 1) m = box * Affine2{1, 0, 0, 1, size.x - drawSize.x, 0};
    } else {
      drawSize.y = size.y * f;
      opt.source = {0, fillOrigin == 1 ? 0 : 1 - f, 1, f};  // box y runs down; bottom origin keeps the lower part
      if (fillOrigin != 1) m = box * Affine2{1, 0, 0, 1, 0, size.y - drawSize.y};
    }
  } else if (preserveAspect && s && s->rect.w > 0 && s->rect.h > 0) {
    // The smaller ratio makes both sides fit: a 100 by 50 sprite in a 200 by 200 box gets k = 2,
    // is drawn 200 by 100 and moves down by 50.
    float k = std::min(size.x / s->rect.w, size.y / s->rect.h);
    drawSize = {s->rect.w * k, s->rect.h * k};
    m = box * Affine2{1, 0, 0, 1, (size.x - drawSize.x) / 2, (size.y - drawSize.y) / 2};
  }
  r.DrawSprite(s, m, drawSize, c, opt);
}
