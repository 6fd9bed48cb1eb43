#include "engine/io/DirectoryLock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "engine/io/Files.h"
#include "support/TempDir.h"

extern char** environ;

namespace {
// Another process holding (or trying to take) the lock, for as long as the object lives.
class Holder {
 public:
  explicit Holder(const std::string& dir) {
    std::string bin = std::string(PELMORA_TEST_BIN_DIR) + "/dir_lock_holder";
    int in[2], out[2];
    if (::pipe(in) != 0 || ::pipe(out) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    for (int fd : {in[0], in[1], out[0], out[1]}) posix_spawn_file_actions_addclose(&actions, fd);
    std::string dirArg = dir;
    char* argv[] = {bin.data(), dirArg.data(), nullptr};
    if (posix_spawn(&pid, bin.c_str(), &actions, nullptr, argv, environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(in[0]);
    ::close(out[1]);
    input = in[1];
    char c;
    while (::read(out[0], &c, 1) == 1 && c != '\n') said += c;  // its first line: what it got
    ::close(out[0]);
  }
  ~Holder() { Stop(); }
  // Ends it as a kill would: the lock must go with the process.
  void Kill() {
    if (pid > 0) ::kill(pid, SIGKILL);
    Stop();
  }
  void Stop() {
    if (input >= 0) ::close(input);
    input = -1;
    if (pid > 0) ::waitpid(pid, nullptr, 0);
    pid = -1;
  }

  pid_t pid = -1;
  int input = -1;
  std::string said;
};
}  // namespace

TEST(DirectoryLockTest, OneHolderAtATimeAndTheLockGoesWithTheProcess) {
  TempDir dir;
  {
    Holder first(dir.path);
    ASSERT_EQ(first.said, "locked " + std::to_string(first.pid));

    DirectoryLock mine;
    long holder = 0;
    EXPECT_EQ(mine.Acquire(dir.path, nullptr, &holder), DirectoryLock::Result::HeldElsewhere);
    EXPECT_EQ(holder, first.pid) << "the message can name the process that runs";
    EXPECT_FALSE(mine.Held());
    Holder second(dir.path);
    EXPECT_EQ(second.said, "held " + std::to_string(first.pid));

    first.Kill();
    EXPECT_EQ(mine.Acquire(dir.path, nullptr, &holder), DirectoryLock::Result::Locked);
    EXPECT_TRUE(mine.Held());
    Holder third(dir.path);
    EXPECT_EQ(third.said, "held " + std::to_string(::getpid()));

    DirectoryLock sameProcess;  // a second holder in one process is refused as well
    EXPECT_EQ(sameProcess.Acquire(dir.path), DirectoryLock::Result::HeldElsewhere);
    mine.Release();
    EXPECT_EQ(sameProcess.Acquire(dir.path), DirectoryLock::Result::Locked);
  }
  EXPECT_TRUE(Files::Exists(dir / DirectoryLock::FILE_NAME)) << "the lock file stays for the next holder";
}

TEST(DirectoryLockTest, AProgramStartedByTheHolderDoesNotKeepTheLock) {
  // A browser opened from the game may outlive it; it must not inherit the lock.
  TempDir dir;
  DirectoryLock mine;
  ASSERT_EQ(mine.Acquire(dir.path), DirectoryLock::Result::Locked);
  pid_t sleeper = -1;
  char sleep[] = "sleep", seconds[] = "30";
  char* argv[] = {sleep, seconds, nullptr};
  ASSERT_EQ(posix_spawnp(&sleeper, "sleep", nullptr, nullptr, argv, environ), 0);
  mine.Release();
  Holder next(dir.path);
  EXPECT_EQ(next.said, "locked " + std::to_string(next.pid));
  ::kill(sleeper, SIGKILL);
  ::waitpid(sleeper, nullptr, 0);
}

TEST(DirectoryLockTest, AFolderThatCannotHoldTheLockFileIsAFailureWithItsReason) {
  TempDir dir;
  DirectoryLock lock;
  std::string error;
  EXPECT_EQ(lock.Acquire(dir / "absent", &error), DirectoryLock::Result::Failed);
  EXPECT_NE(error.find(dir / "absent"), std::string::npos) << error;
  EXPECT_NE(error.find("No such file"), std::string::npos) << error;
  EXPECT_FALSE(lock.Held());
}
