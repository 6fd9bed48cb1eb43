#pragma once
#include <exception>
#include <functional>
#include <utility>

#include "engine/core/Coroutine.h"

// What a routine waits for before it goes on.
struct Wait {
  enum class Kind { NextFrame, GameSeconds, RealSeconds, Until };
  Kind kind = Kind::NextFrame;
  double seconds = 0;
  std::function<bool()> until;
};
// g++ 12 may destroy a non-trivial temporary of a co_await expression twice. So the timed waits
// are plain values, and a condition must be a named Wait:  Wait w = WaitUntil(f); co_await w;
struct TimedWait {
  Wait::Kind kind;
  double seconds;
};
inline TimedWait WaitForSeconds(double s) { return {Wait::Kind::GameSeconds, s}; }
inline TimedWait WaitForSecondsRealtime(double s) { return {Wait::Kind::RealSeconds, s}; }
inline TimedWait NextFrame() { return {Wait::Kind::NextFrame, 0}; }
inline Wait WaitUntil(std::function<bool()> f) { return {Wait::Kind::Until, 0, std::move(f)}; }

// A background routine: a coroutine that co_awaits Wait values. Started by Component::StartRoutine.
class Routine {
 public:
  struct promise_type {
    Wait wait;
    std::exception_ptr error;
    Routine get_return_object() { return Routine(coro::coroutine_handle<promise_type>::from_promise(*this)); }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    coro::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
    coro::suspend_always await_transform(TimedWait w) {
      wait.kind = w.kind;
      wait.seconds = w.seconds;
      wait.until = nullptr;
      return {};
    }
    coro::suspend_always await_transform(Wait& w) {
      wait = w;
      return {};
    }
    coro::suspend_always await_transform(Wait&&) = delete;  // name it first (see above)
  };
  using Handle = coro::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Destroy(); }

  bool Valid() const { return bool(h_); }
  bool Done() const { return !h_ || h_.done(); }
  Handle Release() { return std::exchange(h_, {}); }

 private:
  void Destroy() {
    if (h_) h_.destroy();
    h_ = {};
  }
  Handle h_;
};
