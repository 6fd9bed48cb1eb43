/*
 * Drives the SDK bridge through a real JVM, with a development plugin that records the calls it
 * gets and can be told to throw, block or stay silent. Calls go out as static Java methods, and
 * the plugin's answers come back as messages that are delivered while frames run, so the tests run
 * frames until the listener or a callback has been reached. Errors in the log take a path of their
 * own, out to the plugin's reportError. The last tests cover a plugin that cannot be initialised,
 * where the built-in substitute takes over, and one that is merely slow.
 */
#include "game/sdk/VantorAndroid.h"

#include <gtest/gtest.h>

#include <functional>
#include <thread>

#include "engine/java/JavaVm.h"
#include "engine/java/JvmTestSupport.h"
#include "game/sdk/PluginInit.h"
#include "game/sdk/SdkFixture.h"

namespace {
using Calls = std::vector<DevPlugin::Call>;

// The bridge over the real JVM with the development plugin behind it.
struct VantorAndroidTest : SdkFixture {
  VantorAndroidTest() : SdkFixture(DevPlugin::CLASS) {}
  // The plugin's record of calls is static and outlives a test, so it is cleared first. The
  // assertion stops a test that would otherwise run against the substitute.
  void SetUp() override {
    DevPlugin::Reset();
    ASSERT_TRUE(Sdk().RunsAndroid());
  }
  // An entry is the method name followed by its arguments, so a report has two parts and c[1] is
  // its text. Another size is shown as such instead of being indexed past its end.
  std::vector<std::string> Reports() {
    std::vector<std::string> out;
    for (const auto& c : DevPlugin::CallsOf("reportError")) out.push_back(c.size() == 2 ? c[1] : "wrong arity");
    return out;
  }
};
}  // namespace

TEST_F(VantorAndroidTest, EachOperationCallsItsStaticMethodWithItsExactArguments) {
  const std::string bridgeVersion = R"({"name":"pelmora_sdk_bridge","value":"1.0.8"})";
  // Built from EngineVersion(), so the expected text follows the engine's version, while the
  // bridge version above is fixed here and also reaches init as its argument.
  const std::string engineVersion = R"({"name":"pelmora_engine","value":")" + VantorBase::EngineVersion() + "\"}";
  struct Case {
    const char* what;
    std::function<void(VantorSDK&)> call;
    // The calls in order, each as the method name and its arguments as text. A position becomes a
    // number, "1" for the bottom and "2" for the top, and a map becomes JSON sorted by key, so k
    // and a arrive as a, then k.
    Calls expected;
  } cases[] = {
      {"Init", [](VantorSDK& s) { s.Init(nullptr, nullptr); },
       {{"logEventNormal", "marrowby_lib_ver", bridgeVersion}, {"logEventNormal", "marrowby_lib_ver", engineVersion},
        {"init", "1.0.8"}}},
      {"ShowBannerAd bottom", [](VantorSDK& s) { s.ShowBannerAd(BannerADPosition::bottomCenter); }, {{"showBannerAd", "1"}}},
      {"ShowBannerAd top", [](VantorSDK& s) { s.ShowBannerAd(BannerADPosition::topCenter); }, {{"showBannerAd", "2"}}},
      {"DismissBannerAd", [](VantorSDK& s) { s.DismissBannerAd(); }, {{"dismissBannerAd"}}},
      {"HasInterstitialAd", [](VantorSDK& s) { s.HasInterstitialAd("game"); }, {{"hasInterstitialAd", "game"}}},
      {"ShowInterstitialAd", [](VantorSDK& s) { s.ShowInterstitialAd("menu"); }, {{"showInterstitialAd", "menu"}}},
      {"HasRewardedVideoAd", [](VantorSDK& s) { s.HasRewardedVideoAd("game"); }, {{"hasRewardedVideoAd", "game"}}},
      {"ShowRewardedVideoAd", [](VantorSDK& s) { s.ShowRewardedVideoAd("game"); }, {{"showRewardedVideoAd", "game"}}},
      {"LogEvent", [](VantorSDK& s) { s.LogEvent("Paypal_homepage"); }, {{"logEvent", "Paypal_homepage"}}},
      {"LogEventStatus", [](VantorSDK& s) { s.LogEventStatus("PayPal_turn_on", "1"); },
       {{"logEventStatus", "PayPal_turn_on", "1"}}},
      {"LogEventNormal", [](VantorSDK& s) { s.LogEventNormal("ev", {{"k", "v"}, {"a", "1"}}); },
       {{"logEventNormal", "ev", R"({"a":"1","k":"v"})"}}},
      {"CollectEmail", [](VantorSDK& s) { s.CollectEmail("me@example.org"); }, {{"collectEmail", "me@example.org"}}},
      {"ReportError without its title", [](VantorSDK& s) { s.ReportError("the message", "THE TITLE"); },
       {{"reportError", "the message"}}},
      {"ToStore", [](VantorSDK& s) { s.ToStore(); }, {{"toStore"}}},
      {"DoPay", [](VantorSDK& s) { s.DoPay("pay info"); }, {{"doPay", "pay info"}}},
      {"DoSub", [](VantorSDK& s) { s.DoSub("sub info"); }, {{"doSub", "sub info"}}},
      {"SubsAvailable", [](VantorSDK& s) { s.SubsAvailable(); }, {{"getSubsAvailable"}}},
      {"PurchaseComplete", [](VantorSDK& s) { s.PurchaseComplete("receipt"); }, {{"purchaseComplete", "receipt"}}},
      {"QueryIncomplete", [](VantorSDK& s) { s.QueryIncomplete(); }, {{"queryIncomplete"}}},
      {"listener setters call nothing", [this](VantorSDK& s) {
         // The listeners are kept on the C++ side, so the expected list is empty: a setter that
         // called into Java would fail the case.
         s.SetClientListener(listener);
         s.SetBannerAdListener(listener);
         s.SetInterstitialAdListener(listener);
         s.SetRewardedVideoAdListener(listener);
       }, {}},
  };
  for (const Case& c : cases) {
    // Cleared for each case, as the comparison below takes the whole record and would fail on
    // calls left by the case before.
    DevPlugin::Reset();
    c.call(Sdk());
    EXPECT_EQ(DevPlugin::Calls(), c.expected) << c.what;
  }
  EXPECT_TRUE(log.Errors().empty()) << log.All();
}

