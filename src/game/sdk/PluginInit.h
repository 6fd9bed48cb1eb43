#pragma once
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>

// The plugin's "init" call, made on a thread of its own so that a plugin that blocks cannot hold the
// frame loop: the caller waits a moment for it to return, then goes on while it runs.
class PluginInit {
 public:
  enum class State { Running, Returned, Failed };  // Failed: the class or method is missing, or init threw

  // How long the caller waits for init to return before it goes on.
  static constexpr int CALL_WAIT_MS = 100;
  // Left to us: a plugin that has sent no message this many seconds of real time after init is given
  // up for the built-in substitute. Tests shorten it.
  static inline double answerSeconds = 10.0;

  static std::shared_ptr<PluginInit> Start(const std::string& className, const std::string& sdkVersion);
  State state() const { return state_.load(); }

 private:
  void Finish(State s);
  std::atomic<State> state_{State::Running};
  std::mutex mutex_;
  std::condition_variable done_;
};
