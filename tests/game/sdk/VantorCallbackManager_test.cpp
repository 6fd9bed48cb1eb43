/*
 * Checks the receiver that takes plugin messages, with the built-in substitute in place of Java. A
 * message is logged with the receiver's tag, then passed to the listener of its kind; without a
 * listener it is dropped, except the switch, whose last value is kept for a client listener that
 * registers later. Init outcomes go to stored callbacks instead. The receiver also watches the log
 * and forwards errors and exceptions to the bridge, whose substitute writes them back as Info
 * lines that the tests can read.
 */
#include "game/sdk/VantorCallbackManager.h"

#include <gtest/gtest.h>

#include <thread>

#include "game/sdk/SdkFixture.h"

namespace {
using CM = VantorCallbackManager;
// Uses the fixture's default, an empty plugin class, so no JVM is needed.
struct VantorCallbackManagerTest : SdkFixture {};
// The Info lines a switch message leaves through the status event, with 1 for on and 0 for off.
const std::string STATUS_ON = "LogEventStatus name: PayPal_turn_on value: 1";
const std::string STATUS_OFF = "LogEventStatus name: PayPal_turn_on value: 0";
}  // namespace

TEST_F(VantorCallbackManagerTest, BridgeMakesOneReceiverObjectThatSurvivesAsTheInstance) {
  Sdk();
  // The object's name matters: plugin messages are addressed to it by this name.
  SceneObject* obj = engine.scene().Find("VantorCallbackManager");
  ASSERT_NE(obj, nullptr);
  EXPECT_EQ(obj->GetComponent<CM>(), CM::Instance);
  for (const char* line : {"static VantorAndroid", "InitCallbackManager", "PluginSDK-version-1.0.8", "static VantorAndroid success"})
    EXPECT_TRUE(Logged(line)) << line << "\n" << log.All();
}

TEST_F(VantorCallbackManagerTest, SecondReceiverIsAWarningAndGoesAway) {
  CM* first = &Receiver();
  VantorBase::InitCallbackManager();
  EXPECT_TRUE(log.Mentions("already in the scene", LogLevel::Warning)) << log.All();
  // Gives the surplus receiver a frame in which to go before the living ones are counted.
  engine.RunFrame();
  EXPECT_EQ(CM::Instance, first);
  // Counts receivers among the scene's top objects that are not marked destroyed, so one still
  // listed but already destroyed does not count.
  int living = 0;
  for (auto& child : engine.scene().Root().Children())
    if (auto* c = child->GetComponent<CM>(); c && !c->IsDestroyed()) ++living;
  EXPECT_EQ(living, 1);
}

TEST_F(VantorCallbackManagerTest, SwitchTextCountsAsTrueOnlyWhenItIsTrueInAnyCase) {
  struct Case {
    // The text is compared as it stands, without trimming: " true" with its leading blank is
    // false, and so is "1".
    std::string args;
    bool isOpen;
  } cases[] = {{"true", true}, {"TRUE", true}, {"True", true}, {"tRuE", true}, {"1", false},
               {"", false},    {"false", false}, {" true", false}, {"yes", false}};
  RegisterAll();
  for (const Case& c : cases) {
    // The same listener and log serve all rows, so both are emptied before each message.
    listener->calls.clear();
    log.Clear();
    Receiver().onStuffTurnChanged(c.args);
    EXPECT_EQ(listener->calls, (std::vector<std::string>{c.isOpen ? "onStuffTurnChanged(true)" : "onStuffTurnChanged(false)"}))
        << "'" << c.args << "'";
    EXPECT_EQ(CM::ClientData.stuffTurn, c.isOpen);
    EXPECT_TRUE(Logged(CM::TAG + " onStuffTurnChanged..." + c.args)) << log.All();
    EXPECT_TRUE(Logged(c.isOpen ? STATUS_ON : STATUS_OFF)) << log.All();
  }
}