TEST_F(VantorAndroidTest, BooleanAnswersAreThePlugins) {
  EXPECT_TRUE(Sdk().HasRewardedVideoAd("game"));
  // The answer is asked of the plugin each time: a remembered true would fail here, and a
  // remembered false two lines further on.
  DevPlugin::SetRewardedAvailable(false);
  EXPECT_FALSE(Sdk().HasRewardedVideoAd("game"));
  DevPlugin::SetRewardedAvailable(true);
  EXPECT_TRUE(Sdk().HasRewardedVideoAd("game"));
  EXPECT_FALSE(Sdk().SubsAvailable());  // the plugin says no where the substitute says yes
}

TEST_F(VantorAndroidTest, PluginMessagesRunTheListenersOnTheMainThread) {
  const std::thread::id main = std::this_thread::get_id();
  std::vector<std::thread::id> initThreads;
  Sdk().SetClientListener(listener);
  Sdk().SetRewardedVideoAdListener(listener);
  Sdk().Init([&](const InitSuccessResult&) { initThreads.push_back(std::this_thread::get_id()); }, nullptr);
  EXPECT_TRUE(initThreads.empty());  // the outcome comes later, as a message
  // Messages are delivered as frames run, so waiting without frames would not bring the outcome.
  // The result is false if the condition does not come true.
  ASSERT_TRUE(FramesUntil(engine, [&] { return !listener->calls.empty(); })) << log.All();
  // One entry shows both that the callback ran once and that it ran on the main thread.
  EXPECT_EQ(initThreads, (std::vector<std::thread::id>{main}));
  EXPECT_EQ(listener->calls, (std::vector<std::string>{"onStuffTurnChanged(true)"}));
  // Handling the switch also sends an event back to the plugin, with "1" for on.
  EXPECT_EQ(DevPlugin::CallsOf("logEventStatus"), (Calls{{"logEventStatus", "PayPal_turn_on", "1"}}));

  listener->calls.clear();
  // Cleared together with the calls; the thread of the switch message would otherwise make four
  // entries where three are compared.
  listener->threads.clear();
  Sdk().ShowRewardedVideoAd("game");
  ASSERT_TRUE(FramesUntil(engine, [&] { return listener->calls.size() >= 3; })) << log.All();
  EXPECT_EQ(listener->calls, (std::vector<std::string>{"onRewardedVideoAdPlayStart(game)", "onReward(game)",
                                                       "onRewardedVideoAdClosed(game)"}));
  EXPECT_EQ(listener->threads, (std::vector<std::thread::id>(3, main)));
}

