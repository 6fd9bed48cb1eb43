/*
 * Runs the whole game through GameFixture and checks what the HUD says about the stages: the row
 * of five marks and the banner that announces the boss. The tests clear stages or start on a
 * chosen one, step frames, and read sprites, scale and position back from the scene. The stored
 * CurrentStage tells which stage is on. It changes some time after the target breaks, so the marks
 * are looked at both in that gap and after it.
 */
#include <gtest/gtest.h>

#include <string>

#include "integration/GameFixture.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/PrefKeys.h"
#include "game/core/StageMarks.h"

namespace {
// Marks count from 0: stage 1 has Mark0 and the boss stage, 5, has Mark4.
Image* Mark(GameFixture& f, int i) {
  return f.Find("GameRoot/HUD/StageMarks/Mark" + std::to_string(i))->GetComponent<Image>();
}
SceneObject* Banner(GameFixture& f) { return f.Find("GameRoot/HUD/BossBanner"); }
// Runs frames until the stage has changed to `stage` (the stage ends 2 s after the break).
void UntilStage(GameFixture& f, int stage) {
  // The cap of 200 frames leaves room beyond the 120 that 2 s take at 60 frames a second, and ends
  // the wait if the stage never comes. A failed ASSERT leaves only this helper, so the calling
  // test runs on.
  for (int frame = 0; frame < 200 && PrefKeys::CurrentStage.Get() != stage; ++frame) f.Frames(1);
  ASSERT_EQ(PrefKeys::CurrentStage.Get(), stage);
}
}  // namespace

TEST(StageDisplay, TheBossMarkKeepsItsSkullUntilBeatenAndBeatsWhileFought) {
  GameFixture f(GameFixture::Sheet(1));
  const StageMarks& marks = *f.gh().stageMarks;
  for (int stage = 1; stage <= 5; ++stage) {
    SCOPED_TRACE("stage " + std::to_string(stage));
    for (int i = 0; i < 4; ++i) {
      // At stage 3, marks 0 and 1 are done, mark 2 is current and mark 3 is still to do.
      const Sprite& want = i + 1 < stage ? marks.done : i + 1 == stage ? marks.current : marks.todo;
      EXPECT_EQ(Mark(f, i)->sprite, want) << "mark " << i;
    }
    EXPECT_EQ(Mark(f, 4)->sprite, marks.boss);
    Transform& boss = Mark(f, 4)->transform();
    EXPECT_EQ(Tweens::IsTweening(boss), stage == 5) << "only the boss being fought beats";
    // Stage 5 is not cleared in the loop, so the boss is still being fought when the checks below
    // it start.
    if (stage < 5) {
      EXPECT_FLOAT_EQ(boss.localScale.x, 1.f);
      f.ClearStage();
      UntilStage(f, stage + 1);
    }
  }
  f.Seconds(0.3f);
  EXPECT_NE(Mark(f, 4)->transform().localScale.x, 1.f);
  f.ClearStage();
  f.Frames(3);
  EXPECT_EQ(Mark(f, 4)->sprite, marks.done) << "the beaten boss ticks";
  // Clearing stage 5 wraps the count to stage 1 and raises the level.
  UntilStage(f, 1);
  EXPECT_EQ(PrefKeys::CurrentLevel.Get(), 2);
  EXPECT_EQ(Mark(f, 4)->sprite, marks.boss) << "a new level, a new boss to come";
  EXPECT_FALSE(Tweens::IsTweening(Mark(f, 4)->transform()));
  EXPECT_FLOAT_EQ(Mark(f, 4)->transform().localScale.x, 1.f);
}

