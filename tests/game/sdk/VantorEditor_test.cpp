/*
 * Checks what the game gets from VantorSDK on the desktop bridge: which listener calls arrive, in
 * what order and when, and which log lines the operations write. A test registers the recording
 * listener where it needs one, calls the SDK, and compares the listener's call list or the
 * captured log with the expected text. Ads answer inside the call itself, so their tests step no
 * frames. The switch reports after Init come from timers, so those tests run frames until the
 * timers are due.
 */
#include "game/sdk/VantorEditor.h"

#include <gtest/gtest.h>

#include <functional>

#include "game/sdk/SdkFixture.h"
#include "game/sdk/VantorSDKUtils.h"

namespace {
using CM = VantorCallbackManager;
// The desktop bridge: no plugin class, so the substitute answers behind VantorSDK.
struct VantorEditorTest : SdkFixture {
  // A frame lasts a quarter of a second here: 6 frames reach 1.5 s and 32 frames reach 8 s.
  void Frames(int n) { engine.RunFrames(n); }
};
}  // namespace

TEST_F(VantorEditorTest, DesktopBridgeRunsTheSubstitute) { EXPECT_FALSE(Sdk().RunsAndroid()); }

TEST_F(VantorEditorTest, InitSucceedsAtOnceThenTheSwitchGoesOffAt1_5AndOnAt8Seconds) {
  bool succeeded = false, failed = false;
  Sdk().SetClientListener(listener);
  Sdk().Init([&](const InitSuccessResult&) { succeeded = true; }, [&](const InitFailedResult&) { failed = true; });
  EXPECT_TRUE(succeeded);  // before Init returned
  EXPECT_FALSE(failed);
  // The checks sit one frame either side of each due time: nothing at frame 5 and the off report
  // at frame 6, then still one call at frame 31 and the on report at frame 32.
  Frames(5);  // 1.25 s
  EXPECT_TRUE(listener->calls.empty());
  Frames(1);  // 1.5 s
  EXPECT_EQ(listener->calls, (std::vector<std::string>{"onStuffTurnChanged(false)"}));
  Frames(25);  // 7.75 s
  EXPECT_EQ(listener->calls.size(), 1u);
  Frames(1);  // 8 s
  EXPECT_EQ(listener->calls, (std::vector<std::string>{"onStuffTurnChanged(false)", "onStuffTurnChanged(true)"}));
  // Ten more seconds, longer than either delay, so a timer that repeated would add a call here.
  Frames(40);
  EXPECT_EQ(listener->calls.size(), 2u);  // each timer fires once
}

TEST_F(VantorEditorTest, TimerFindsTheListenerRegisteredWhenItFires) {
  Sdk().Init(nullptr, nullptr);
  Frames(8);  // 2 s: the first timer found nobody
  Sdk().SetClientListener(listener);
  EXPECT_TRUE(listener->calls.empty());  // the substitute does not replay the switch
  // 8 + 24 frames make 32, which is 8 s, so only the second timer's report can reach the listener.
  Frames(24);
  EXPECT_EQ(listener->calls, (std::vector<std::string>{"onStuffTurnChanged(true)"}));
}

TEST_F(VantorEditorTest, InitLogsBothVersionEventsAsJson) {
  Sdk().Init(nullptr, nullptr);
  // The JSON is matched as text, so the order of the keys and the lack of blanks count as well as
  // the values.
  EXPECT_TRUE(Logged(R"(LogEventNormal name: marrowby_lib_ver value: {"name":"pelmora_sdk_bridge","value":"1.0.8"})"))
      << log.All();
  // The engine version is asked of VantorBase, so a new one needs no edit here; the bridge version
  // above is a literal and must be changed by hand.
  EXPECT_TRUE(Logged(R"(LogEventNormal name: marrowby_lib_ver value: {"name":"pelmora_engine","value":")" +
                     VantorBase::EngineVersion() + "\"}"))
      << log.All();
}

TEST_F(VantorEditorTest, VideoAnswersInTheOrderOfAWatchedVideo) {
  Sdk().SetRewardedVideoAdListener(listener);
  EXPECT_TRUE(Sdk().HasRewardedVideoAd("game"));
  Sdk().ShowRewardedVideoAd("game");
  // The reward has to come before the close, and all four calls have arrived by the time
  // ShowRewardedVideoAd returns, since no frame runs in between.
  EXPECT_EQ(listener->calls, (std::vector<std::string>{"onRewardedVideoAdPlayStart(game)", "onRewardedVideoAdPlayClicked(game)",
                                                       "onReward(game)", "onRewardedVideoAdClosed(game)"}));
  EXPECT_TRUE(Logged("<color=green>ShowRewardVideoAd</color>"));
}

TEST_F(VantorEditorTest, BannerAndInterstitialAnswerTheirListeners) {
  Sdk().SetBannerAdListener(listener);
  Sdk().SetInterstitialAdListener(listener);
  Sdk().ShowBannerAd(BannerADPosition::bottomCenter);
  Sdk().DismissBannerAd();
  Sdk().ShowInterstitialAd("menu");
  // One listener serves both ad kinds, so a single list proves the order across them. The banner
  // answers carry "editor", while the interstitial ones pass on the caller's "menu".
  EXPECT_EQ(listener->calls,
            (std::vector<std::string>{"onBannerShow(editor)", "onBannerClicked(editor)", "onBannerClose(editor)",
                                      "onInterstitialAdShow(menu)", "onInterstitialAdClicked(menu)",
                                      "onInterstitialAdClose(menu)"}));
  EXPECT_EQ(CountLogged("ShowBannerAd"), 2);  // the dismissal logs the show's line
}

