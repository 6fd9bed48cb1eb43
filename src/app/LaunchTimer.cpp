/*
 * Measures against a start time taken from the environment, where a missing, non-numeric or
 * non-positive value turns the output off. The instance methods use the value read in the
 * constructor, while the static Mark keeps its own copy and needs no instance.
 */
#include "app/LaunchTimer.h"

#include <stdlib.h>
#include <time.h>

#include <cstdio>

namespace {
int64_t RealtimeNs() {
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  return int64_t(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}
}  // namespace

LaunchTimer::LaunchTimer() {
  if (const char* v = ::getenv("PELMORA_LAUNCH_NS")) launchNs_ = ::atoll(v);
}

void LaunchTimer::FrameShown() {
  if (shown_ || launchNs_ <= 0) return;
  shown_ = true;
  std::fprintf(stderr, "first frame shown %.1f ms after launch\n", double(RealtimeNs() - launchNs_) / 1e6);
}

void LaunchTimer::LastFrameEnded() {
  if (launchNs_ > 0) std::fprintf(stderr, "last frame ended at %lld ns\n", static_cast<long long>(RealtimeNs()));
}

void LaunchTimer::Mark(const char* stage) {
  // The environment is read once, at the first call; later calls reuse the result.
  static const int64_t launchNs = [] {
    const char* trace = ::getenv("PELMORA_LAUNCH_TRACE");
    const char* v = ::getenv("PELMORA_LAUNCH_NS");
    return trace && trace[0] == '1' && v ? int64_t(::atoll(v)) : int64_t(0);
  }();
  if (launchNs > 0) std::fprintf(stderr, "launch +%.1f ms: %s\n", double(RealtimeNs() - launchNs) / 1e6, stage);
}
