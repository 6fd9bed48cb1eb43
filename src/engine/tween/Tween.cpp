/*
 * Runs the life of one tween: waiting out the delay, starting, advancing through its cycles and
 * ending. Step adds time to position_, Begin captures the start value once, and Advance turns the
 * position into a factor for the subclass's Apply. done_ marks the end for good; callbacks may set
 * it through Kill, so it is tested again after they run.
 */
#include "engine/tween/Tween.h"

#include <cmath>

#include "engine/core/Log.h"

namespace {
// Negative, infinite and NaN values all become 0.
float NonNegative(float v) { return v > 0 && std::isfinite(v) ? v : 0.f; }
}  // namespace

Tween::Tween(float duration) : duration_(NonNegative(duration)) {}

void Tween::SetDelay(float seconds) {
  if (!started_) delayLeft_ = NonNegative(seconds);
}

// Not tied to started_, so a running tween follows the new count from its next step.
void Tween::SetLoops(int count, LoopType type) {
  loops_ = count < 0 ? ENDLESS : (count == 0 ? 1 : count);
  loopType_ = type;
}

void Tween::SetRelative(bool relative) {
  if (!started_) relative_ = relative;
}

void Tween::SetSpeedBased(bool speedBased) {
  if (!started_) speedBased_ = speedBased;
}

void Tween::SetTarget(std::shared_ptr<LifeFlag> life, const void* key) {
  life_ = std::move(life);
  key_ = key;
}

void Tween::Kill(bool complete) {
  if (complete)
    Complete(true);
  else
    done_ = true;
}

void Tween::Complete(bool withCallbacks) {
  if (done_) return;
  if (!IsTargetAlive()) {
    done_ = true;
    return;
  }
  // Apply needs the captured start value even when jumping to the end. Begin is bypassed, so any
  // delay and the speed-based conversion are skipped.
  if (!started_) {
    started_ = true;
    if (!Log::Guard("tween start", [&] { Capture(relative_); })) {
      done_ = true;
      return;
    }
    if (withCallbacks) FireOnce(onStart_, "tween OnStart");
    if (done_) return;
  }
  bool applied = Log::Guard("tween setter", [&] { Apply(FinalFactor()); });
  // Set before OnComplete runs, so a callback that calls Complete again returns at once.
  done_ = true;
  if (withCallbacks && applied) FireOnce(onComplete_, "tween OnComplete");
}

void Tween::Step(float dt) {
  if (done_ || paused_) return;
  if (!IsTargetAlive()) {
    done_ = true;  // the target is gone: no setter, no callbacks
    return;
  }
  // Negative and NaN steps count as 0, so time never runs backwards.
  if (!(dt > 0)) dt = 0;
  if (!started_) {
    delayLeft_ -= dt;
    if (delayLeft_ > 0) return;
    // With 0.1 s of delay left and a step of 0.25 s, the tween starts 0.15 s in.
    dt = -delayLeft_;  // what is left of this frame after the delay runs out
    delayLeft_ = 0;
    if (!Begin()) return;
  }
  position_ += dt;
  Advance();
}

bool Tween::Begin() {
  started_ = true;
  if (!Log::Guard("tween start", [&] { Capture(relative_); })) {
    done_ = true;
    return false;
  }
  if (speedBased_) {
    float speed = duration_;
    if (speed <= 0) Log::Warning("Tween: speed-based tween with a speed of 0; it jumps to its end");
    // Must follow Capture, since the distance may depend on the start value. 100 units at speed 50
    // take 2 s.
    duration_ = speed > 0 ? Distance() / speed : 0.f;
    if (!std::isfinite(duration_)) duration_ = 0;
  }
  // Advance would otherwise divide by a zero duration, as an endless tween does not count as
  // finished.
  if (duration_ <= 0 && loops_ == ENDLESS) {
    Log::Warning("Tween: endless loops of a zero-length tween; it plays once");
    loops_ = 1;
  }
  FireOnce(onStart_, "tween OnStart");
  return !done_;
}

void Tween::Advance() {
  const bool finished = loops_ != ENDLESS && (duration_ <= 0 || position_ >= double(duration_) * loops_);
  double factor;
  if (finished) {
    factor = FinalFactor();
  } else {
    // With a duration of 2 and position 5, cycle is 2 and t is 0.5; a linear Incremental tween
    // then gets factor 2.5.
    double cycle = std::floor(position_ / duration_);
    float t = float((position_ - cycle * duration_) / duration_);
    factor = FactorAt(cycle, t);
  }
  if (!Log::Guard("tween setter", [&] { Apply(factor); })) {
    done_ = true;  // a setter that throws would throw every frame
    return;
  }
  Fire(onUpdate_, "tween OnUpdate");
  // OnUpdate may have killed the tween, and then OnComplete must not run.
  if (finished && !done_) {
    done_ = true;
    FireOnce(onComplete_, "tween OnComplete");
  }
}

double Tween::FactorAt(double cycle, float t) const {
  switch (loopType_) {
    case LoopType::Restart: return Easing::Evaluate(ease_, t);
    case LoopType::Yoyo:
      // Odd cycles retrace the same curve backwards, so the value does not jump at the turn.
      return std::fmod(cycle, 2.0) == 0 ? Easing::Evaluate(ease_, t) : Easing::Evaluate(ease_, 1 - t);
    case LoopType::Incremental: return cycle + Easing::Evaluate(ease_, t);
  }
  return t;
}

// Yoyo ends at the end value after an odd number of cycles and back at the start after an even
// one: 3 gives 1, 2 gives 0.
double Tween::FinalFactor() const {
  // Endless: the end of the cycle now running.
  double cycles = loops_ != ENDLESS ? loops_
                  : duration_ > 0   ? std::floor(position_ / duration_) + 1
                                    : 1;
  switch (loopType_) {
    case LoopType::Restart: return 1;
    case LoopType::Yoyo: return std::fmod(cycles, 2.0) == 1 ? 1 : 0;
    case LoopType::Incremental: return cycles;
  }
  return 1;
}

// Leaves the callback in place for the next frame, unlike FireOnce.
void Tween::Fire(Callback& cb, const char* where) {
  if (cb) Log::Guard(where, cb);
}

void Tween::FireOnce(Callback& cb, const char* where) {
  if (!cb) return;
  Callback local = std::move(cb);  // it may replace itself or kill this tween while it runs
  cb = nullptr;
  Log::Guard(where, local);
}
