/*
 * Logs from a worker thread and checks when listeners hear of it: a threaded one at once, a plain
 * one only when DispatchPending is called.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/core/Log.h"

TEST(Log, ThreadedListenerFiresOnLoggingThreadMainOneWaitsForDispatch) {
  Log::MarkMainThread();
  std::vector<std::string> mainSeen;
  std::thread::id threadedOn;
  int a = Log::AddListener([&](LogLevel, const std::string& t, const std::string&) { mainSeen.push_back(t); });
  int b = Log::AddThreadedListener([&](LogLevel l, const std::string&, const std::string&) {
    if (l == LogLevel::Error) threadedOn = std::this_thread::get_id();
  });
  LogLevel old = Log::ConsoleLevel();
  // This silences the console only; both listeners still receive the message.
  Log::SetConsoleLevel(LogLevel::None);
  std::thread worker([] { Log::Error("<color=yellow>from worker</color>"); });
  // Joining orders the worker's write to threadedOn before the read below.
  worker.join();
  EXPECT_TRUE(mainSeen.empty());
  EXPECT_NE(threadedOn, std::this_thread::get_id());
  Log::DispatchPending();
  EXPECT_EQ(mainSeen, std::vector<std::string>{"<color=yellow>from worker</color>"});
  Log::SetConsoleLevel(old);
  Log::RemoveListener(a);
  Log::RemoveListener(b);
}
