#pragma once
#include <cstdint>

// For start-up measurements from outside: with PELMORA_LAUNCH_NS (the launcher's CLOCK_REALTIME in
// ns) in the environment, says on stderr how long after launch the first frame was shown and when
// the last frame ended, so the launcher can tell the exit time apart. Silent without it.
class LaunchTimer {
 public:
  LaunchTimer();
  void FrameShown();  // after each frame; speaks after the first only
  void LastFrameEnded();
  // With PELMORA_LAUNCH_TRACE=1 as well, says how long after launch a start-up stage was reached.
  static void Mark(const char* stage);

 private:
  int64_t launchNs_ = 0;
  bool shown_ = false;
};
