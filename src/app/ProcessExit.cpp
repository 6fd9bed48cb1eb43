#include "app/ProcessExit.h"

#include <cstdlib>

#if defined(__linux__)
#include <linux/futex.h>
#include <sched.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

namespace {
// The helper runs on this stack in the game's own memory, and makes system calls only.
alignas(64) char reaperStack[16 * 1024];
std::atomic<int> reaperReady{0};
long gamePid = 0;

int Reaper(void*) {
  // Its copies of the game's files go first: the window and the data folder's lock close with the game.
  if (syscall(SYS_close_range, 0u, ~0u, 0u) != 0)
    for (long fd = 0; fd < 4096; ++fd) syscall(SYS_close, fd);  // a kernel before 5.9
  syscall(SYS_prctl, PR_SET_PDEATHSIG, SIGKILL, 0, 0, 0);
  reaperReady.store(1, std::memory_order_release);
  syscall(SYS_futex, &reaperReady, FUTEX_WAKE_PRIVATE, 1, nullptr, nullptr, 0);
  if (syscall(SYS_getppid) != gamePid) syscall(SYS_exit, 0);  // the game ended before the signal was set
  for (;;) syscall(SYS_pause);  // killed when the game ends; the memory goes with this helper
}

// True when a helper now holds the memory. Without one (none could be started), the exit frees it itself.
bool HandOffMemory() {
  gamePid = syscall(SYS_getpid);
  if (::clone(Reaper, reaperStack + sizeof reaperStack, CLONE_VM | SIGCHLD, nullptr) < 0) return false;
  timespec wait{0, 20 * 1000 * 1000};  // it is usually ready within a tenth of a millisecond
  while (reaperReady.load(std::memory_order_acquire) == 0)
    if (syscall(SYS_futex, &reaperReady, FUTEX_WAIT_PRIVATE, 0, &wait, nullptr, 0) != 0 && errno == ETIMEDOUT)
      return reaperReady.load(std::memory_order_acquire) != 0;
  return true;
}
}  // namespace

void ProcessExit::Now(int code) {
  HandOffMemory();
  std::_Exit(code);
}
#else
void ProcessExit::Now(int code) { std::_Exit(code); }
#endif
