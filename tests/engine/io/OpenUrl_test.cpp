/*
 * Checks which addresses OpenUrl passes on and how it starts a program. The fixture tests put a
 * recorder in place of the launcher, so Open's filtering, argument list and warnings are seen
 * without starting anything. The spawn tests call SpawnDetached with real commands; as it returns
 * before the program is done, they poll for its effect, then scan /proc for children left
 * unreaped.
 */
#include "engine/io/OpenUrl.h"

#include <dirent.h>
#include <cstdio>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {
// Children of this process that have exited but were never reaped.
int ZombieChildren() {
  int zombies = 0;
  DIR* proc = ::opendir("/proc");
  if (!proc) return 0;
  while (dirent* e = ::readdir(proc)) {
    if (e->d_name[0] < '0' || e->d_name[0] > '9') continue;
    std::ifstream in(std::string("/proc/") + e->d_name + "/stat");
    std::string line;
    std::getline(in, line);
    // The program name stands in parentheses and may itself hold spaces or ')', so the last ')'
    // ends it: in "12 (a) b) Z 7" the text from close + 2 is "Z 7", the state and then the
    // parent's id.
    size_t close = line.rfind(')');
    // A process may exit between readdir and the open; its line is then empty and it is skipped.
    if (close == std::string::npos) continue;
    std::istringstream rest(line.substr(close + 2));
    char state = 0;
    int ppid = 0;
    rest >> state >> ppid;
    if (ppid == ::getpid() && state == 'Z') ++zombies;
  }
  ::closedir(proc);
  return zombies;
}

struct UrlCase {
  const char* url;
  bool allowed;
};

class OpenUrlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    OpenUrl::SetLauncher([this](const std::vector<std::string>& argv) {
      launched.push_back(argv);
      return true;
    });
  }
  void TearDown() override {
    // The recorder captures this fixture, so it must be taken out before the fixture is destroyed.
    OpenUrl::SetLauncher(nullptr);
  }
  std::vector<std::vector<std::string>> launched;
  LogCapture log;
};

TEST_F(OpenUrlTest, OnlyWebAndStoreAddressesReachTheLauncher) {
  const UrlCase cases[] = {
      {"https://play.example/store/apps/details?id=a.b", true},
      {"http://example.org/", true},
      {"HTTPS://EXAMPLE.ORG/Upper", true},
      {"market://details?id=a.b", true},
      {"MaRkEt://details?id=a.b", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"ftp://example.org/", false},
      {"https://", false},
      {"https://example.org/a b", false},
      {"https://example.org/\n--help", false},
      {"https://example.org/\t", false},
      {"https://example.org/\x7f", false},
      {"-https://example.org/", false},
      {" https://example.org/", false},
      {"", false},
  };
  for (const UrlCase& c : cases) {
    SCOPED_TRACE(c.url);
    launched.clear();
    // Both records are emptied for each row, so the counts below belong to this URL alone.
    log.Clear();
    EXPECT_EQ(OpenUrl::Open(c.url), c.allowed);
    const auto warnings = log.Warnings();
    if (c.allowed) {
      ASSERT_EQ(launched.size(), 1u);
      EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", c.url}));
      EXPECT_TRUE(warnings.empty());
    } else {
      EXPECT_TRUE(launched.empty());
      ASSERT_EQ(warnings.size(), 1u);
      EXPECT_NE(warnings[0].find("refused"), std::string::npos) << warnings[0];
    }
  }
}

TEST_F(OpenUrlTest, RefusalLogNeverCarriesTheQuery) {
  EXPECT_FALSE(OpenUrl::Open("file:///x?apikey=SECRET"));
  const auto warnings = log.Warnings();
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0].find("SECRET"), std::string::npos) << warnings[0];
}

TEST_F(OpenUrlTest, LauncherFailureIsReportedAndLogged) {
  // Replaces the fixture's recorder. The address itself is an allowed one, so the false result can
  // only come from the launcher.
  OpenUrl::SetLauncher([](const std::vector<std::string>&) { return false; });
  EXPECT_FALSE(OpenUrl::Open("https://example.org/"));
  EXPECT_EQ(log.Warnings().size(), 1u);
}

TEST(OpenUrlSpawnTest, StartsWithoutWaitingAndLeavesNoZombie) {
  TempDir dir;
  std::string marker = dir / "ran";
  ASSERT_TRUE(OpenUrl::SpawnDetached({"touch", marker}));
  bool ran = false;
  // Up to 500 waits of 10 ms, so about 5 s for a slow machine, ending as soon as the file appears.
  for (int i = 0; i < 500 && !ran; ++i) {
    ran = ::access(marker.c_str(), F_OK) == 0;
    if (!ran) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_TRUE(ran) << "the detached program ran";
  EXPECT_EQ(ZombieChildren(), 0);
  // A program that cannot be started is reported to the caller, as is an empty argument list, and
  // neither attempt may leave a zombie.
  EXPECT_FALSE(OpenUrl::SpawnDetached({"/nonexistent/pelmora-launcher"}));
  EXPECT_FALSE(OpenUrl::SpawnDetached({}));
  EXPECT_EQ(ZombieChildren(), 0);
}
TEST(OpenUrlSpawnTest, WhatTheOpenerPrintsBecomesInfoLinesNeverTerminalOutput) {
  LogCapture log;
  TempDir dir;
  const LogLevel level = Log::ConsoleLevel();
  Log::SetConsoleLevel(LogLevel::Warning);  // a window run's default: info lines stay off the terminal
  // The terminal of this process, as a file, for the time of the run.
  const std::string terminal = dir / "terminal";
  // What the test runner printed before must not land in the file: under ThreadSanitizer a forked
  // child's exit flushes the stdio buffers it inherited.
  std::fflush(nullptr);
  int saved = ::dup(STDERR_FILENO), savedOut = ::dup(STDOUT_FILENO);
  int file = ::open(terminal.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ASSERT_GE(file, 0);
  ::dup2(file, STDERR_FILENO);
  ::dup2(file, STDOUT_FILENO);
  // Comes back in pieces of 500, 500 and 200 characters, which with the two echoed lines makes the
  // five infos the loop waits for.
  const std::string longLine(1200, 'x');
  bool started = OpenUrl::SpawnDetached(
      {"sh", "-c", "echo opened; echo 'no handler found' >&2; printf '" + longLine + "'"}, true);
  std::vector<std::string> infos;
  for (int i = 0; i < 500 && infos.size() < 5; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    infos = log.Texts(LogLevel::Info);
  }
  ::dup2(saved, STDERR_FILENO);
  ::dup2(savedOut, STDOUT_FILENO);
  ::close(saved);
  ::close(savedOut);
  ::close(file);
  // The descriptors and the console level are put back ahead of the ASSERTs below, since a failing
  // ASSERT leaves the test at once and later tests would print into the file.
  Log::SetConsoleLevel(level);
  ASSERT_TRUE(started);
  ASSERT_EQ(infos.size(), 5u);
  EXPECT_EQ(infos[0], "sh: opened");
  EXPECT_EQ(infos[1], "sh: no handler found");
  EXPECT_EQ(infos[2], "sh: " + longLine.substr(0, 500)) << "a long line comes in pieces";
  EXPECT_EQ(infos[4], "sh: " + longLine.substr(0, 200)) << "the end, without its newline";
  EXPECT_TRUE(log.Warnings().empty());
  std::ifstream in(terminal);
  std::string printed((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(printed, "") << "nothing reached the terminal";
  EXPECT_EQ(ZombieChildren(), 0);
}
}  // namespace