TEST_F(VantorAndroidTest, FailedInitArrivesWithCode100AndThePluginsText) {
  JavaClass system("java.lang.System");
  // System properties belong to the whole JVM, which the next tests use too, so this one has to be
  // set back.
  ASSERT_TRUE(system.CallText("setProperty", {JavaArg::Text("pelmora.plugin.initFails"), JavaArg::Text("true")}));
  std::vector<std::string> failures;
  bool succeeded = false;
  Sdk().Init([&](const InitSuccessResult&) { succeeded = true; },
             [&](const InitFailedResult& r) { failures.push_back(std::to_string(r.code) + " " + r.message); });
  // The result is kept and asserted only after the property is set back, because a failed ASSERT
  // leaves the test at once and init would go on failing in later tests.
  bool arrived = FramesUntil(engine, [&] { return !failures.empty(); });
  ASSERT_TRUE(system.CallText("setProperty", {JavaArg::Text("pelmora.plugin.initFails"), JavaArg::Text("false")}));
  ASSERT_TRUE(arrived) << log.All();
  EXPECT_FALSE(succeeded);
  EXPECT_EQ(failures.size(), 1u);
  // rfind from position 0 compares with the beginning only; the plugin's message may go on after
  // these words.
  EXPECT_EQ(failures[0].rfind("100 development plugin asked to fail", 0), 0u) << failures[0];
}

TEST_F(VantorAndroidTest, ErrorLoggedOnAWorkerThreadReachesReportError) {
  Sdk();
  // The worker has to attach to the JVM to call the plugin. The count is compared after join, when
  // the thread has ended and must have detached.
  int attachedBefore = JavaVm::AttachedForeignThreads();
  std::thread worker([] { Log::Write(LogLevel::Error, "worker broke", "at worker()"); });
  worker.join();
  // A report is the level, the message, a line break, the stack and a closing mark. With no stack
  // the mark follows the line break directly, as in the next test.
  EXPECT_EQ(Reports(), (std::vector<std::string>{"ERROR: worker broke\nat worker()|->EndReportError"}));
  EXPECT_EQ(JavaVm::AttachedForeignThreads(), attachedBefore);  // the worker was detached as it ended
}

TEST_F(VantorAndroidTest, ReportThatThrowsIsLoggedButNotReportedAgain) {
  Sdk();
  // The call is recorded even though it throws, which is why the first report is still found
  // below.
  DevPlugin::FailNext("reportError");
  Log::Error("first");
  // The report's own failure is an engine error too; forwarding it would report without end.
  EXPECT_EQ(Reports(), (std::vector<std::string>{"ERROR: first\n|->EndReportError"}));
  EXPECT_TRUE(log.Mentions("reportError threw java.lang.IllegalStateException", LogLevel::Error)) << log.All();
  Log::Error("second");
  // Forwarding is held back only for the failed report itself; the next error goes out again.
  EXPECT_EQ(Reports().size(), 2u);
}

TEST_F(VantorAndroidTest, JavaExceptionIsLoggedAndForwardedAndTheNextCallWorks) {
  DevPlugin::FailNext("logEvent");
  // JNI allows hardly any call while an exception is pending, so the second event arriving shows
  // that the first one's exception was cleared.
  Sdk().LogEvent("first");
  Sdk().LogEvent("second");
  EXPECT_EQ(DevPlugin::CallsOf("logEvent"), (Calls{{"logEvent", "first"}, {"logEvent", "second"}}));
  ASSERT_EQ(log.Errors().size(), 1u) << log.All();
  EXPECT_NE(log.Errors()[0].find("logEvent threw java.lang.IllegalStateException"), std::string::npos);
  // The Java exception becomes one logged error, and that error one report, which carries the Java
  // stack so that the failing method can be found.
  auto reports = Reports();
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].rfind("ERROR: java: org.pelmora.devplugin.DevelopmentPlugin.logEvent threw", 0), 0u) << reports[0];
  EXPECT_NE(reports[0].find("at org.pelmora.devplugin.DevelopmentPlugin"), std::string::npos) << reports[0];
}

TEST_F(VantorAndroidTest, MessageForAnUnknownObjectIsDroppedWithAWarning) {
  Sdk().SetRewardedVideoAdListener(listener);
  // Messages are addressed by object name. This one lacks the e of Manager, so no object matches.
  DevPlugin::SendLater("VantorCallbackManagr", "onReward", "game");
  ASSERT_TRUE(FramesUntil(engine, [&] { return !log.Warnings().empty(); }));
  EXPECT_TRUE(log.Mentions("no object named 'VantorCallbackManagr'", LogLevel::Warning)) << log.All();
  // The listener is registered, so its empty list shows that the message was not handed to the
  // real callback object instead.
  EXPECT_TRUE(listener->calls.empty());
}

TEST_F(VantorAndroidTest, NullArgumentArrivesAsTheEmptyText) {
  Sdk().SetRewardedVideoAdListener(listener);
  DevPlugin::SendNullLater("VantorCallbackManager", "onReward");
  ASSERT_TRUE(FramesUntil(engine, [&] { return !listener->calls.empty(); }));
  EXPECT_EQ(listener->calls, (std::vector<std::string>{"onReward()"}));
  EXPECT_TRUE(Logged(VantorCallbackManager::TAG + " onReward..."));
}

