/*
 * Checks calls from C++ into a real JVM through JavaClass: how options and signatures are built,
 * how text crosses, and how failures and foreign threads are handled. Most of the tests call the
 * development plugin, which records what it received, and read that record back through DevPlugin.
 * One JVM serves the whole process, so a Java exception left pending would disturb later calls;
 * the failure tests therefore end with a call that must work.
 */
#include "engine/java/JavaClass.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>

#include "engine/java/JavaVm.h"
#include "support/LogCapture.h"
#include "engine/java/JvmTestSupport.h"

namespace {
struct JavaClassTest : ::testing::Test {
  // The plugin's record outlives a test because the JVM does, so it is emptied before each one.
  void SetUp() override { DevPlugin::Reset(); }
  LogCapture log;
};
}  // namespace

TEST_F(JavaClassTest, MachineGetsTheFixedOptionsFirst) {
  // Signals stay with the program, nothing is written to the shared perf folder, the class path is one option.
  JavaVm::Options o;
  // The empty entry is dropped; kept, it would leave a stray ':' in the path, which Java reads as
  // the current directory.
  o.classPath = {"/a.jar", "", "/b"};
  o.extra = {"-Dx=1"};
  EXPECT_EQ(JavaVm::MachineOptions(o),
            (std::vector<std::string>{"-Xrs", "-XX:-UsePerfData", "-Djava.class.path=/a.jar:/b", "-Dx=1"}));
  EXPECT_TRUE(JavaVm::Running());
}

TEST_F(JavaClassTest, SignatureFollowsArgumentsAndResult) {
  // The letter after the parentheses is the result, V for void and Z for boolean. A boxed int is
  // declared as java.lang.Integer, not as the primitive I.
  EXPECT_EQ(JavaClass::Signature({}, "V"), "()V");
  EXPECT_EQ(JavaClass::Signature({JavaArg::Text("a"), JavaArg::BoxedInt(2)}, "Z"),
            "(Ljava/lang/String;Ljava/lang/Integer;)Z");
}

TEST_F(JavaClassTest, TextsCrossIntactBothWays) {
  // Java's own UTF-8 variant would mangle NUL and characters past U+FFFF; broken bytes become U+FFFD.
  struct Case {
    // The NUL row gives the length 10, as a string built from the literal alone would stop after
    // "nul".
    std::string sent, arrives;
  } cases[] = {
      {"plain", "plain"},
      {"", ""},
      {std::string("nul\0inside", 10), std::string("nul\0inside", 10)},
      {"日本語 • ümlaut", "日本語 • ümlaut"},
      {"\xF0\x9F\x98\x80 emoji", "\xF0\x9F\x98\x80 emoji"},
      {"bad \xC3 byte", "bad \xEF\xBF\xBD byte"},
  };
  for (const Case& c : cases) {
    DevPlugin::Reset();
    ASSERT_TRUE(JavaClass(DevPlugin::CLASS).CallVoid("logEvent", {JavaArg::Text(c.sent)}));
    auto calls = DevPlugin::Calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], (DevPlugin::Call{"logEvent", c.arrives})) << c.sent;
  }
}

TEST_F(JavaClassTest, MissingClassIsOneErrorLineAndNothingStaysPending) {
  JavaClass missing("org.pelmora.NoSuchClass");
  EXPECT_FALSE(missing.Found());
  EXPECT_FALSE(missing.CallVoid("init"));
  // Found and CallVoid both fail, yet only one error is logged for the class.
  ASSERT_EQ(log.Errors().size(), 1u) << log.All();
  EXPECT_NE(log.Errors()[0].find("org.pelmora.NoSuchClass"), std::string::npos);
  // The exception was cleared: the next call is defined and works.
  EXPECT_TRUE(JavaClass(DevPlugin::CLASS).CallVoid("toStore"));
  EXPECT_EQ(DevPlugin::CallsOf("toStore").size(), 1u);
}

TEST_F(JavaClassTest, MissingMethodOrWrongArgumentsAreLoggedAndTheNextCallWorks) {
  JavaClass plugin(DevPlugin::CLASS);
  EXPECT_FALSE(plugin.CallVoid("noSuchMethod"));
  EXPECT_FALSE(plugin.CallVoid("showBannerAd", {JavaArg::Text("1")}));  // it takes an Integer
  EXPECT_EQ(log.Errors().size(), 2u) << log.All();
  EXPECT_TRUE(log.Mentions("NoSuchMethodError", LogLevel::Error));
  EXPECT_TRUE(plugin.CallVoid("showBannerAd", {JavaArg::BoxedInt(1)}));
  EXPECT_EQ(DevPlugin::CallsOf("showBannerAd"), (std::vector<DevPlugin::Call>{{"showBannerAd", "1"}}));
}

TEST_F(JavaClassTest, ThrownExceptionIsLoggedWithItsTraceAndCleared) {
  DevPlugin::FailNext("hasRewardedVideoAd");
  JavaClass plugin(DevPlugin::CLASS);
  // An empty optional means the call threw, which keeps that apart from a Java false.
  EXPECT_EQ(plugin.CallBool("hasRewardedVideoAd", {JavaArg::Text("game")}), std::nullopt);
  auto lines = log.Lines();
  auto it = std::find_if(lines.begin(), lines.end(), [](const LogCapture::Line& l) { return l.level == LogLevel::Error; });
  ASSERT_NE(it, lines.end()) << log.All();
  EXPECT_NE(it->text.find("hasRewardedVideoAd threw java.lang.IllegalStateException"), std::string::npos) << it->text;
  EXPECT_NE(it->detail.find("at org.pelmora.devplugin.DevelopmentPlugin.record"), std::string::npos) << it->detail;
  // Same class handle, next call: defined and answered.
  EXPECT_EQ(plugin.CallBool("hasRewardedVideoAd", {JavaArg::Text("game")}), true);
}

TEST_F(JavaClassTest, ForeignThreadIsAttachedAsDaemonAndDetachedWhenItEnds) {
  // The count is compared with its earlier value, so threads attached before the test don't
  // matter; join makes sure the worker has ended before the last reading.
  int before = JavaVm::AttachedForeignThreads();
  std::atomic<int> during{-1};
  std::thread worker([&] {
    EXPECT_TRUE(JavaClass(DevPlugin::CLASS).CallVoid("logEvent", {JavaArg::Text("from a worker")}));
    during = JavaVm::AttachedForeignThreads();
  });
  worker.join();
  EXPECT_EQ(during.load(), before + 1);
  EXPECT_EQ(JavaVm::AttachedForeignThreads(), before);
  EXPECT_EQ(DevPlugin::CallsOf("logEvent"), (std::vector<DevPlugin::Call>{{"logEvent", "from a worker"}}));
}
