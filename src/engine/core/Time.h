#pragma once
#include <cstdint>

struct LocalDateTime {
  int year = 2026, month = 1, day = 1, hour = 0, minute = 0, second = 0;
};

// Where real time comes from: the wall clock in a window, a manual clock in tests.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual double Now() = 0;                 // seconds, monotonic
  virtual LocalDateTime LocalNow() = 0;     // the local calendar date and time
};

class WallClock : public Clock {
 public:
  double Now() override;
  LocalDateTime LocalNow() override;
};

// A clock that only moves when told to.
class ManualClock : public Clock {
 public:
  double Now() override { return now; }
  LocalDateTime LocalNow() override;
  void Advance(double seconds) { now += seconds; }
  double now = 0;
  LocalDateTime start{2026, 12, 22, 9, 0, 0};  // local time at now == 0
};

// Frame clocks. Game time is scaled by timeScale; real time is not.
class Time {
 public:
  static float time() { return float(gameTime_); }
  static double timeAsDouble() { return gameTime_; }
  static float deltaTime() { return delta_; }
  static float unscaledTime() { return float(realTime_); }
  static double unscaledTimeAsDouble() { return realTime_; }
  static float unscaledDeltaTime() { return unscaledDelta_; }
  static float timeScale() { return timeScale_; }
  static void SetTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
  // Paused (the game is not in front), game time holds still whatever the time scale; real time runs on.
  static void SetPaused(bool paused) { paused_ = paused; }
  static bool paused() { return paused_; }
  static int64_t frameCount() { return frameCount_; }
  static float fixedDeltaTime() { return 1.f / 50.f; }
  static LocalDateTime Now();  // local date and time from the installed clock

  // Owner side: the frame loop advances the clocks.
  static void Reset(Clock* clock);
  static void BeginFrame(float realDelta);
  static Clock* CurrentClock() { return clock_; }

 private:
  static inline double gameTime_ = 0, realTime_ = 0;
  static inline float delta_ = 0, unscaledDelta_ = 0, timeScale_ = 1;
  static inline bool paused_ = false;
  static inline int64_t frameCount_ = 0;
  static inline Clock* clock_ = nullptr;
};
