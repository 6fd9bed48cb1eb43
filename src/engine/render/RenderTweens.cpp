/*
 * Builds tweens from a getter and a setter that capture a raw component pointer, passing the
 * component's Life() and address along as lifetime and key.
 */
#include "engine/render/RenderTweens.h"

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

TweenHandle Tweens::Fade(SpriteRenderer& r, float alpha, float duration) {
  SpriteRenderer* p = &r;
  return To<float>(
      r.Life(), p, [p] { return p->color.a; }, [p](float v) { p->color.a = v; }, alpha, duration);
}

TweenHandle Tweens::ColorTo(SpriteRenderer& r, Color end, float duration) {
  SpriteRenderer* p = &r;
  return To<Color>(
      r.Life(), p, [p] { return p->color; }, [p](Color v) { p->color = v; }, end, duration);
}

TweenHandle Tweens::Shake(Camera& camera, float strength, float duration, float vibrato) {
  Camera* p = &camera;
  // The tween runs this shared value from 0 to 1 and the setter derives the offset from it, as a
  // shake has no end value to move towards.
  auto progress = std::make_shared<float>(0.f);
  // Two swings at unrelated rates give a shake that does not look like a straight line.
  return To<float>(
             camera.Life(), p, [progress] { return *progress; },
             [p, progress, strength, vibrato](float t) {
               *progress = t;
               float fade = strength * (1 - t);
               float a = vibrato * 2 * math::PI * t;
               // At t = 0 the formula gives x = 0 and y = 0.7 * sin(1.1), about 0.62 of strength;
               // from t = 1 on the offset is exactly zero, leaving the view unshifted.
               p->shakeOffset = t >= 1 ? Vec2{} : Vec2{fade * std::sin(a), fade * 0.7f * std::sin(a * 1.37f + 1.1f)};
             },
             1.f, duration)
      .SetEase(Ease::Linear);
}
