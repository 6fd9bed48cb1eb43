/*
 * Checks that a data directory serves one game at a time and that a game without the lock does not
 * start. One test keeps a real game running in a forked child, has a second refused, then kills
 * the first and lets a third take over and clear up. The other puts something unusable at the
 * lock's name before the launch. Both look at the files left in the directory as well as at the
 * message.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "RunPelmora.h"
#include "engine/io/DirectoryLock.h"
#include "engine/io/Files.h"

namespace {
// A game left running on dataDir until the object goes; it has the data directory once its lock file
// names it.
class RunningGame {
 public:
  // Returns once the lock file names the child or 30 seconds have passed. Running out of time
  // raises no error, so a caller has to check holding before relying on the lock.
  RunningGame(const TempDir& scratch, const std::string& dataDir) {
    const std::string bin = std::string(PELMORA_TEST_BIN_DIR) + "/pelmora";
    const std::string home = scratch / "home", config = scratch / "config", share = scratch / "share";
    pid = ::fork();
    if (pid == 0) {
      ::setenv("HOME", home.c_str(), 1);
      ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
      ::setenv("XDG_DATA_HOME", share.c_str(), 1);
      // _exit leaves without the exit handlers and buffered output that the child inherited from
      // the test program, which would otherwise run or appear twice.
      if (!freopen("/dev/null", "w", stdout) || !freopen("/dev/null", "w", stderr)) _exit(126);
      ::execl(bin.c_str(), bin.c_str(), "--headless", "--frames", "2000000000", "--data-dir", dataDir.c_str(),
              static_cast<char*>(nullptr));
      _exit(127);
    }
    const std::string lockFile = dataDir + "/" + DirectoryLock::FILE_NAME;
    for (auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
         std::chrono::steady_clock::now() < until && !holding;
         std::this_thread::sleep_for(std::chrono::milliseconds(20))) {
      // exec keeps the process id, so the forked pid is the game's own. Comparing the whole
      // content turns down a file that is empty, half written or left by another process.
      holding = ReadFile(lockFile) == std::to_string(pid) + "\n";
    }
  }
  ~RunningGame() { Kill(); }
  // Waiting for the child matters as much as the signal: when this returns the process is gone and
  // its lock with it. Setting pid to -1 makes the destructor's later call do nothing, and the
  // guard keeps kill from getting 0 or -1, which would signal a whole group or every process it
  // may reach.
  void Kill() {
    if (pid <= 0) return;
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    pid = -1;
  }

  pid_t pid = -1;
  bool holding = false;
};
}  // namespace

TEST(DataDirLock, SecondGameOnTheSameDataDirectoryRefusesToStart) {
  TempDir dir;
  const std::string data = dir / "data";
  RunningGame first(dir, data);
  ASSERT_TRUE(first.holding) << "the first game never took the data directory";
  const std::string stale = data + "/LevelsTorvane.csv.tmp-Ab12Cd";  // could be the first game's write
  ASSERT_TRUE(Files::WriteAllText(stale, "partial"));

  RunResult second = RunPelmora({"--headless", "--frames", "2", "--data-dir", data}, dir);
  EXPECT_EQ(second.exitCode, 1);
  // Has to be read before Kill, which resets pid.
  EXPECT_NE(second.err.find("already running with the data directory " + data + " (process " +
                            std::to_string(first.pid) + ")"),
            std::string::npos)
      << second.err;
  EXPECT_TRUE(Files::Exists(stale)) << "the refused game touched nothing of the running one";

  first.Kill();  // the lock goes with the process, however it ends
  RunResult third = RunPelmora({"--headless", "--frames", "2", "--data-dir", data}, dir);
  EXPECT_EQ(third.exitCode, 0) << third.err;
  EXPECT_EQ(third.err.find("already running"), std::string::npos) << third.err;
  EXPECT_FALSE(Files::Exists(stale)) << "a temporary left by a killed game is removed at start";
  EXPECT_TRUE(Files::Exists(data + "/prefs.sqlite"));
}

// A lock that cannot be taken is no reason to go on unlocked: the game says why and stops before it
// opens the store, as it does for a running game.
TEST(DataDirLock, ALockThatCannotBeTakenStopsTheStartBeforeTheStore) {
  struct Case {
    const char* what;
    // The second path is a spare name outside the data directory, needed only as the target of the
    // link.
    void (*make)(const std::string& lockFile, const std::string& elsewhere);
    const char* says;
  } cases[] = {
      {"a folder at the lock's name", [](const std::string& l, const std::string&) { std::filesystem::create_directory(l); },
       "Is a directory"},
      {"a link at the lock's name", [](const std::string& l, const std::string& e) {
         // The target exists and is an ordinary file, so the refusal is owed to the link itself
         // and not to a dangling one.
         std::ofstream(e) << "";
         std::filesystem::create_symlink(e, l);
       }, "Too many levels of symbolic links"},
      {"a FIFO at the lock's name", [](const std::string& l, const std::string&) { ::mkfifo(l.c_str(), 0600); },
       "it is not a regular file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    const std::string data = dir / "data";
    // The game would otherwise make this directory itself, but the obstacle must be in it before
    // the launch.
    std::filesystem::create_directories(data);
    const std::string lockFile = data + "/" + DirectoryLock::FILE_NAME;
    c.make(lockFile, dir / "elsewhere");
    RunResult r = RunPelmora({"--headless", "--frames", "2", "--data-dir", data}, dir, {}, 30);
    EXPECT_EQ(r.exitCode, 1) << r.err;
    EXPECT_NE(r.err.find("[error] pelmora cannot lock the data directory " + data + " (cannot open " + lockFile +
                         ": " + c.says + "), so it does not start"),
              std::string::npos)
        << r.err;
    EXPECT_FALSE(Files::Exists(data + "/prefs.sqlite")) << "the store is never opened";
  }
}
