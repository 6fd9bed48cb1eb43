/*
 * Steps the listed tweens on each Update and ends them on request, by key or all at once. busy_
 * counts the loops in progress; while it is above zero, Add sends new tweens to added_, so tweens_
 * keeps its size under a running loop. Once the outermost loop is done, Settle merges the
 * additions. A tween in tweens_ that has become inactive stays listed until an Update erases it.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

TweenManager::~TweenManager() {
  Uninstall();
  if (current_ == this) current_ = nullptr;
}

void TweenManager::Install(Engine& engine) {
  Uninstall();
  engine_ = &engine;
  // The lambda keeps this, so the manager has to outlive the hook. The unscaled delta is read when
  // the hook runs, since the hook is handed only one delta.
  hookId_ = engine.AddHook(Engine::Phase::Tweens, [this](float dt) { Update(dt, Time::unscaledDeltaTime()); });
  current_ = this;
}

void TweenManager::Uninstall() {
  // An engine that went first took its hooks with it.
  if (engine_ && Engine::Current() == engine_) engine_->RemoveHook(hookId_);
  engine_ = nullptr;
  hookId_ = 0;
}

TweenHandle TweenManager::Add(std::shared_ptr<Tween> tween) {
  if (!tween) return {};
  (busy_ > 0 ? added_ : tweens_).push_back(tween);
  return TweenHandle(std::move(tween));
}

void TweenManager::Update(float gameDt, float realDt) {
  if (busy_ > 0) return;  // a callback cannot run the tweens again
  ++busy_;
  const size_t n = tweens_.size();  // only Add while busy touches added_, never tweens_
  for (size_t i = 0; i < n; ++i) {
    Tween& t = *tweens_[i];
    if (t.IsActive()) t.Step(t.IsRealTime() ? realDt : gameDt);
  }
  --busy_;
  // Erasing waits until the loop is over, because removing an entry inside it would shift the
  // indices still to come.
  std::erase_if(tweens_, [](const std::shared_ptr<Tween>& t) { return !t->IsActive(); });
  Settle();
}

void TweenManager::Settle() {
  // Only the outermost call merges. A KillTweensOf made from a callback of Update takes busy_ from
  // 1 to 2 and back to 1, so its Settle returns here and the one at the end of Update does the
  // work.
  if (busy_ > 0) return;
  for (auto& t : added_)
    if (t->IsActive()) tweens_.push_back(std::move(t));
  added_.clear();
}

template <class F>
int TweenManager::ForEachOf(const void* key, F&& f) {
  // Tweens can be started without a key, so a null key is taken to match nothing.
  if (!key) return 0;
  ++busy_;
  int count = 0;
  // Sizes fixed first: tweens that the callbacks add are not part of this call.
  const size_t n = tweens_.size(), m = added_.size();
  // One index runs through both lists: with 3 tweens running and 2 added, i = 3 and 4 read
  // added_[0] and added_[1]. The shared pointer is copied because a callback that adds a tween can
  // reallocate added_.
  for (size_t i = 0; i < n + m; ++i) {
    std::shared_ptr<Tween> t = i < n ? tweens_[i] : added_[i - n];  // kept alive through its callbacks
    if (t->IsActive() && t->Matches(key)) {
      f(*t);
      ++count;
    }
  }
  --busy_;
  Settle();
  return count;
}

int TweenManager::KillTweensOf(const void* key, bool complete) {
  return ForEachOf(key, [complete](Tween& t) { t.Kill(complete); });
}

int TweenManager::CompleteTweensOf(const void* key, bool withCallbacks) {
  return ForEachOf(key, [withCallbacks](Tween& t) { t.Complete(withCallbacks); });
}

bool TweenManager::IsTweening(const void* key) const {
  if (!key) return false;
  auto match = [key](const std::shared_ptr<Tween>& t) { return t->IsActive() && t->Matches(key); };
  return std::any_of(tweens_.begin(), tweens_.end(), match) || std::any_of(added_.begin(), added_.end(), match);
}

void TweenManager::KillAll(bool complete) {
  ++busy_;
  const size_t n = tweens_.size(), m = added_.size();
  for (size_t i = 0; i < n + m; ++i) {
    std::shared_ptr<Tween> t = i < n ? tweens_[i] : added_[i - n];
    t->Kill(complete);
  }
  --busy_;
  Settle();
}

size_t TweenManager::ActiveCount() const {
  auto active = [](const std::shared_ptr<Tween>& t) { return t->IsActive(); };
  return size_t(std::count_if(tweens_.begin(), tweens_.end(), active) +
                std::count_if(added_.begin(), added_.end(), active));
}
