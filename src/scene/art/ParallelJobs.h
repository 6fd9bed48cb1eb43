#pragma once
#include <functional>
#include <future>
#include <vector>

// Runs independent start-up jobs on worker threads and waits for all of them; where no thread
// can be started, or the build has none, a job runs on the calling thread instead. Jobs must not touch each other's data.
class ParallelJobs {
 public:
  ParallelJobs() = default;
  ParallelJobs(const ParallelJobs&) = delete;
  ParallelJobs& operator=(const ParallelJobs&) = delete;
  ~ParallelJobs();

  void Add(std::function<void()> job);
  // Blocks until every job has finished; rethrows the first job's exception, if any.
  void Wait();

 private:
  std::vector<std::future<void>> running_;
};