namespace {
// ASSERT_TRUE leaves only this helper when it fails; the calling test is marked as failed but runs
// on.
void SetProperty(const std::string& name, const std::string& value) {
  ASSERT_TRUE(JavaClass("java.lang.System").CallText("setProperty", {JavaArg::Text(name), JavaArg::Text(value)}));
}
}  // namespace

// A plugin that cannot be initialised (its init throws, or it sends nothing for a while) is given up
// for the substitute with one error: the game hears the substitute's success and switches and opens.
TEST_F(VantorAndroidTest, APluginWhoseInitFailsOrStaysSilentGivesWayToTheSubstitute) {
  struct Case {
    const char* what;
    // spoil breaks the plugin before Init, and mend undoes it once the outcome is known, so that
    // neither the next case nor a later test meets a silent plugin.
    std::function<void()> spoil, mend;
    std::string why;
  } cases[] = {
      {"init throws", [] { DevPlugin::FailNext("init"); }, [] {}, "its init failed"},
      {"init answers nothing", [] { SetProperty("pelmora.plugin.initSilent", "true"); },
       [] { SetProperty("pelmora.plugin.initSilent", "false"); }, "it sent nothing in the 1 s after init"},
  };
  const double answerSeconds = PluginInit::answerSeconds;
  // The waiting time is a static setting, shortened so that the silent case takes about a second,
  // and put back at the end. The expected error names this 1 s.
  PluginInit::answerSeconds = 1.0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The case before ends with the substitute in place, so each case shuts the bridge down and
    // names the plugin again to start from a bridge that runs it.
    VantorSDK::Shutdown();
    VantorSDK::UseAndroidPlugin(DevPlugin::CLASS);
    DevPlugin::Reset();
    ASSERT_TRUE(Sdk().RunsAndroid());
    Receiver().StopAllRoutines();  // the last case's substitute timers
    listener->calls.clear();
    log.Clear();
    c.spoil();
    // Done before Init, as the listener has to be in place for the substitute's switch, which is
    // checked at the end of the case.
    RegisterAll();
    int successes = 0;
    Sdk().Init([&](const InitSuccessResult&) { ++successes; }, nullptr);
    const bool gaveWay = FramesUntil(engine, [&] { return !Sdk().RunsAndroid(); });
    // Before the assertion, which would leave the test with the plugin still spoilt.
    c.mend();
    ASSERT_TRUE(gaveWay) << log.All();
    EXPECT_EQ(successes, 1) << "the substitute's init succeeds at once";
    // Only the lines beginning with "SDK: " are compared, since an init that throws may log its
    // Java exception as well.
    std::vector<std::string> mine;
    for (const std::string& e : log.Errors())
      if (e.rfind("SDK: ", 0) == 0) mine.push_back(e);
    EXPECT_EQ(mine, std::vector<std::string>{"SDK: the plugin " + std::string(DevPlugin::CLASS) +
                                             " cannot be initialised (" + c.why +
                                             "); the game plays on with the built-in SDK substitute"});
    // The substitute sends its switch some time after its init. Running on for two seconds of
    // frames lets it arrive, and would also show a second one.
    engine.RunFrames(int(2.0f / FRAME));
    EXPECT_EQ(listener->calls, std::vector<std::string>{"onStuffTurnChanged(false)"}) << "the substitute's first switch";
  }
  PluginInit::answerSeconds = answerSeconds;
}

// An init that takes a long time runs beside the frames: Init returns at once, and the plugin's
// answer, when it comes, is the plugin's (no substitute).
TEST_F(VantorAndroidTest, AnInitThatBlocksDoesNotHoldTheFrames) {
  // Three seconds of blocking against the limit of one second below leave a wide margin on a slow
  // machine.
  SetProperty("pelmora.plugin.initBlocksMs", "3000");
  RegisterAll();
  bool succeeded = false;
  const auto start = std::chrono::steady_clock::now();
  Sdk().Init([&](const InitSuccessResult&) { succeeded = true; }, nullptr);
  const auto took = std::chrono::steady_clock::now() - start;
  SetProperty("pelmora.plugin.initBlocksMs", "0");
  EXPECT_LT(took, std::chrono::seconds(1)) << "Init waited on the plugin";
  EXPECT_FALSE(succeeded);
  ASSERT_TRUE(FramesUntil(engine, [&] { return succeeded; })) << log.All();
  // Still the plugin: a slow init must not be taken for a failed one, so no substitute steps in
  // and no error is logged.
  EXPECT_TRUE(Sdk().RunsAndroid());
  EXPECT_TRUE(log.Errors().empty()) << log.All();
}
