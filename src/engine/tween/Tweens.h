#pragma once
#include <functional>
#include <memory>
#include <type_traits>

#include "engine/core/Log.h"
#include "engine/tween/PunchTween.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/ValueTween.h"

// Starting and stopping tweens on the current TweenManager. The target's life flag ends a tween
// silently once its owner is destroyed; the key (any stable address, e.g. the driven component)
// is what KillTweensOf matches, along with the life flag's own address. A null life never dies.
namespace Tweens {
// Hands the tween to the current manager; without one it is logged and an empty handle returned.
TweenHandle Add(std::shared_ptr<Tween> tween);

// T is always named (To<float>, To<int>, ...) so that an int end value cannot pick the wrong kind.
template <class T>
TweenHandle To(std::shared_ptr<LifeFlag> life, const void* key, std::type_identity_t<std::function<T()>> getter,
               std::type_identity_t<std::function<void(T)>> setter, std::type_identity_t<T> end, float duration) {
  if (!getter || !setter) {
    Log::Error("Tweens::To: a tween needs both a getter and a setter; none started");
    return {};
  }
  auto tween = std::make_shared<ValueTween<T>>(std::move(getter), std::move(setter), end, duration);
  tween->SetTarget(std::move(life), key);
  return Add(std::move(tween));
}

template <class T>
TweenHandle To(std::shared_ptr<LifeFlag> life, std::type_identity_t<std::function<T()>> getter,
               std::type_identity_t<std::function<void(T)>> setter, std::type_identity_t<T> end, float duration) {
  return To<T>(std::move(life), nullptr, std::move(getter), std::move(setter), end, duration);
}

TweenHandle Punch(std::shared_ptr<LifeFlag> life, const void* key, PunchTween::Getter getter,
                  PunchTween::Setter setter, Vec3 punch, float duration, float vibrato = 10, float elasticity = 1);

int KillTweensOf(const void* key, bool complete = false);
int CompleteTweensOf(const void* key, bool withCallbacks = false);
bool IsTweening(const void* key);
}  // namespace Tweens
