#include "scene/art/ParallelJobs.h"

#include <system_error>
#include <thread>

#include "engine/core/BackgroundJob.h"

ParallelJobs::~ParallelJobs() {
  for (auto& f : running_)
    if (f.valid()) f.wait();
}

void ParallelJobs::Add(std::function<void()> job) {
  if (BackgroundJob::THREADED && std::thread::hardware_concurrency() > 1) {
    try {
      running_.push_back(std::async(std::launch::async, job));  // a copy: job stays usable below
      return;
    } catch (const std::system_error&) {
      // no thread to be had: fall through and do the work here
    }
  }
  job();
}

void ParallelJobs::Wait() {
  std::exception_ptr first;
  for (auto& f : running_) {
    try {
      f.get();
    } catch (...) {
      if (!first) first = std::current_exception();
    }
  }
  running_.clear();
  if (first) std::rethrow_exception(first);
}
