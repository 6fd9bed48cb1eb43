#pragma once
#include <functional>
#include <memory>

#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"

enum class LoopType {
  Restart,      // every cycle runs from the start value to the end value
  Yoyo,         // odd cycles run back from the end to the start
  Incremental,  // every cycle starts where the previous one ended
};

// One animation of one value, owned by the TweenManager and reached through a TweenHandle.
// Delay, relative and speed-based mode are read when it starts (its first update after the delay);
// the start value is read then too. Its target's life flag gone, it ends silently.
class Tween {
 public:
  using Callback = std::function<void()>;
  static constexpr int ENDLESS = -1;

  explicit Tween(float duration);
  virtual ~Tween() = default;
  Tween(const Tween&) = delete;
  Tween& operator=(const Tween&) = delete;

  void SetEase(Ease e) { ease_ = e; }
  void SetDelay(float seconds);
  void SetLoops(int count, LoopType type);  // count = cycles; negative = ENDLESS; 0 counts as 1
  void SetRelative(bool relative);          // end value = start value + given end value
  void SetSpeedBased(bool speedBased);      // the duration given is units per second instead
  void SetUpdate(bool realTime) { realTime_ = realTime; }
  void SetTarget(std::shared_ptr<LifeFlag> life, const void* key);
  void OnStart(Callback cb) { onStart_ = std::move(cb); }
  void OnUpdate(Callback cb) { onUpdate_ = std::move(cb); }
  void OnComplete(Callback cb) { onComplete_ = std::move(cb); }

  // complete: jump to the end value and run OnComplete; otherwise stop where it is, silently.
  void Kill(bool complete = false);
  // Jumps to the end value (of the last cycle; of the current one when endless) and ends.
  void Complete(bool withCallbacks = false);
  void Pause() { paused_ = true; }
  void Play() { paused_ = false; }

  // Not killed, not complete and its target still alive.
  bool IsActive() const { return !done_ && IsTargetAlive(); }
  bool IsPlaying() const { return IsActive() && !paused_; }
  bool HasStarted() const { return started_; }
  bool IsRealTime() const { return realTime_; }
  bool IsTargetAlive() const { return !life_ || life_->alive; }
  // A kill key matches the key given to SetTarget or the address of the target's life flag.
  bool Matches(const void* key) const { return key && (key == key_ || key == life_.get()); }
  float Duration() const { return duration_; }  // seconds, once a speed-based tween has started
  Ease GetEase() const { return ease_; }
  int Loops() const { return loops_; }
  LoopType GetLoopType() const { return loopType_; }

 protected:
  // Reads the start value and resolves the end value (relative: start + end). May throw.
  virtual void Capture(bool relative) = 0;
  virtual float Distance() const = 0;  // from start to end, for speed-based mode
  // factor 0 = start value, 1 = end value; incremental cycles go on to 2, 3, ...
  virtual void Apply(double factor) = 0;

 private:
  friend class TweenManager;
  void Step(float dt);
  bool Begin();  // false when the tween ended while starting
  void Advance();
  double FactorAt(double cycle, float t) const;
  double FinalFactor() const;
  void Fire(Callback& cb, const char* where);
  void FireOnce(Callback& cb, const char* where);

  std::shared_ptr<LifeFlag> life_;
  const void* key_ = nullptr;
  float duration_;
  float delayLeft_ = 0;
  double position_ = 0;  // seconds since start, all cycles together
  int loops_ = 1;
  LoopType loopType_ = LoopType::Restart;
  Ease ease_ = DEFAULT_EASE;
  bool relative_ = false, speedBased_ = false, realTime_ = false;
  bool started_ = false, done_ = false, paused_ = false;
  Callback onStart_, onUpdate_, onComplete_;
};
