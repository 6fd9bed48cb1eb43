#pragma once
#include <functional>
#include <string>
#include <vector>

// Opens a web or store address in the system's handler ("xdg-open"), without a shell.
class OpenUrl {
 public:
  using Launcher = std::function<bool(const std::vector<std::string>& argv)>;

  // Only http://, https:// and market:// (any case) with no whitespace or control characters;
  // anything else is refused and logged as a warning. Returns whether the handler was started.
  static bool Open(const std::string& url);
  static bool IsAllowed(const std::string& url, std::string* reason = nullptr);

  // Replaces the process launcher (tests); an empty function restores SpawnDetached.
  static void SetLauncher(Launcher launcher);

  // Starts argv[0] (looked up in PATH) detached from this process and does not wait for it;
  // the child is re-parented so no zombie is left. False when it could not be started.
  // With logOutput, what it prints (standard output and error) becomes info lines of the log,
  // read on a thread of its own, instead of reaching the terminal.
  static bool SpawnDetached(const std::vector<std::string>& argv, bool logOutput = false);
};
