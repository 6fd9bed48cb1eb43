#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "engine/core/BackgroundJob.h"

// Join and the destructor wait for the work; a job moved over another waits for the one it replaces.
TEST(BackgroundJob, EveryEndWaitsForTheWork) {
  std::atomic<int> done{0};
  auto slow = [&done] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ++done;
  };
  BackgroundJob job(slow);
  job.Join();
  EXPECT_EQ(done.load(), 1);
  EXPECT_FALSE(job.Running());
  job.Join();  // a second join is harmless

  job = BackgroundJob(slow);
  job = BackgroundJob(slow);
  EXPECT_GE(done.load(), 2);  // the replaced job had finished before the new one took its place
  { BackgroundJob scoped(slow); }
  EXPECT_GE(done.load(), 3);  // the scoped one
  job.Join();
  EXPECT_EQ(done.load(), 4);

  BackgroundJob idle;
  EXPECT_FALSE(idle.Running());
}
