/*
 * Checks the path of a message through MessageChannel: a post from any thread only queues it, and
 * the engine's next RunFrame hands it to the handler registered for that object name and
 * operation. The fixture installs one channel in an engine and makes it the current one, which the
 * static PostToCurrent uses. Handlers append to got, so its contents show both what arrived and in
 * which order.
 */
#include "engine/java/MessageChannel.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

#include "engine/core/Engine.h"
#include "support/LogCapture.h"

namespace {
// An empty component, there only because Listen takes a component as the listener.
struct Box : Component {};

// An engine with the channel installed; Listen records "object.operation(argument)" per delivery.
struct MessageChannelTest : ::testing::Test {
  ManualClock clock;
  Engine engine{clock, 1.f / 60.f};
  MessageChannel channel;
  LogCapture log;
  std::vector<std::string> got;

  MessageChannelTest() {
    channel.Install(engine);
    MessageChannel::SetCurrent(&channel);
  }
  // The current channel is shared by the whole process, so it is cleared before this one is
  // destroyed with the fixture.
  ~MessageChannelTest() override { MessageChannel::SetCurrent(nullptr); }
  Box* Listener(const std::string& object, const std::string& op) {
    // An existing object and its Box are reused, so calls for several operations of one name share
    // a single listener.
    SceneObject* o = engine.scene().Find(object);
    if (!o) o = engine.scene().CreateObject(object);
    Box* b = o->GetComponent<Box>() ? o->GetComponent<Box>() : o->AddComponent<Box>();
    channel.Listen(*b, op, [this, object, op](const std::string& a) { got.push_back(object + "." + op + "(" + a + ")"); });
    return b;
  }
};
}  // namespace

TEST_F(MessageChannelTest, PostedFromAnyThreadArriveInOrderAtTheStartOfTheNextFrame) {
  Listener("A", "go");
  Listener("B", "go");
  std::thread t([] {
    MessageChannel::PostToCurrent("A", "go", "1");
    MessageChannel::PostToCurrent("B", "go", "2");
    MessageChannel::PostToCurrent("A", "go", "3");
  });
  t.join();
  // All three are queued once the thread is joined, yet nothing is delivered until a frame runs.
  EXPECT_TRUE(got.empty());
  EXPECT_EQ(channel.PendingCount(), 3u);
  engine.RunFrame();
  EXPECT_EQ(got, (std::vector<std::string>{"A.go(1)", "B.go(2)", "A.go(3)"}));
  EXPECT_EQ(channel.PendingCount(), 0u);
}

TEST_F(MessageChannelTest, MessagePostedDuringDeliveryWaitsForTheNextFrame) {
  Box* a = Listener("A", "go");
  channel.Listen(*a, "chain", [this](const std::string&) {
    got.push_back("chain");
    // Posted while the queue is being delivered: it must not join the running frame, or a handler
    // that posts to itself would never let that frame end.
    channel.Post("A", "go", "later");
  });
  channel.Post("A", "chain", "");
  engine.RunFrame();
  EXPECT_EQ(got, (std::vector<std::string>{"chain"}));
  engine.RunFrame();
  EXPECT_EQ(got, (std::vector<std::string>{"chain", "A.go(later)"}));
}

TEST_F(MessageChannelTest, ListeningAgainReplacesTheHandlerOfThatOperation) {
  Box* a = Listener("A", "go");
  channel.Listen(*a, "go", [this](const std::string& s) { got.push_back("new " + s); });
  channel.Post("A", "go", "x");
  engine.RunFrame();
  EXPECT_EQ(got, (std::vector<std::string>{"new x"}));
}

TEST_F(MessageChannelTest, NothingReachesADestroyedListener) {
  Box* a = Listener("A", "go");
  engine.scene().Destroy(a->ObjectPtr());
  engine.RunFrame();
  channel.Post("A", "go", "x");
  engine.RunFrame();
  EXPECT_TRUE(got.empty());
  // The warning is about the missing object, not the operation, so the name no longer resolves
  // after the frame that followed Destroy.
  EXPECT_TRUE(log.Mentions("no object named 'A'", LogLevel::Warning)) << log.All();
}

TEST_F(MessageChannelTest, ThrowingHandlerIsLoggedAndTheNextMessageStillArrives) {
  Box* a = Listener("A", "go");
  channel.Listen(*a, "bad", [](const std::string&) { throw std::runtime_error("handler broke"); });
  channel.Post("A", "bad", "");
  channel.Post("A", "go", "after");
  engine.RunFrame();
  EXPECT_EQ(got, (std::vector<std::string>{"A.go(after)"}));
  EXPECT_TRUE(log.Mentions("handler broke", LogLevel::Exception)) << log.All();
}

TEST_F(MessageChannelTest, WithoutACurrentChannelAMessageIsAWarning) {
  MessageChannel::SetCurrent(nullptr);
  MessageChannel::PostToCurrent("A", "go", "x");
  EXPECT_EQ(channel.PendingCount(), 0u);
  EXPECT_EQ(log.Warnings().size(), 1u) << log.All();
}

// A flood of messages nobody takes is one warning for each kind, not one per message.
TEST_F(MessageChannelTest, AFloodOfDroppedMessagesIsOneWarningForEachKind) {
  Listener("A", "go");
  for (int i = 0; i < 1000; ++i) {
    channel.Post("Nobody", "go", "x");
    channel.Post("A", "nothing", "x");
  }
  engine.RunFrame();
  // These 1000 come a frame later and still add no warning, so a kind already reported stays quiet
  // across frames: 3000 dropped messages, two warnings.
  for (int i = 0; i < 1000; ++i) channel.Post("Nobody", "go", "x");
  engine.RunFrame();
  ASSERT_EQ(log.Warnings().size(), 2u) << log.All();
  EXPECT_TRUE(log.Mentions("no object named 'Nobody'", LogLevel::Warning));
  EXPECT_TRUE(log.Mentions("'A' has no operation 'nothing'", LogLevel::Warning));
  EXPECT_TRUE(got.empty());
}
