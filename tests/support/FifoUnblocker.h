#pragma once
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

// Should a reader block on a FIFO, this opens and closes the writing end now and then (after a grace
// of two seconds), so the reader sees the end of the file and the test fails instead of hanging.
class FifoUnblocker {
 public:
  explicit FifoUnblocker(std::string path) : path_(std::move(path)), thread_([this] { Run(); }) {}
  ~FifoUnblocker() {
    done_ = true;
    thread_.join();
  }
  FifoUnblocker(const FifoUnblocker&) = delete;
  FifoUnblocker& operator=(const FifoUnblocker&) = delete;

  bool Unblocked() const { return unblocked_; }  // a reader was waiting and had to be woken

 private:
  void Run() {
    auto start = std::chrono::steady_clock::now();
    while (!done_) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      if (std::chrono::steady_clock::now() - start < std::chrono::seconds(2)) continue;
      int fd = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK);  // fails at once while nobody reads
      if (fd >= 0) {
        unblocked_ = true;
        ::close(fd);
      }
    }
  }
  std::string path_;
  std::atomic<bool> done_{false}, unblocked_{false};
  std::thread thread_;
};