TEST(StageDisplay, TheBossBannerSweepsAcrossAsStageFiveStartsAndIsGoneInAboutASecond) {
  GameFixture f(GameFixture::Sheet(1));
  SceneObject* banner = Banner(f);
  ASSERT_TRUE(banner);
  auto* label = f.Find("GameRoot/HUD/BossBanner/Text")->GetComponent<Text>();
  ASSERT_TRUE(label);
  EXPECT_EQ(label->text, "BOSS FIGHT");
  RectTransform* rt = RectTransform::Of(*banner);
  EXPECT_LE(label->PreferredWidth(), RectTransform::Of(label->Object())->Size().x) << "the text fits the strip";
  for (int stage = 1; stage <= 4; ++stage) {
    EXPECT_FALSE(banner->activeSelf()) << "stage " << stage;
    f.ClearStage();
    // The last pass ends with the stage already changed, so the ASSERT looks at CurrentStage too:
    // on the step from 4 to 5 the banner may rightly be showing.
    for (int frame = 0; frame < 200 && PrefKeys::CurrentStage.Get() == stage; ++frame) {
      f.Frames(1);
      ASSERT_FALSE(banner->activeSelf() && PrefKeys::CurrentStage.Get() < 5) << "no banner before the boss";
    }
  }
  ASSERT_EQ(PrefKeys::CurrentStage.Get(), 5);
  ASSERT_TRUE(banner->activeSelf()) << "the boss stage opens with the banner";
  // It comes in from the left, rests in the middle, and leaves to the right.
  float first = rt->anchoredPosition.x, minX = first, maxX = first;
  bool rested = false;
  int shownFrames = 0;
  // The cap ends the loop if the banner never hides; the frame count and activeSelf checks below
  // then fail.
  while (banner->activeSelf() && shownFrames < 120) {
    f.Frames(1);
    ++shownFrames;
    minX = std::min(minX, rt->anchoredPosition.x);
    maxX = std::max(maxX, rt->anchoredPosition.x);
    rested |= std::abs(rt->anchoredPosition.x) < 1.f;
  }
  EXPECT_LT(first, -500.f);
  EXPECT_TRUE(rested);
  EXPECT_GT(maxX, 500.f);
  // At 60 frames a second, 45 to 75 frames are 0.75 to 1.25 s.
  EXPECT_GE(shownFrames, 45) << "long enough to read";
  EXPECT_LE(shownFrames, 75) << "about a second";
  EXPECT_FALSE(banner->activeSelf());
  EXPECT_FLOAT_EQ(rt->anchoredPosition.y, 96.f) << "it keeps its height for the next time";
}

TEST(StageDisplay, ATapDuringTheBannerThrows) {
  // The stage is stored before the game first runs, so it opens straight on the boss stage with
  // its banner.
  GameFixture f(GameFixture::Sheet(1), 7, [] { PrefKeys::CurrentStage.Set(5); });
  ASSERT_TRUE(Banner(f)->activeSelf());
  f.Frames(12);  // resting in the middle, over the target
  Dagger* d = f.gh().currentKnife->GetComponent<Dagger>();
  // Tap counts y from the opposite edge to the canvas: the strip lies 96 above the middle, at 960
  // + 96 = 1056, which becomes 864 here.
  f.Tap({540, 1920 - (960 + 96)});  // on the strip itself
  EXPECT_TRUE(d->shooted);
}

TEST(StageDisplay, AClearedStageTicksItsMarkWithABurstBeforeTheNextStage) {
  GameFixture f(GameFixture::Sheet(2));
  const StageMarks& marks = *f.gh().stageMarks;
  f.HoldTarget();
  f.Throw();
  // Turned away, the first knife is not in the path of the second, which is the one that breaks
  // the target.
  f.TurnTarget(60);
  EXPECT_EQ(Mark(f, 0)->sprite, marks.current);
  EXPECT_EQ(Mark(f, 0)->Object().GetComponentInChildren<ParticleSystem>()->ParticleCount(), 0u);
  f.Tap();
  // Stopping at the frame of the break lets the checks below count from it, however long the knife
  // flew.
  for (int frame = 0; frame < 10 && f.gh().target.mainCollider->enabled(); ++frame) f.Frames(1);
  ASSERT_FALSE(f.gh().target.mainCollider->enabled()) << "the target broke";
  f.Frames(2);
  EXPECT_EQ(Mark(f, 0)->sprite, marks.done);
  EXPECT_GT(Mark(f, 0)->Object().GetComponentInChildren<ParticleSystem>()->ParticleCount(), 0u) << "the burst";
  EXPECT_NE(Mark(f, 0)->transform().localScale.x, 1.f) << "the tick pops";
  EXPECT_EQ(PrefKeys::CurrentStage.Get(), 1) << "still the cleared stage";
  EXPECT_EQ(Mark(f, 1)->sprite, marks.todo);
  f.Seconds(1.f);
  EXPECT_EQ(Mark(f, 0)->Object().GetComponentInChildren<ParticleSystem>()->ParticleCount(), 0u) << "a short burst";
  EXPECT_FLOAT_EQ(Mark(f, 0)->transform().localScale.x, 1.f);
  UntilStage(f, 2);
  EXPECT_EQ(Mark(f, 0)->sprite, marks.done);
  EXPECT_EQ(Mark(f, 1)->sprite, marks.current);
}
