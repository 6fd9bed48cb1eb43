#pragma once
#include <string_view>

// Easing curves by their standard names. Each maps progress 0..1 to 0 at the start and 1 at the end.
enum class Ease {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};

// The curve of every tween whose curve is not named.
inline constexpr Ease DEFAULT_EASE = Ease::OutQuad;
inline constexpr int EASE_COUNT = int(Ease::InOutBounce) + 1;

namespace Easing {
inline constexpr float BACK_OVERSHOOT = 1.70158f;

// t is clamped to 0..1; the result may leave 0..1 in between (Back, Elastic).
float Evaluate(Ease ease, float t);
const char* Name(Ease ease);                   // "OutQuart"
bool Parse(std::string_view name, Ease& out);  // false (out untouched) for an unknown name
}  // namespace Easing
