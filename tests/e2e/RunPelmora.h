#pragma once
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/TempDir.h"

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

struct RunResult {
  int exitCode = -1;  // -1: killed by the time limit or a signal
  std::string out, err;
};

// Runs the built pelmora with args; env entries are added to (or replace) the test's environment.
// HOME and XDG_* point into scratch so the user's own settings and data are never touched.
inline RunResult RunPelmora(const std::vector<std::string>& args, const TempDir& scratch,
                            std::map<std::string, std::string> env = {}, int timeoutSeconds = 120) {
  const std::string bin = std::string(PELMORA_TEST_BIN_DIR) + "/pelmora";
  env.try_emplace("HOME", scratch / "home");
  env.try_emplace("XDG_CONFIG_HOME", scratch / "config");
  env.try_emplace("XDG_DATA_HOME", scratch / "share");
  std::string outPath = scratch / "stdout.txt", errPath = scratch / "stderr.txt";
  pid_t pid = ::fork();
  if (pid == 0) {
    for (auto& [k, v] : env) ::setenv(k.c_str(), v.c_str(), 1);
    if (!freopen(outPath.c_str(), "w", stdout) || !freopen(errPath.c_str(), "w", stderr)) _exit(126);
    std::vector<char*> argv{const_cast<char*>(bin.c_str())};
    for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(bin.c_str(), argv.data());
    _exit(127);
  }
  RunResult r;
  int status = 0;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
  while (::waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  if (WIFEXITED(status)) r.exitCode = WEXITSTATUS(status);
  r.out = ReadFile(outPath);
  r.err = ReadFile(errPath);
  return r;
}
