#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Ease.h"

// A burst of icons that pop up, bob and fly to a balance. One copy plays once and destroys itself
// when its last icon has faded; every motion is a tween started by PlayAnimation.
class CollectEffect : public Component {
 public:
  // Scene values.
  float duration = 0.3f;       // seconds of each icon's appearing
  float gap = 0.08f;           // seconds between two icons' starts
  float delay = 0;             // not used
  float shakeDuration = 0;     // not used
  float moveY = 0;             // world height each icon bobs to before flying
  float moveYDuration = 0.25f; // seconds of one bob
  float moveYLoops = 2;        // bobs, rounded half to even; they alternate up and back
  Ref<SceneObject> moveToPos;  // not used: the destination comes with the call
  Ease ease1 = Ease::OutBack;
  Ease ease2 = Ease::InOutSine;
  Ease ease3 = Ease::Linear;   // not used

  std::vector<Ref<SceneObject>> elements;  // the icons, filled by PlayAnimation

  static constexpr float FLIGHT_SECONDS = 0.5f;
  static constexpr float FADE_DELAY = 0.25f, FADE_SECONDS = 0.25f;

  // Sprite: the icon picture; moveTo: the world position of the balance it feeds.
  void PlayAnimation(const Sprite& sprite, Vec3 moveTo);

  // The repetitions of the bob: whole, halves to the even neighbour, at least one.
  static int BobCount(float loops);

 private:
  void Fly(SceneObject& icon, Vec3 moveTo);
  int arrived_ = 0;
};
