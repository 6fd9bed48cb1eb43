#pragma once
#include <functional>
#include <thread>

// Work that runs beside the main thread. A build without threads (PELMORA_NO_THREADS: the browser
// build, where starting a thread aborts) runs it at once on the calling thread instead, so Join
// never waits; the work itself is the same either way.
class BackgroundJob {
 public:
#ifdef PELMORA_NO_THREADS
  static constexpr bool THREADED = false;
#else
  static constexpr bool THREADED = true;
#endif

  BackgroundJob() = default;
  explicit BackgroundJob(std::function<void()> work);
  ~BackgroundJob() { Join(); }
  BackgroundJob(BackgroundJob&&) noexcept = default;
  BackgroundJob& operator=(BackgroundJob&& other) noexcept;
  BackgroundJob(const BackgroundJob&) = delete;
  BackgroundJob& operator=(const BackgroundJob&) = delete;

  bool Running() const { return thread_.joinable(); }  // started and not joined yet
  void Join();

 private:
  std::thread thread_;
};
