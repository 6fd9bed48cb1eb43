#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "scene/demo/DemoHarness.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "scene/demo/DemoController.h"
#include "scene/demo/DemoEventLog.h"
#include "scene/demo/DemoKnife.h"
#include "scene/demo/DemoTarget.h"

namespace {

constexpr int MAX_FRAMES = 240;  // 4 s of play: far more than any single throw needs

struct DemoSceneTest : ::testing::Test {
  DemoHarness h;
  DemoController* ctl = nullptr;
  DemoTarget* target = nullptr;

  void SetUp() override {
    h.Build();
    h.Frames(2);  // components start, the first knife slides into the hand
    ctl = h.scene().Find("Demo")->GetComponent<DemoController>();
    target = h.scene().Find("Target")->GetComponent<DemoTarget>();
    ASSERT_NE(ctl, nullptr);
    ASSERT_NE(target, nullptr);
  }

  std::string Shown(const std::string& path) {
    SceneObject* o = h.scene().Find(path);
    Text* t = o ? o->GetComponent<Text>() : nullptr;
    return t ? t->VisibleText() : "<missing " + path + ">";
  }
  // Index of the first start of a clip in the recorded audio, or -1.
  int FirstStart(const std::string& clip, size_t from = 0) const {
    const auto& s = h.nullAudio->Started();
    for (size_t i = from; i < s.size(); ++i)
      if (s[i].clipName == clip) return int(i);
    return -1;
  }
  // Runs frames until done() holds; false if it never did.
  template <class F>
  bool RunUntil(F done, int limit = MAX_FRAMES) {
    for (int i = 0; i < limit && !done(); ++i) h.Frames(1);
    return done();
  }
  void Click(const std::string& path) {
    ASSERT_TRUE(h.QueueClick(path)) << path << " is not on screen";
    h.Drain();
  }
  // Throws through the input layer and waits until the knife has landed or glanced off.
  void ThrowAndLand() {
    int before = ctl->hits();
    int clangs = h.nullAudio->StartCount("metalHit");
    ASSERT_TRUE(RunUntil([&] { return ctl->KnifeInHand() != nullptr && !target->IsBroken(); }));
    Click("Canvas/Panel/Throw");
    ASSERT_TRUE(RunUntil([&] { return ctl->hits() > before || h.nullAudio->StartCount("metalHit") > clangs; }));
  }
};

TEST_F(DemoSceneTest, ThrowButtonSendsTheKnifeThroughTheNoteThenIntoTheTarget) {
  // Scenario: a click on Throw; the counters must change in contact order, with their sounds.
  EXPECT_EQ(Shown("Canvas/Score/Notes"), "Notes 0");
  EXPECT_EQ(Shown("Canvas/Score/Hits"), "Hits 0");
  DemoKnife* knife = ctl->KnifeInHand();
  ASSERT_NE(knife, nullptr);
  Ref<DemoKnife> thrown(knife);

  ASSERT_TRUE(h.QueueClick("Canvas/Panel/Throw"));
  int noteFrame = -1, hitFrame = -1;
  float maxShake = 0;
  for (int f = 0; f < MAX_FRAMES && hitFrame < 0; ++f) {
    h.Frames(1);
    if (noteFrame < 0 && Shown("Canvas/Score/Notes") == "Notes 1") noteFrame = f;
    if (hitFrame < 0 && Shown("Canvas/Score/Hits") == "Hits 1") hitFrame = f;
  }
  for (int f = 0; f < 10; ++f) {
    h.Frames(1);
    maxShake = std::max(maxShake, Camera::Main()->shakeOffset.Length());
  }
  ASSERT_GE(noteFrame, 0) << "the knife never passed through the note";
  ASSERT_GE(hitFrame, 0) << "the knife never reached the target";
  EXPECT_LT(noteFrame, hitFrame) << "the trigger must come before the collision";
  EXPECT_EQ(ctl->throws(), 1);

  int shoot = FirstStart("shoot"), coin = FirstStart("earnCash"), thunk = FirstStart("woodHit");
  ASSERT_GE(shoot, 0);
  ASSERT_GE(coin, 0);
  ASSERT_GE(thunk, 0);
  EXPECT_LT(shoot, coin);
  EXPECT_LT(coin, thunk);
  EXPECT_GT(maxShake, 0.f) << "the hit shakes the camera";

  // The knife stays in the target, turning with it, and a fresh one is handed out.
  ASSERT_TRUE(thrown);
  EXPECT_EQ(thrown->state(), DemoKnife::State::Stuck);
  EXPECT_TRUE(thrown->Object().IsChildOf(&target->Object()));
  EXPECT_EQ(thrown->GetComponent<Rigidbody2D>()->bodyType(), BodyType::Kinematic);
  ASSERT_TRUE(RunUntil([&] { return ctl->KnifeInHand() != nullptr; }));
  EXPECT_NE(ctl->KnifeInHand(), thrown.Get());
  float before = thrown->transform().Rotation();
  h.Frames(30);
  EXPECT_NE(thrown->transform().Rotation(), before) << "a stuck knife turns with the target";

  auto* log = h.scene().Find("Canvas/Panel/Events/Rows")->GetComponent<DemoEventLog>();
  EXPECT_EQ(log->RowText(0), "Thunk! hit 1");
  EXPECT_EQ(log->RowText(1), "+1 note (green) in flight");
}

TEST_F(DemoSceneTest, OnlyPressesOnThePlayFieldThrow) {
  // Scenario: presses on panel parts are UI presses; a press on the open field throws.
  struct Case {
    const char* what;
    const char* path;  // null: the open play field
    bool throws;
  };
  const Case cases[] = {
      {"the event log", "Canvas/Panel/Events", false},
      {"the panel background", "Canvas/Panel/Divider", false},
      {"the score chip", "Canvas/Score", false},
      {"the open field", nullptr, true},
  };
  for (const Case& c : cases) {
    int before = ctl->throws();
    ASSERT_TRUE(RunUntil([&] { return ctl->KnifeInHand() != nullptr; }));
    if (c.path) {
      Click(c.path);
    } else {
      Vec2 field{200, 1000};  // left of the knife, below the target: nothing of the interface
      ASSERT_FALSE(h.events->IsPointerOverUI(field));
      h.QueueDrag(field, field, 0);
      h.Drain();
    }
    EXPECT_EQ(ctl->throws() - before, c.throws ? 1 : 0) << c.what;
    h.Frames(60);
  }
}

TEST_F(DemoSceneTest, MusicLoopsAndTheSliderSetsItsVolume) {
  // Scenario: the music starts looping at once; dragging the slider to its left end silences it.
  ASSERT_EQ(h.nullAudio->PlayingCount("music"), 1);
  int music = FirstStart("music");
  EXPECT_TRUE(h.nullAudio->Started()[size_t(music)].loop);
  EXPECT_EQ(Shown("Canvas/Panel/MusicValue"), "60%");

  auto* source = h.scene().Find("Demo/Music")->GetComponent<AudioSource>();
  Vec2 handle = *h.ScreenCentre("Canvas/Panel/Volume/Track/Handle");
  Vec2 leftEnd = *h.ScreenCentre("Canvas/Panel/Volume/Track") - Vec2{400, 0};
  h.QueueDrag(handle, leftEnd, 6);
  h.Drain();
  h.Frames(1);
  EXPECT_EQ(source->volume, 0.f);
  EXPECT_EQ(Shown("Canvas/Panel/MusicValue"), "0%");
  EXPECT_EQ(h.nullAudio->PlayingCount("music"), 1) << "a silent loop keeps its place";
  EXPECT_GT(h.nullAudio->StartCount("singletick"), 0) << "the notches tick while dragging";
  EXPECT_EQ(ctl->throws(), 0) << "a drag on the panel is no throw";
}

TEST_F(DemoSceneTest, TypedNameIsGreetedAsTypedWithoutThrowing) {
  // Scenario: focus the field and type, a space included (which throws when nobody types).
  EXPECT_EQ(Shown("Canvas/Panel/Greeting"), "Hello, stranger!");
  Click("Canvas/Panel/Name");
  h.QueueText("Ada <b>");
  h.Drain();
  h.Frames(1);
  EXPECT_EQ(Shown("Canvas/Panel/Greeting"), "Hello, Ada \xE2\x80\xB9" "b\xE2\x80\xBA!")
      << "angle brackets typed by the player are shown, not read as tags";
  EXPECT_EQ(ctl->throws(), 0);
}

TEST_F(DemoSceneTest, SpinSwitchKeepsOneSegmentOn) {
  // Scenario: the spin segments form a group; clicking the lit one keeps it lit.
  auto isOn = [&](const char* n) {
    return h.scene().Find(std::string("Canvas/Panel/Spin/") + n)->GetComponent<Toggle>()->isOn();
  };
  EXPECT_TRUE(isOn("Calm"));
  Click("Canvas/Panel/Spin/Wild");
  EXPECT_EQ(target->spin(), DemoTarget::Spin::Wild);
  EXPECT_FALSE(isOn("Calm"));
  EXPECT_TRUE(isOn("Wild"));
  Click("Canvas/Panel/Spin/Wild");
  EXPECT_TRUE(isOn("Wild"));
  EXPECT_EQ(target->spin(), DemoTarget::Spin::Wild);

  // Wild swings back and forth: the turn changes direction within a few seconds.
  float a = target->transform().Rotation(), prevStep = 0;
  bool reversed = false;
  for (int f = 0; f < 200 && !reversed; ++f) {
    h.Frames(1);
    float b = target->transform().Rotation(), step = b - a;
    if (prevStep != 0 && step * prevStep < 0) reversed = true;
    if (step != 0) prevStep = step;
    a = b;
  }
  EXPECT_TRUE(reversed);
  EXPECT_GT(h.nullAudio->StartCount("click"), 0);
}

TEST_F(DemoSceneTest, SkinPagerChangesTheKnifeInHand) {
  // Scenario: the next button and a page dot move the pager; the settled page picks the skin.
  auto dotOn = [&](int i) {
    return h.scene().Find("Canvas/Panel/Pages/Dot" + std::to_string(i))->GetComponent<Toggle>()->isOn();
  };
  EXPECT_TRUE(dotOn(0));
  Click("Canvas/Panel/Next");
  ASSERT_TRUE(RunUntil([&] { return ctl->skin() == 1; }));
  EXPECT_TRUE(dotOn(1));
  EXPECT_FALSE(dotOn(0));
  ASSERT_NE(ctl->KnifeInHand(), nullptr);
  EXPECT_EQ(ctl->KnifeInHand()->GetComponent<SpriteRenderer>()->sprite, ctl->skins[1].sprite);

  Click("Canvas/Panel/Pages/Dot3");
  ASSERT_TRUE(RunUntil([&] { return ctl->skin() == 3; }));
  EXPECT_TRUE(dotOn(3));
  EXPECT_EQ(ctl->KnifeInHand()->GetComponent<SpriteRenderer>()->sprite, ctl->skins[3].sprite);
  EXPECT_GT(h.nullAudio->StartCount("collected"), 0);
}

TEST_F(DemoSceneTest, SixthKnifeBreaksTheTargetAndTheNextLookRollsIn) {
  // Scenario: six knives, well apart on the turning target; the sixth breaks it.
  for (int i = 0; i < target->knivesToBreak; ++i) {
    ThrowAndLand();
    if (i + 1 < target->knivesToBreak) {
      EXPECT_EQ(int(target->StuckCount()), i + 1);
      h.Frames(30);  // half a second: the target turns the last knife out of the path
    }
  }
  ASSERT_EQ(ctl->hits(), target->knivesToBreak) << "knives met instead of landing";
  EXPECT_TRUE(target->IsBroken());
  EXPECT_EQ(h.nullAudio->StartCount("lastHit"), 1);
  EXPECT_NE(h.scene().Find("Piece0"), nullptr);
  EXPECT_EQ(ctl->KnifeInHand(), nullptr) << "no knife while the target is away";

  ASSERT_TRUE(RunUntil([&] { return !target->IsBroken(); }));
  EXPECT_EQ(target->Look(), 1);
  EXPECT_EQ(target->StuckCount(), 0u);
  EXPECT_EQ(h.nullAudio->StartCount("win"), 1);
  ASSERT_TRUE(RunUntil([&] { return ctl->KnifeInHand() != nullptr; }));
  h.Frames(120);
  EXPECT_EQ(h.scene().Find("Piece0"), nullptr) << "the pieces are gone after their flight";
}

TEST_F(DemoSceneTest, KnifeOnKnifeGlancesOffAndDrops) {
  // Scenario: the target holds still, so the second knife meets the first one's handle.
  Tweens::KillTweensOf(target->transform());
  ThrowAndLand();
  ASSERT_EQ(ctl->hits(), 1);
  Ref<DemoKnife> second(nullptr);
  ASSERT_TRUE(RunUntil([&] { return ctl->KnifeInHand() != nullptr; }));
  h.Frames(15);  // the slide into the hand is over
  second = ctl->KnifeInHand();
  ThrowAndLand();
  EXPECT_EQ(ctl->hits(), 1) << "the second knife must not count as a hit";
  EXPECT_EQ(h.nullAudio->StartCount("metalHit"), 1);
  ASSERT_TRUE(second);
  EXPECT_EQ(second->state(), DemoKnife::State::Falling);
  float y = second->transform().Position().y;
  h.Frames(20);
  ASSERT_TRUE(second);
  EXPECT_LT(second->transform().Position().y, y) << "a glanced knife falls";
  h.Frames(90);
  EXPECT_FALSE(second) << "a dropped knife is destroyed after its fall";
  EXPECT_EQ(target->StuckCount(), 1u);
}

}  // namespace