TEST_F(VantorCallbackManagerTest, LateListenerHearsTheLastSwitchAtEveryRegistration) {
  // Two switches before anyone listens: the status event is logged for each; the last value is kept.
  Receiver().onStuffTurnChanged("true");
  Receiver().onStuffTurnChanged("false");
  EXPECT_EQ(CountLogged(STATUS_ON), 1);
  EXPECT_EQ(CountLogged(STATUS_OFF), 1);
  // Set because no listener was there to hear the switch; it tells a later registration to replay
  // the stored value.
  EXPECT_TRUE(CM::ClientData.needCallStuffTurn);
  CM::SetVantorClientListener(listener);
  // Two switches came in but one call goes out: the value is replaced, not queued, so the earlier
  // true is lost.
  EXPECT_EQ(listener->calls, (std::vector<std::string>{"onStuffTurnChanged(false)"}));
  // Registering again, even the same listener, hears it again: the flag is not cleared by registering.
  auto second = std::make_shared<RecordingListener>();
  CM::SetVantorClientListener(second);
  EXPECT_EQ(second->calls, (std::vector<std::string>{"onStuffTurnChanged(false)"}));
  // A switch that finds a listener clears the flag: a later registration hears nothing.
  Receiver().onStuffTurnChanged("True");
  EXPECT_FALSE(CM::ClientData.needCallStuffTurn);
  auto third = std::make_shared<RecordingListener>();
  CM::SetVantorClientListener(third);
  EXPECT_TRUE(third->calls.empty());
  // The second listener was still registered when the switch came, so it heard it live; that is
  // why nothing was left for the third.
  EXPECT_EQ(second->calls.back(), "onStuffTurnChanged(true)");
}

TEST_F(VantorCallbackManagerTest, EveryMessageLogsItsFixedLineThenReachesItsListener) {
  struct Case {
    // The method name the plugin sends as text; the receiver looks its handler up by it.
    const char* op;
    // Kept apart from op because the two can differ: abVersion is logged as adVersion.
    const char* fixed;  // the log text after the tag
    // The text is not passed on unchanged in two rows: paidCancel drops it, and subsAvailable
    // turns "x" into false.
    const char* call;   // what the listener hears, for args "x"
  } cases[] = {
      {"abVersion", " adVersion...", "abVersion(x)"},
      {"paidSuccess", " paidSuccess...", "paidSuccess(x)"},
      {"paidCancel", " paidCancel...", "paidCancel()"},
      {"paidError", " paidError...", "paidError(x)"},
      {"incompleteList", " incompleteList...", "incompleteList(x)"},
      {"subsAvailable", " subsAvailable...", "subsAvailable(false)"},
      {"startTime", " startTime...", "startTime(x)"},
      {"onBannerShow", " onBannerShow...", "onBannerShow(x)"},
      {"onBannerClicked", " onBannerClicked...", "onBannerClicked(x)"},
      {"onBannerClose", " onBannerClose...", "onBannerClose(x)"},
      {"onInterstitialAdShow", " onInterstitialAdShow...", "onInterstitialAdShow(x)"},
      {"onInterstitialAdClicked", " onInterstitialAdClicked...", "onInterstitialAdClicked(x)"},
      {"onInterstitialAdClose", " onInterstitialAdClose...", "onInterstitialAdClose(x)"},
      {"onRewardedVideoAdPlayStart", " onRewardedVideoAdPlayStart...", "onRewardedVideoAdPlayStart(x)"},
      {"onRewardedVideoAdPlayClicked", " onRewardedVideoAdPlayClicked...", "onRewardedVideoAdPlayClicked(x)"},
      {"onReward", " onReward...", "onReward(x)"},
      {"onRewardedVideoAdClosed", " onRewardedVideoAdClosed...", "onRewardedVideoAdClosed(x)"},
  };
  RegisterAll();
  // Through the channel, by name, as the plugin sends them.
  for (const Case& c : cases) channel.Post("VantorCallbackManager", c.op, "x");
  // One frame hands over the seventeen messages in the order they were posted, which the
  // comparison of the whole list below relies on.
  engine.RunFrame();
  std::vector<std::string> expected;
  for (const Case& c : cases) {
    expected.push_back(c.call);
    EXPECT_TRUE(Logged(CM::TAG + c.fixed + "x")) << c.op << "\n" << log.All();
  }
  EXPECT_EQ(listener->calls, expected);
  // A name the channel could not match would leave a warning.
  EXPECT_TRUE(log.Warnings().empty()) << log.All();
  // The two-blank look of every line: tag, then the fixed text's own blank.
  EXPECT_TRUE(Logged("[VantorCallbackManager]  onReward...x"));
}

TEST_F(VantorCallbackManagerTest, SubsAvailableIsTrueOnlyForTrueInAnyCase) {
  RegisterAll();
  // The same rule as for the switch: letter case does not matter, while "1" and the empty text are
  // false.
  for (const char* args : {"TRUE", "1", ""}) Receiver().subsAvailable(args);
  EXPECT_EQ(listener->calls,
            (std::vector<std::string>{"subsAvailable(true)", "subsAvailable(false)", "subsAvailable(false)"}));
}

