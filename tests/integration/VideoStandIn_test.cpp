#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Text.h"
#include "game/core/PrefKeys.h"
#include "game/sdk/VantorCallbackManager.h"
#include "game/sdk/VantorRewardedVideoAdListener.h"
#include "game/sdk/VantorSDK.h"
#include "game/sdk/VideoStandIn.h"
#include "integration/GameFixture.h"

namespace {
using CM = VantorCallbackManager;
constexpr const char* SCREEN = "GameRoot/VideoStandIn/Screen";

// Passes every answer on to the game's listener and notes it with the frame it came in.
struct Recording : VantorRewardedVideoAdListener {
  std::shared_ptr<VantorRewardedVideoAdListener> game;
  std::vector<std::string> calls;
  std::vector<int64_t> frames;
  void Note(const std::string& call) {
    calls.push_back(call);
    frames.push_back(Time::frameCount());
  }
  void onRewardedVideoAdPlayStart(const std::string& e) override { Note("start"), game->onRewardedVideoAdPlayStart(e); }
  void onRewardedVideoAdClosed(const std::string& e) override { Note("closed"), game->onRewardedVideoAdClosed(e); }
  void onRewardedVideoAdPlayClicked(const std::string& e) override {
    Note("clicked"), game->onRewardedVideoAdPlayClicked(e);
  }
  void onReward(const std::string& e) override { Note("reward"), game->onReward(e); }
};

struct VideoStandInTest : ::testing::Test {
  GameFixture f;
  std::shared_ptr<Recording> rec = std::make_shared<Recording>();
  VideoStandIn& video = *VideoStandIn::Instance;

  VideoStandInTest() {
    rec->game = CM::VantorRewardedVideoAdListener;
    CM::VantorRewardedVideoAdListener = rec;
  }
  ~VideoStandInTest() override { CM::VantorRewardedVideoAdListener = rec->game; }
  bool Showing() { return f.Find(SCREEN)->ActiveInHierarchy(); }
  std::string Seconds() { return f.Find(SCREEN + std::string("/Content/Frame/Countdown/Seconds"))->GetComponent<Text>()->text; }
};
}  // namespace

// The chances video (shown whatever the balance) with the substitute: a full-screen stand-in counts its
// seconds down, takes the presses meant for the knife, and the reward comes at its end and only then,
// in the order of a watched video.
TEST_F(VideoStandInTest, AVideoPlaysItsSecondsDownFullScreenAndPaysAtItsEnd) {
  ASSERT_FALSE(VantorSDK::GetInstance()->RunsAndroid());
  ASSERT_FALSE(Showing());
  const int chances = PrefKeys::Chances.Get();
  const int64_t asked = Time::frameCount();
  f.gh().PlayVideoAd(5);
  EXPECT_EQ(rec->calls, std::vector<std::string>{"start"});
  EXPECT_TRUE(Showing());
  const int frames = int(video.seconds * 60 + 0.5f);
  std::vector<std::string> shown{Seconds()};
  bool thrown = false;
  for (int i = 0; i < frames + 5 && video.IsPlaying(); ++i) {
    if (i == 60) f.Tap();  // a press in the middle of the video
    else f.Frames(1);
    if (shown.back() != Seconds()) shown.push_back(Seconds());
    thrown |= f.gh().currentKnife && f.gh().currentKnife->GetComponent<Dagger>()->shooted;
    if (video.IsPlaying()) {
      EXPECT_TRUE(Showing());
      EXPECT_EQ(PrefKeys::Chances.Get(), chances) << "nothing is paid while it plays";
    }
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"5", "4", "3", "2", "1", "0"}));
  EXPECT_FALSE(thrown) << "the video takes the press";
  EXPECT_FALSE(Showing());
  EXPECT_EQ(PrefKeys::Chances.Get(), chances + 3) << "paid at its end";
  EXPECT_EQ(rec->calls, (std::vector<std::string>{"start", "clicked", "reward", "closed"}));
  ASSERT_EQ(rec->frames.size(), 4u);
  EXPECT_NEAR(double(rec->frames[2] - asked), frames, 1) << "game seconds, 60 frames each headless";
  f.Seconds(1);
  EXPECT_EQ(PrefKeys::Chances.Get(), chances + 3) << "once";
}

// A second video asked for while one plays follows it: each is watched whole and each pays.
TEST_F(VideoStandInTest, ASecondVideoAskedForDuringOneFollowsItAndBothPay) {
  const int chances = PrefKeys::Chances.Get();
  f.gh().PlayVideoAd(5);
  f.Seconds(2);
  f.gh().PlayVideoAd(5);
  f.Seconds(video.seconds - 2 + 0.1f);
  EXPECT_EQ(PrefKeys::Chances.Get(), chances + 3) << "the first has ended";
  EXPECT_TRUE(Showing()) << "the second plays on";
  EXPECT_EQ(Seconds(), "5");
  f.WatchVideo();
  EXPECT_FALSE(Showing());
  EXPECT_EQ(PrefKeys::Chances.Get(), chances + 6);
  EXPECT_EQ(rec->calls, (std::vector<std::string>{"start", "start", "clicked", "reward", "closed", "clicked", "reward",
                                                  "closed"}));
}
