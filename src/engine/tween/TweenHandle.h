/*
 * Forwards settings and controls to one shared Tween, so a caller can configure it in a chain
 * right where it is started. The setters go through Do, which skips the call when the pointer is
 * empty and returns the same handle; Kill, Complete, Pause and Play test the pointer themselves.
 * The handle shares ownership, so the tween stays in memory while a handle to it exists, even
 * after its manager has dropped it.
 */
#pragma once
#include <memory>
#include <utility>

#include "engine/tween/Tween.h"

// What callers keep of a tween: chainable settings, queries, kill and complete. An empty handle
// (a tween that could not be made) accepts every call and does nothing.
class TweenHandle {
 public:
  TweenHandle() = default;
  explicit TweenHandle(std::shared_ptr<Tween> tween) : tween_(std::move(tween)) {}

  TweenHandle& SetEase(Ease e) { return Do([&](Tween& t) { t.SetEase(e); }); }
  TweenHandle& SetDelay(float seconds) { return Do([&](Tween& t) { t.SetDelay(seconds); }); }
  TweenHandle& SetLoops(int count, LoopType type = LoopType::Restart) {
    return Do([&](Tween& t) { t.SetLoops(count, type); });
  }
  TweenHandle& SetRelative(bool relative = true) { return Do([&](Tween& t) { t.SetRelative(relative); }); }
  TweenHandle& SetSpeedBased(bool speedBased = true) { return Do([&](Tween& t) { t.SetSpeedBased(speedBased); }); }
  TweenHandle& SetUpdate(bool realTime) { return Do([&](Tween& t) { t.SetUpdate(realTime); }); }
  TweenHandle& SetTarget(std::shared_ptr<LifeFlag> life, const void* key = nullptr) {
    // Do runs the lambda at most once and before it returns, so life is still there to be captured
    // by reference and can be moved out.
    return Do([&](Tween& t) { t.SetTarget(std::move(life), key); });
  }
  TweenHandle& OnStart(Tween::Callback cb) { return Do([&](Tween& t) { t.OnStart(std::move(cb)); }); }
  TweenHandle& OnUpdate(Tween::Callback cb) { return Do([&](Tween& t) { t.OnUpdate(std::move(cb)); }); }
  TweenHandle& OnComplete(Tween::Callback cb) { return Do([&](Tween& t) { t.OnComplete(std::move(cb)); }); }

  void Kill(bool complete = false) const {
    if (tween_) tween_->Kill(complete);
  }
  void Complete(bool withCallbacks = false) const {
    if (tween_) tween_->Complete(withCallbacks);
  }
  void Pause() const {
    if (tween_) tween_->Pause();
  }
  void Play() const {
    if (tween_) tween_->Play();
  }

  bool IsActive() const { return tween_ && tween_->IsActive(); }
  bool IsPlaying() const { return tween_ && tween_->IsPlaying(); }
  Tween* Get() const { return tween_.get(); }
  // Tells only that a tween is held; it may have ended already, which is what IsActive answers.
  explicit operator bool() const { return tween_ != nullptr; }

 private:
  template <class F>
  TweenHandle& Do(F&& f) {
    if (tween_) f(*tween_);
    return *this;
  }
  std::shared_ptr<Tween> tween_;
};
