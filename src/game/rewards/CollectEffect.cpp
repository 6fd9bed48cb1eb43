/*
 * Plays a burst of icons as a chain of tweens: each child pops up and bobs, the end of its bob
 * calls Fly, and the end of its fade counts it as arrived. Starts are staggered by gap, so the
 * icons leave one after another. The last arrival destroys the icons' parent. PlayAnimation
 * appends to elements without clearing it, so it must run only once per copy.
 */
#include "game/rewards/CollectEffect.h"

#include <cmath>

#include "engine/core/Scene.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "game/core/SoundManager.h"

int CollectEffect::BobCount(float loops) {
  double whole = std::floor(double(loops));
  double rest = double(loops) - whole;
  // 2.5 stays 2 and 3.5 becomes 4; 0.4 gives 0, which the last line raises to 1.
  if (rest > 0.5 || (rest == 0.5 && std::fmod(whole, 2.0) != 0)) whole += 1;
  // Zero or less would loop for ever in the tween library: the icons would never fly.
  return whole < 1 ? 1 : int(whole);
}

void CollectEffect::PlayAnimation(const Sprite& sprite, Vec3 moveTo) {
  // A fresh copy has not been laid out yet: the bobs must start from where the layout puts the icons.
  if (auto* rt = GetComponent<RectTransform>()) rt->Sync();
  for (size_t i = 0; i < Object().ChildCount(); ++i) {
    SceneObject* icon = Object().Child(i);
    if (auto* rt = icon->GetComponent<RectTransform>()) rt->Sync();
    elements.push_back(Ref<SceneObject>(icon));
    icon->transform.localScale = {0, 0, 0};
  }
  arrived_ = 0;
  float d = 0;
  const int bobs = BobCount(moveYLoops);
  for (const Ref<SceneObject>& ref : elements) {
    SceneObject* icon = ref.Get();
    if (auto* img = icon->GetComponent<Image>()) img->sprite = sprite;
    Tweens::Scale(icon->transform, 1.f, duration).SetEase(ease1).SetDelay(d);
    Tweens::MoveY(icon->transform, moveY, moveYDuration)
        .SetEase(ease2)
        .SetDelay(d)
        .SetLoops(bobs, LoopType::Yoyo)
        .OnComplete([this, ref, moveTo] {
          // The icon may be destroyed while it bobs, so the reference is tested before use.
          if (ref) Fly(*ref.Get(), moveTo);
        });
    d += gap;
  }
}

void CollectEffect::Fly(SceneObject& icon, Vec3 moveTo) {
  SoundManager* sm = SoundManager::instance;
  if (sm) {
    sm->playSound(sm->settlement);
    sm->playSound(sm->crediting);
  }
  Tweens::Move(icon.transform, moveTo, FLIGHT_SECONDS);
  auto* img = icon.GetComponent<Image>();
  if (!img) return;
  Ref<SceneObject> parent(icon.Parent());
  // The fade waits 0.25 s and lasts 0.25 s, so it ends together with the 0.5 s flight.
  Tweens::Fade(*img, 0.f, FADE_SECONDS).SetDelay(FADE_DELAY).OnComplete([this, parent] {
    if (SoundManager* s = SoundManager::instance) s->playSound(s->crediting);
    // With 5 icons the first four fades find 0 to 3 and count on; the fifth finds 4 and cleans up.
    if (arrived_ == int(elements.size()) - 1) {
      if (parent) Destroy(parent.Get());
    } else {
      ++arrived_;
    }
  });
}
