/*
 * Starts a child process that commits numbered frames to a store, kills it with SIGKILL after a
 * random time, then reopens the file and checks that it holds one whole frame. Rounds share the
 * file, so a child continues from the frame the one before it left. The child prints a number only
 * after its commit has returned, which makes the last number read from the pipe a lower bound for
 * the frame on disk.
 */
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <random>

#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/PrefsTestSupport.h"

extern char** environ;

using namespace prefs_test;

namespace {
using PreferenceStoreKillTest = PrefsDirTest;

constexpr int ROUNDS = 20;
constexpr int FILLER_KEYS = 30;  // as written by the child

// Runs the child for a while, kills it with SIGKILL and answers the last frame it reported committed.
int RunAndKill(const fs::path& file, int runMs, unsigned seed) {
  std::string child = std::string(PELMORA_TEST_BIN_DIR) + "/prefs_kill_child";
  int fds[2];
  if (pipe(fds) != 0) ADD_FAILURE() << "pipe failed";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  posix_spawn_file_actions_addclose(&actions, fds[1]);
  std::string seedText = std::to_string(seed), fileText = file.string();
  char* argv[] = {child.data(), fileText.data(), seedText.data(), nullptr};
  pid_t pid = -1;
  const int spawned = posix_spawn(&pid, child.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  // While the parent held this end open, the pipe would never reach end-of-file, and the drain
  // after the kill would stop only on its one-second timeout.
  close(fds[1]);
  if (spawned != 0) {
    close(fds[0]);
    ADD_FAILURE() << "cannot start " << child;
    return -1;
  }

  std::string out;
  char buffer[4096];
  auto readSome = [&](int timeoutMs) {
    pollfd p{fds[0], POLLIN, 0};
    if (poll(&p, 1, timeoutMs) <= 0) return false;
    ssize_t n = read(fds[0], buffer, sizeof buffer);
    if (n > 0) out.append(buffer, static_cast<size_t>(n));
    return n > 0;
  };
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(runMs);
  while (std::chrono::steady_clock::now() < deadline) readSome(1);  // keep the pipe from filling
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  // Output written just before the kill is still in the pipe and holds the newest number.
  while (readSome(1000)) {
  }
  close(fds[0]);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child ended by itself: " << status;

  // Only complete lines count: "12\n13\n1" gives 13, and the cut-off 1 is ignored.
  size_t end = out.rfind('\n');
  if (end == std::string::npos) return 0;
  size_t start = end == 0 ? std::string::npos : out.rfind('\n', end - 1);
  size_t begin = start == std::string::npos ? 0 : start + 1;
  return std::stoi(out.substr(begin, end - begin));
}
}  // namespace

TEST_F(PreferenceStoreKillTest, KilledWriterNeverLosesNorHalvesAFrame) {
  // Kill -9 at random moments, continuing from the same file: every reopen shows whole frames only.
  std::mt19937 rng(20240611);
  int lastFrame = 0;
  for (int round = 0; round < ROUNDS; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const int reported = RunAndKill(file, 20 + static_cast<int>(rng() % 250), rng());
    ASSERT_GE(reported, 0);

    PreferenceStore store(file);
    EXPECT_TRUE(log.Errors().empty()) << log.All();
    const int frame = store.GetInt("Frame", 0);
    // The frame may be higher than reported, as the kill can fall between a commit and its print.
    EXPECT_GE(frame, reported) << "a frame reported committed was lost";
    EXPECT_GE(frame, lastFrame) << "the store went backwards";
    lastFrame = frame;
    if (frame == 0) {
      EXPECT_TRUE(store.All().empty());
      continue;
    }
    const std::string number = std::to_string(frame);
    EXPECT_EQ(store.GetInt("Double", 0), 2 * frame);
    EXPECT_EQ(store.GetString("Text", ""), "frame-" + number);
    EXPECT_EQ(store.GetFloat("Half", 0), static_cast<float>(frame) / 2.0f);
    // Each filler starts with its frame's number, so a leftover from another frame shows here.
    for (int i = 0; i < FILLER_KEYS; ++i) {
      EXPECT_EQ(store.GetString("Fill" + std::to_string(i), "").rfind(number + ":", 0), 0u) << "Fill" << i;
    }
  }
  EXPECT_GT(lastFrame, 10 * ROUNDS) << "the child barely ran; the kills tested little";
}
