#include "app/ProcessExit.h"

#include <gtest/gtest.h>

// Under ThreadSanitizer a helper sharing the memory would run the race detector without a thread of its own;
// the game ends through it only in builds without sanitizers anyway.
#if defined(__linux__) && !defined(__SANITIZE_THREAD__)
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace {
// A process that ends through ProcessExit with a pipe's write end open, as a game ends with its window's
// connection and its data folder's lock open.
struct Ended {
  int status = -1;
  bool closedAtExit = false;  // the read end saw every writer gone once the process had ended
  int helperStatus = -1;      // how the helper that held the memory ended, -1: none was seen
};

Ended EndWith(int code) {
  Ended e;
  int fds[2];
  if (pipe(fds) != 0) return e;
  pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    std::thread busy([] { std::this_thread::sleep_for(std::chrono::hours(1)); });  // a thread still running
    ProcessExit::Now(code);
  }
  close(fds[1]);
  waitpid(pid, &e.status, 0);
  pollfd p{fds[0], POLLIN, 0};
  e.closedAtExit = poll(&p, 1, 0) == 1 && (p.revents & POLLHUP) != 0;
  close(fds[0]);
  // The helper is orphaned when the game ends; as the subreaper this process hears how it ended.
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  int status = 0;
  while (std::chrono::steady_clock::now() < until) {
    pid_t got = waitpid(-1, &status, WNOHANG);
    if (got > 0) {
      e.helperStatus = status;
      break;
    }
    if (got < 0) break;  // no child left: no helper
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return e;
}

TEST(ProcessExit, EndsWithItsCodeFilesClosedAndNoHelperLeft) {
  ASSERT_EQ(prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
  for (int code : {0, 1, 7}) {
    SCOPED_TRACE(code);
    Ended e = EndWith(code);
    ASSERT_TRUE(WIFEXITED(e.status));
    EXPECT_EQ(WEXITSTATUS(e.status), code);
    EXPECT_TRUE(e.closedAtExit) << "a file of the game was still open after it ended";
    // The helper freed the memory and was killed with the game, not left behind.
    ASSERT_NE(e.helperStatus, -1);
    EXPECT_TRUE(WIFSIGNALED(e.helperStatus) && WTERMSIG(e.helperStatus) == SIGKILL) << e.helperStatus;
  }
  prctl(PR_SET_CHILD_SUBREAPER, 0);
}
}  // namespace
#endif