TEST_F(VantorCallbackManagerTest, InitOutcomesReachTheStoredCallbacks) {
  std::vector<std::string> outcomes;
  // Set directly here, where a normal run would store them through Init.
  CM::InitSuccessResultDelegate = [&](const InitSuccessResult&) { outcomes.push_back("ok"); };
  CM::InitFailedResultDelegate = [&](const InitFailedResult& r) {
    outcomes.push_back(std::to_string(r.code) + ":" + r.message);
  };
  // The plugin sends a plain text; the code 100 is added by the receiver. A success that follows a
  // failure still reaches its own callback.
  Receiver().onPluginInitFailed("no network");
  Receiver().onPluginInitSuccess("");
  EXPECT_EQ(outcomes, (std::vector<std::string>{"100:no network", "ok"}));
  EXPECT_TRUE(Logged(CM::TAG + " onPluginInitFailed...no network"));
  EXPECT_TRUE(Logged(CM::TAG + " onPluginInitSuccess..."));
}

TEST_F(VantorCallbackManagerTest, MessageWithoutItsListenerIsLoggedAndDropped) {
  // Walks the receiver's own table of operations through member function pointers, so an operation
  // added there is covered without a change here.
  for (const auto& n : CM::Operations()) (Receiver().*n.op)("y");
  size_t tagged = 0;
  // Counts lines that begin with the tag. As many lines as operations means one apiece, even
  // though no listener took the message.
  for (const std::string& t : log.Texts(LogLevel::Info)) tagged += t.rfind(CM::TAG + " ", 0) == 0;
  EXPECT_EQ(tagged, CM::Operations().size()) << log.All();
  EXPECT_TRUE(Logged(CM::TAG + " onReward...y"));
  EXPECT_TRUE(log.Errors().empty()) << log.All();
  // Only the switch is remembered for later.
  EXPECT_TRUE(CM::ClientData.needCallStuffTurn);
  RegisterAll();
  // "y" is not "true", so the remembered switch is off; the other messages are not replayed.
  EXPECT_EQ(listener->calls, (std::vector<std::string>{"onStuffTurnChanged(false)"}));
}

TEST_F(VantorCallbackManagerTest, ErrorsAndExceptionsAreForwardedWarningsAreNot) {
  Sdk();  // the substitute logs each report it gets
  struct Case {
    LogLevel level;
    // The substitute writes the title after the message, so the level appears twice. Reports come
    // out at Info level, which is not forwarded, so a report does not set off another.
    const char* report;  // "" for none
  } cases[] = {
      {LogLevel::Info, ""},
      {LogLevel::Warning, ""},
      {LogLevel::Error, "ReportError msg: ERROR: boom\nat here|->EndReportError title: ERROR"},
      {LogLevel::Exception, "ReportError msg: EXCEPTION: boom\nat here|->EndReportError title: EXCEPTION"},
  };
  for (const Case& c : cases) {
    // Drops the previous row's report, which would otherwise be found again.
    log.Clear();
    Log::Write(c.level, "boom", "at here");
    std::vector<std::string> reports;
    for (const std::string& t : log.Texts(LogLevel::Info))
      if (t.rfind("ReportError", 0) == 0) reports.push_back(t);
    // Looks at the first character: an empty text means that no report is expected.
    if (*c.report)
      EXPECT_EQ(reports, (std::vector<std::string>{c.report})) << Log::LevelName(c.level);
    else
      EXPECT_TRUE(reports.empty()) << Log::LevelName(c.level);
  }
}

TEST_F(VantorCallbackManagerTest, ErrorOnAWorkerThreadIsForwardedFromThatThread) {
  Sdk();
  std::thread worker([] { Log::Error("worker failed"); });
  worker.join();
  // No frame runs between the join and this check, so a report queued for the main thread would
  // still be missing. Without a stack text, nothing stands between the line break and the end
  // mark.
  EXPECT_TRUE(Logged("ReportError msg: ERROR: worker failed\n|->EndReportError title: ERROR")) << log.All();
}

TEST_F(VantorCallbackManagerTest, NoBridgeNoReport) {
  // Makes the bridge and the receiver, so there is a subscription to the log that can outlive the
  // bridge.
  Receiver();
  VantorSDK::Shutdown();  // the receiver stays subscribed, the bridge is gone
  Log::Error("after the bridge");
  // The error's own line is at Error level and so not in this list; a forwarded report would show
  // as an Info line with this beginning.
  for (const std::string& t : log.Texts(LogLevel::Info)) EXPECT_EQ(t.rfind("ReportError", 0), std::string::npos) << t;
}
