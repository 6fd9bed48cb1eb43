/*
 * Builds tweens for UI properties on top of Tweens::To. The public functions pick a getter and a
 * setter for one property, and On binds both to the component and passes on its life flag, its
 * address, the end value and the duration.
 */
#include "engine/ui/UiTweens.h"

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiGraphic.h"

namespace {
// The component outlives the tween while its life flag says so.
template <class T, class C, class G, class S>
TweenHandle On(C& c, G getter, S setter, T end, float duration) {
  // Both lambdas hold this raw pointer and do not check it themselves, which is why the life flag
  // goes to Tweens::To with them.
  C* p = &c;
  return Tweens::To<T>(
      c.Life(), static_cast<const void*>(p), [p, getter] { return getter(*p); }, [p, setter](T v) { setter(*p, v); },
      end, duration);
}
}  // namespace

// Only alpha is written, so a change of red, green or blue made during the fade is kept.
TweenHandle Tweens::Fade(UiGraphic& g, float alpha, float duration) {
  return On<float>(
      g, [](UiGraphic& x) { return x.color.a; }, [](UiGraphic& x, float v) { x.color.a = v; }, alpha, duration);
}

// Writes the whole colour, alpha included, so it would overwrite the alpha set by a Fade running
// on the same graphic.
TweenHandle Tweens::ColorTo(UiGraphic& g, Color end, float duration) {
  return On<Color>(
      g, [](UiGraphic& x) { return x.color; }, [](UiGraphic& x, Color v) { x.color = v; }, end, duration);
}

TweenHandle Tweens::FillAmount(Image& image, float end, float duration) {
  return On<float>(
      image, [](Image& x) { return x.fillAmount; }, [](Image& x, float v) { x.fillAmount = v; }, end, duration);
}

// Goes through value() and SetValue, so a step does whatever a direct SetValue call does.
TweenHandle Tweens::SliderValue(Slider& s, float end, float duration) {
  return On<float>(
      s, [](Slider& x) { return x.value(); }, [](Slider& x, float v) { x.SetValue(v); }, end, duration);
}

TweenHandle Tweens::AnchorPos(RectTransform& rt, Vec2 end, float duration) {
  return On<Vec2>(
      rt, [](RectTransform& x) { return x.anchoredPosition; },
      [](RectTransform& x, Vec2 v) { x.SetAnchoredPosition(v); }, end, duration);
}

TweenHandle Tweens::AnchorPosX(RectTransform& rt, float end, float duration) {
  return On<float>(
      rt, [](RectTransform& x) { return x.anchoredPosition.x; },
      [](RectTransform& x, float v) {
        // y is read anew at each step, so a vertical move made while the tween runs is kept.
        x.SetAnchoredPosition({v, x.anchoredPosition.y});
      },
      end, duration);
}

TweenHandle Tweens::AnchorPosY(RectTransform& rt, float end, float duration) {
  return On<float>(
      rt, [](RectTransform& x) { return x.anchoredPosition.y; },
      [](RectTransform& x, float v) {
        x.SetAnchoredPosition({x.anchoredPosition.x, v});
      },
      end, duration);
}

// A plain field write; the layout pass syncs the rectangle, and the draw list compares sizeDelta
// to notice the change.
TweenHandle Tweens::SizeDelta(RectTransform& rt, Vec2 end, float duration) {
  return On<Vec2>(
      rt, [](RectTransform& x) { return x.sizeDelta; }, [](RectTransform& x, Vec2 v) { x.sizeDelta = v; }, end,
      duration);
}
