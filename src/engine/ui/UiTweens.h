#pragma once
#include "engine/core/Math.h"
#include "engine/tween/Tweens.h"

class Image;
class RectTransform;
class Slider;
class UiGraphic;

// Tweens of UI elements. Each dies with its component and is keyed by it, so
// Tweens::KillTweensOf(&component) stops them.
namespace Tweens {
TweenHandle Fade(UiGraphic& g, float alpha, float duration);  // an Image or a Text
TweenHandle ColorTo(UiGraphic& g, Color end, float duration);
TweenHandle FillAmount(Image& image, float end, float duration);
TweenHandle SliderValue(Slider& s, float end, float duration);  // notifies onValueChanged as it goes
TweenHandle AnchorPos(RectTransform& rt, Vec2 end, float duration);
TweenHandle AnchorPosX(RectTransform& rt, float end, float duration);
TweenHandle AnchorPosY(RectTransform& rt, float end, float duration);
TweenHandle SizeDelta(RectTransform& rt, Vec2 end, float duration);
}  // namespace Tweens