TEST_F(VantorEditorTest, WithoutListenersEveryAnswerIsSkipped) {
  Sdk().ShowBannerAd(BannerADPosition::topCenter);
  Sdk().DismissBannerAd();
  Sdk().ShowInterstitialAd("game");
  Sdk().ShowRewardedVideoAd("game");
  EXPECT_TRUE(log.Errors().empty()) << log.All();
}

TEST_F(VantorEditorTest, EachOperationWritesItsLine) {
  // Each row pairs a call with the line it must leave in the log. The data for LogEventNormal goes
  // in as b, a and comes out as a, b, so the keys are sorted, and the quote inside a value is
  // escaped. The rows that go through VantorSDKUtils ignore the argument.
  struct Case {
    std::function<void(VantorSDK&)> call;
    std::string line;
  } cases[] = {
      {[](VantorSDK& s) { s.LogEvent("ev"); }, "LogEvent name ev"},
      {[](VantorSDK& s) { s.LogEventStatus("st", "7"); }, "LogEventStatus name: st value: 7"},
      {[](VantorSDK& s) { s.LogEventNormal("n", {{"b", "2"}, {"a", "q\"uote"}}); },
       R"(LogEventNormal name: n value: {"a":"q\"uote","b":"2"})"},
      {[](VantorSDK& s) { s.CollectEmail("me@example.org"); }, "CollectEmail email me@example.org"},
      {[](VantorSDK& s) { s.ReportError("m", "t"); }, "ReportError msg: m title: t"},
      {[](VantorSDK& s) { s.ToStore(); }, "toStore"},
      {[](VantorSDK& s) { s.DoPay("p"); }, "DoPay::p"},
      {[](VantorSDK& s) { s.DoSub("s"); }, "DoSub::s"},
      {[](VantorSDK& s) { EXPECT_TRUE(s.SubsAvailable()); }, "SubsAvailable"},
      {[](VantorSDK& s) { s.PurchaseComplete("c"); }, "PurchaseComplete::c"},
      {[](VantorSDK& s) { s.QueryIncomplete(); }, "QueryIncomplete"},
      {[](VantorSDK& s) { s.ShowInterstitialAd("g"); }, "ShowInterstitialAd"},
      {[](VantorSDK&) { VantorSDKUtils::GetInstance().PpClientOpen(); }, "LogEvent name Paypal_client_open"},
      {[](VantorSDK&) { VantorSDKUtils::GetInstance().PpHomePageImpression(); }, "LogEvent name Paypal_homepage"},
      {[](VantorSDK&) { VantorSDKUtils::GetInstance().PpRewardPageImpression(); }, "LogEvent name PayPal_impression"},
      {[](VantorSDK&) { VantorSDKUtils::GetInstance().PpRewardPageRewardBtnClick(); }, "LogEvent name PayPal_click"},
      {[](VantorSDK&) { VantorSDKUtils::GetInstance().PpRewardPageRewardSuccess(); },
       "LogEvent name PayPal_reward_success"},
  };
  for (const Case& c : cases) {
    // Cleared before each call, so that a line left by an earlier row cannot satisfy this one.
    log.Clear();
    c.call(Sdk());
    EXPECT_TRUE(Logged(c.line)) << c.line << "\n" << log.All();
  }
  EXPECT_TRUE(Sdk().HasInterstitialAd("g"));
}

TEST_F(VantorEditorTest, EventDataIsOneJsonObjectOfStrings) {
  // No entries still give an object, not an empty string.
  EXPECT_EQ(VantorBase::DataJson({}), "{}");
  // In the raw literal \n is two characters: the line break in the value has to come out escaped,
  // like the backslash and the quotes.
  EXPECT_EQ(VantorBase::DataJson({{"k", "line\nbreak \\ \"q\""}}), R"({"k":"line\nbreak \\ \"q\""})");
  EXPECT_EQ(VantorBase::DataJson({{"jp", "日本"}}), "{\"jp\":\"日本\"}");
  // A broken byte must not throw out of an analytics call.
  EXPECT_EQ(VantorBase::DataJson({{"bad", "a\xC3"}}), "{\"bad\":\"a\xEF\xBF\xBD\"}");
}

TEST_F(VantorEditorTest, TimersNeedALivingReceiver) {
  Sdk().SetClientListener(listener);
  engine.scene().Destroy(CM::Instance->ObjectPtr());
  // The destroyed object goes only when a frame runs; until then Instance would still be set and
  // the rest of the test would prove nothing.
  engine.RunFrame();
  ASSERT_EQ(CM::Instance, nullptr);
  Sdk().Init(nullptr, nullptr);
  // The warning comes from Init itself, before any timer could be due.
  EXPECT_TRUE(log.Mentions("no receiver component", LogLevel::Warning)) << log.All();
  Frames(40);
  EXPECT_TRUE(listener->calls.empty());
}
