#pragma once
#include "engine/core/Math.h"
#include "engine/tween/Tweens.h"

class Camera;
class SpriteRenderer;

// Tweens of world drawing. Each dies with its component and is keyed by it.
namespace Tweens {
TweenHandle Fade(SpriteRenderer& r, float alpha, float duration);
TweenHandle ColorTo(SpriteRenderer& r, Color end, float duration);
// Shakes the camera's view by up to strength world units, dying down to rest over duration;
// vibrato is the number of swings.
TweenHandle Shake(Camera& camera, float strength, float duration, float vibrato = 10);
}  // namespace Tweens
