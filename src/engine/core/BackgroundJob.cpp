/*
 * Runs work on an owned thread or inline, and joins that thread at most once.
 */
#include "engine/core/BackgroundJob.h"

BackgroundJob::BackgroundJob(std::function<void()> work) {
  if constexpr (THREADED)
    thread_ = std::thread(std::move(work));
  else
    work();
}

BackgroundJob& BackgroundJob::operator=(BackgroundJob&& other) noexcept {
  if (this != &other) {
    // Assigning over a joinable std::thread would terminate the program.
    Join();
    thread_ = std::move(other.thread_);
  }
  return *this;
}

void BackgroundJob::Join() {
  if (thread_.joinable()) thread_.join();
}
