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
