/*
 * Looks up the current TweenManager on each call and passes the work on to it, so no state is kept
 * here. Without a manager, Add logs and returns an empty handle, while kills and queries answer
 * zero or false. Punch checks its callbacks, builds the tween and starts it through Add.
 */
#include "engine/tween/Tweens.h"

#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"

TweenHandle Tweens::Add(std::shared_ptr<Tween> tween) {
  TweenManager* m = TweenManager::Current();
  if (!m) {
    Log::Error("Tweens: no TweenManager is installed; the tween is dropped");
    return {};
  }
  return m->Add(std::move(tween));
}

TweenHandle Tweens::Punch(std::shared_ptr<LifeFlag> life, const void* key, PunchTween::Getter getter,
                          PunchTween::Setter setter, Vec3 punch, float duration, float vibrato, float elasticity) {
  if (!getter || !setter) {
    Log::Error("Tweens::Punch: a punch needs both a getter and a setter; none started");
    return {};
  }
  auto tween = std::make_shared<PunchTween>(std::move(getter), std::move(setter), punch, duration, vibrato, elasticity);
  // Set before Add, so the tween already answers to its key when the manager receives it.
  tween->SetTarget(std::move(life), key);
  return Add(std::move(tween));
}

int Tweens::KillTweensOf(const void* key, bool complete) {
  TweenManager* m = TweenManager::Current();
  return m ? m->KillTweensOf(key, complete) : 0;
}

int Tweens::CompleteTweensOf(const void* key, bool withCallbacks) {
  TweenManager* m = TweenManager::Current();
  return m ? m->CompleteTweensOf(key, withCallbacks) : 0;
}

bool Tweens::IsTweening(const void* key) {
  TweenManager* m = TweenManager::Current();
  return m && m->IsTweening(key);
}
