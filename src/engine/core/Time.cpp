/*
 * Steps real and game time together, once per BeginFrame, and answers the calendar date from the
 * installed clock, with both clocks building it through FromTimeT.
 */
#include "engine/core/Time.h"

#include <chrono>
#include <ctime>

double WallClock::Now() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

static LocalDateTime FromTimeT(std::time_t t) {
  std::tm tm{};
  localtime_r(&t, &tm);
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

LocalDateTime WallClock::LocalNow() { return FromTimeT(std::time(nullptr)); }

LocalDateTime ManualClock::LocalNow() {
  std::tm tm{};
  tm.tm_year = start.year - 1900;
  tm.tm_mon = start.month - 1;
  tm.tm_mday = start.day;
  tm.tm_hour = start.hour;
  tm.tm_min = start.minute;
  // mktime carries the excess seconds over: a 9:00:00 start with now at 90.5 gives 9:01:30.
  tm.tm_sec = start.second + int(now);
  // Negative, so mktime works out itself whether daylight saving applies on that date.
  tm.tm_isdst = -1;
  return FromTimeT(std::mktime(&tm));
}

LocalDateTime Time::Now() {
  static WallClock fallback;
  return clock_ ? clock_->LocalNow() : fallback.LocalNow();
}

void Time::Reset(Clock* clock) {
  clock_ = clock;
  gameTime_ = realTime_ = 0;
  delta_ = unscaledDelta_ = 0;
  timeScale_ = 1;
  paused_ = false;
  frameCount_ = 0;
}

void Time::BeginFrame(float realDelta) {
  if (realDelta < 0) realDelta = 0;
  if (realDelta > 0.25f) realDelta = 0.25f;  // a stall (debugger, window drag) must not teleport the game
  unscaledDelta_ = realDelta;
  // Scaled after the cap: a 0.4 s frame at scale 2 advances game time by 0.5 s.
  delta_ = paused_ ? 0 : realDelta * timeScale_;
  realTime_ += realDelta;
  gameTime_ += delta_;
  ++frameCount_;
}
