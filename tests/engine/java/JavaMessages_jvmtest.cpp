/*
 * Checks the way of a message from a Java thread to a C++ handler: the plugin sends it, it waits
 * in the current MessageChannel, and a frame of the engine delivers it on the thread that runs the
 * frame. Since the Java side sends in real time, the tests poll with a 10 s limit instead of
 * expecting a message at once.
 */
#include "engine/java/JavaMessages.h"

#include <gtest/gtest.h>

#include <thread>

#include "engine/core/Engine.h"
#include "engine/java/JvmTestSupport.h"
#include "engine/java/MessageChannel.h"
#include "support/LogCapture.h"

namespace {
struct Inbox : Component {};

// An engine with the channel installed and one object listening for "ping".
struct JavaMessagesTest : ::testing::Test {
  ManualClock clock;
  // The engine is built on the clock, so the clock is declared first and outlives it.
  Engine engine{clock, 1.f / 60.f};
  MessageChannel channel;
  LogCapture log;
  std::vector<std::pair<std::string, std::thread::id>> got;

  void SetUp() override {
    DevPlugin::Reset();
    channel.Install(engine);
    MessageChannel::SetCurrent(&channel);
    auto* inbox = engine.scene().CreateObject("Inbox")->AddComponent<Inbox>();
    channel.Listen(*inbox, "ping", [this](const std::string& a) { got.emplace_back(a, std::this_thread::get_id()); });
  }
  // The current channel is a static setting, and this one dies with the fixture.
  void TearDown() override { MessageChannel::SetCurrent(nullptr); }
};
}  // namespace

TEST_F(JavaMessagesTest, JavaThreadsMessageRunsOnTheMainThreadAtTheNextFrame) {
  DevPlugin::SendLater("Inbox", "ping", "hello ✓");
  // Queued by the Java thread; nothing runs before a frame starts.
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // No frame runs in this loop, so the message stays in the queue and can be counted.
  while (channel.PendingCount() == 0 && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  ASSERT_EQ(channel.PendingCount(), 1u);
  EXPECT_TRUE(got.empty());
  engine.RunFrame();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].first, "hello ✓");
  EXPECT_EQ(got[0].second, std::this_thread::get_id());
}

TEST_F(JavaMessagesTest, NullTextArrivesAsEmptyText) {
  DevPlugin::SendNullLater("Inbox", "ping");
  ASSERT_TRUE(FramesUntil(engine, [&] { return !got.empty(); }));
  EXPECT_EQ(got[0].first, "");
  EXPECT_TRUE(log.Errors().empty()) << log.All();
}

TEST_F(JavaMessagesTest, UnknownObjectOrOperationIsDroppedWithAWarning) {
  DevPlugin::SendLater("Nobody", "ping", "x");
  DevPlugin::SendLater("Inbox", "pong", "y");
  // Each message comes from its own Java thread, so the order of the two warnings isn't fixed and
  // they are looked up by text.
  ASSERT_TRUE(FramesUntil(engine, [&] { return log.Warnings().size() >= 2; })) << log.All();
  EXPECT_TRUE(got.empty());
  EXPECT_TRUE(log.Mentions("no object named 'Nobody'", LogLevel::Warning)) << log.All();
  EXPECT_TRUE(log.Mentions("'Inbox' has no operation 'pong'", LogLevel::Warning)) << log.All();
  EXPECT_TRUE(log.Errors().empty()) << log.All();
}
