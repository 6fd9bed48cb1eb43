#pragma once
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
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

// How to start it beyond the arguments.
struct RunOptions {
  std::map<std::string, std::string> env;  // added to (or replacing) the test's environment
  std::vector<std::string> unsetEnv;       // removed from it
  int timeoutSeconds = 120;
  std::string stdoutPath;          // empty: a scratch file read into RunResult::out
  bool stderrOnTerminal = false;   // standard error on a pseudo-terminal, as when a player starts it
  long maxFileBytes = 0;           // > 0: writes past this size fail, as on a full disk
  std::string bin;                 // empty: the build's pelmora
};

// Runs the built pelmora with args. HOME and XDG_* point into scratch so the user's own settings and
// data are never touched.
inline RunResult RunPelmoraWith(const std::vector<std::string>& args, const TempDir& scratch, RunOptions options) {
  const std::string bin = options.bin.empty() ? std::string(PELMORA_TEST_BIN_DIR) + "/pelmora" : options.bin;
  std::map<std::string, std::string>& env = options.env;
  env.try_emplace("HOME", scratch / "home");
  env.try_emplace("XDG_CONFIG_HOME", scratch / "config");
  env.try_emplace("XDG_DATA_HOME", scratch / "share");
  env.try_emplace("XDG_CACHE_HOME", scratch / "cache");
  std::string outPath = options.stdoutPath.empty() ? scratch / "stdout.txt" : options.stdoutPath;
  std::string errPath = scratch / "stderr.txt";
  int terminal = -1;
  std::string terminalName;
  if (options.stderrOnTerminal) {
    terminal = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (terminal < 0 || ::grantpt(terminal) != 0 || ::unlockpt(terminal) != 0) return {};
    terminalName = ::ptsname(terminal);
    ::fcntl(terminal, F_SETFL, ::fcntl(terminal, F_GETFL) | O_NONBLOCK);
  }
  pid_t pid = ::fork();
  if (pid == 0) {
    for (auto& [k, v] : env) ::setenv(k.c_str(), v.c_str(), 1);
    for (auto& k : options.unsetEnv) ::unsetenv(k.c_str());
    if (!freopen(outPath.c_str(), "w", stdout)) _exit(126);
    if (!freopen(options.stderrOnTerminal ? terminalName.c_str() : errPath.c_str(), "w", stderr)) _exit(126);
    if (options.maxFileBytes > 0) {
      ::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails with EFBIG instead of killing
      struct rlimit limit {rlim_t(options.maxFileBytes), rlim_t(options.maxFileBytes)};
      ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    std::vector<char*> argv{const_cast<char*>(bin.c_str())};
    for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(bin.c_str(), argv.data());
    _exit(127);
  }
  RunResult r;
  std::string fromTerminal;
  auto drainTerminal = [&] {
    char buffer[4096];
    for (ssize_t n; terminal >= 0 && (n = ::read(terminal, buffer, sizeof buffer)) > 0;) fromTerminal.append(buffer, size_t(n));
  };
  int status = 0;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(options.timeoutSeconds);
  while (::waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      break;
    }
    drainTerminal();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  drainTerminal();
  if (terminal >= 0) ::close(terminal);
  if (WIFEXITED(status)) r.exitCode = WEXITSTATUS(status);
  r.out = options.stdoutPath.empty() ? ReadFile(outPath) : "";
  r.err = options.stderrOnTerminal ? fromTerminal : ReadFile(errPath);
  return r;
}

inline RunResult RunPelmora(const std::vector<std::string>& args, const TempDir& scratch,
                            std::map<std::string, std::string> env = {}, int timeoutSeconds = 120) {
  RunOptions options;
  options.env = std::move(env);
  options.timeoutSeconds = timeoutSeconds;
  return RunPelmoraWith(args, scratch, std::move(options));
}
