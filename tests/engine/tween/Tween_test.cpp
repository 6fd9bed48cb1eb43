/*
 * Covers the life of a tween: loops, delays, relative and speed-based ends, stopping, callbacks
 * and bad input. Most tests use ManualTweens, which makes its manager the current one and moves
 * time when Step is called; those on game time or destroyed objects run a real engine. Steps are
 * mostly quarter seconds, which floats hold exactly, so sums land on the ends of delays and
 * cycles. A tween reads its start value when its delay is over, not when it is made.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "TweenFixture.h"
#include "support/LogCapture.h"

namespace {
// The value expected at a moment inside the loops and at their end. Yoyo with two loops at 1.25 s
// is a quarter of the way back, 7.5, and ends at 0; Incremental with three loops at 1.5 s is 10 +
// 5 = 15 and ends at 30.
struct LoopCase {
  LoopType type;
  int loops;
  float probeTime;  // seconds into the tween
  float atProbe;
  float atEnd;
};
}  // namespace

TEST(TweenLoops, EachModeEndsOnItsValueAndCompletesOnce) {
  // A linear 0 -> 10 second-long tween, stepped by a quarter second.
  const LoopCase cases[] = {
      {LoopType::Restart, 1, 0.5f, 5, 10},     {LoopType::Restart, 2, 1.5f, 5, 10},
      {LoopType::Yoyo, 1, 0.5f, 5, 10},        {LoopType::Yoyo, 2, 1.25f, 7.5f, 0},
      {LoopType::Yoyo, 3, 2.25f, 2.5f, 10},    {LoopType::Incremental, 3, 1.5f, 15, 30},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(int(c.type)) + " x" + std::to_string(c.loops));
    ManualTweens f;
    int completed = 0;
    auto h = f.Value(10, 1).SetEase(Ease::Linear).SetLoops(c.loops, c.type).OnComplete([&] { ++completed; });
    f.Step(c.probeTime);
    EXPECT_FLOAT_EQ(f.value, c.atProbe);
    // Goes to a quarter second before the end of the last loop, where the tween must still be
    // running.
    f.Step(c.loops - c.probeTime - 0.25f);
    EXPECT_EQ(completed, 0);
    EXPECT_TRUE(h.IsActive());
    f.Step(0.25f);
    EXPECT_EQ(f.value, c.atEnd);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(h.IsActive());
    // Further updates must not complete it a second time.
    f.Step(1, 3);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(f.manager.ActiveCount(), 0u);
  }
}

TEST(TweenLoops, EndlessIncrementalKeepsGoingAndCompletesAtTheEndOfItsCycle) {
  // The knife's spin: 180 degrees a cycle, endless, each cycle on from where the last ended.
  ManualTweens f;
  bool completed = false;
  auto h = f.Value(180, 1).SetEase(Ease::Linear).SetLoops(-1, LoopType::Incremental).OnComplete([&] {
    completed = true;
  });
  // Two and a half cycles: 2.5 * 180 = 450. The hundred whole cycles below add 18000.
  f.Step(0.25f, 10);
  EXPECT_FLOAT_EQ(f.value, 450);
  f.Step(1, 100);
  EXPECT_TRUE(h.IsActive());
  EXPECT_FLOAT_EQ(f.value, 450 + 18000);
  // An endless tween has no last loop, so Complete goes to the end of the cycle it is in: the
  // 103rd, at 103 * 180 = 18540.
  h.Complete();
  EXPECT_FLOAT_EQ(f.value, 540 + 18000);
  EXPECT_FALSE(completed);
  EXPECT_FALSE(h.IsActive());
}

TEST(TweenModes, RelativeSpeedBasedTakesDistanceOverSpeedFromTheValueAtItsStart) {
  // Delayed half a second; the value changes during the delay and the tween must start from there.
  ManualTweens f;
  f.value = 4;
  // With SetSpeedBased the second argument is a speed, and with SetRelative the first is a
  // distance. From 10 the end is 16, not 4 + 6.
  auto h = f.Value(6, 3).SetRelative().SetSpeedBased().SetEase(Ease::Linear).SetDelay(0.5f);
  f.Step(0.25f);
  f.value = 10;
  f.Step(0.25f);
  EXPECT_FLOAT_EQ(f.value, 10);
  EXPECT_FLOAT_EQ(h.Get()->Duration(), 2);  // 6 units at 3 units per second
  f.Step(1);
  EXPECT_FLOAT_EQ(f.value, 13);
  f.Step(1);
  EXPECT_FLOAT_EQ(f.value, 16);
  EXPECT_FALSE(h.IsActive());
}

TEST(TweenModes, DelayHoldsEverythingBackThenCarriesTheRestOfTheFrame) {
  ManualTweens f;
  int starts = 0;
  f.Value(10, 1).SetEase(Ease::Linear).SetDelay(0.5f).OnStart([&] { ++starts; });
  f.Step(0.25f);
  EXPECT_EQ(f.sets, 0);
  EXPECT_EQ(starts, 0);
  f.Step(0.5f);  // 0.25 s of delay left, 0.25 s of motion
  EXPECT_EQ(starts, 1);
  EXPECT_FLOAT_EQ(f.value, 2.5f);
  f.Step(0.25f, 4);
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(f.value, 10);
}

TEST(TweenModes, UnnamedCurveIsTheDefault) {
  ManualTweens f;
  auto h = f.Value(8, 1);
  f.Step(0.5f);
  EXPECT_EQ(h.Get()->GetEase(), DEFAULT_EASE);
  EXPECT_FLOAT_EQ(f.value, 8 * Easing::Evaluate(DEFAULT_EASE, 0.5f));
}

TEST(TweenValues, IntColorAndVec2ReachTheirExactEnds) {
  ManualTweens f;
  int coins = 10;
  std::vector<int> seen;
  Color c = Color::White();
  Vec2 p{1, 1};
  Tweens::To<int>(f.life, [&] { return coins; }, [&](int v) { coins = v; }, 13, 1)
      .SetEase(Ease::Linear)
      .OnUpdate([&] { seen.push_back(coins); });
  Tweens::To<Color>(f.life, [&] { return c; }, [&](Color v) { c = v; }, Color{0.2f, 0.4f, 0.6f, 0}, 1);
  Tweens::To<Vec2>(f.life, [&] { return p; }, [&](Vec2 v) { p = v; }, Vec2{-3, 0.3f}, 1);
  // Exact equality below means the last step must deliver the given end itself, not an
  // interpolation that rounds close to it.
  f.Step(0.25f, 4);
  EXPECT_EQ(seen, (std::vector<int>{11, 12, 12, 13}));  // 10.75, 11.5, 12.25 rounded, then the end
  EXPECT_EQ(c, (Color{0.2f, 0.4f, 0.6f, 0}));
  EXPECT_EQ(p, (Vec2{-3, 0.3f}));
}

namespace {
// A way to stop a tween that stands at 5 on its way to 10, with the value it must leave and the
// OnComplete calls it must cause.
struct StopCase {
  const char* name;
  std::function<void(ManualTweens&, TweenHandle&)> stop;
  float value;
  int completions;
};
}  // namespace

TEST(TweenStop, KillAndCompleteDifferInValueAndCallbacks) {
  // The tween can be found by its target, &f.value, or by its life flag, f.life.get(); the cases
  // use both as keys.
  const StopCase cases[] = {
      {"Kill", [](ManualTweens&, TweenHandle& h) { h.Kill(); }, 5, 0},
      {"Kill(complete)", [](ManualTweens&, TweenHandle& h) { h.Kill(true); }, 10, 1},
      {"Complete", [](ManualTweens&, TweenHandle& h) { h.Complete(); }, 10, 0},
      {"Complete(callbacks)", [](ManualTweens&, TweenHandle& h) { h.Complete(true); }, 10, 1},
      {"KillTweensOf", [](ManualTweens& f, TweenHandle&) { EXPECT_EQ(Tweens::KillTweensOf(&f.value), 1); }, 5, 0},
      {"KillTweensOf(complete)", [](ManualTweens& f, TweenHandle&) { Tweens::KillTweensOf(f.life.get(), true); },
       10, 1},
      {"CompleteTweensOf", [](ManualTweens& f, TweenHandle&) { Tweens::CompleteTweensOf(&f.value); }, 10, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ManualTweens f;
    int completions = 0, updates = 0;
    float other = 0;
    auto h = f.Value(10, 1).SetEase(Ease::Linear).OnComplete([&] { ++completions; }).OnUpdate([&] { ++updates; });
    // Has a life flag of its own, so stopping by either key of the first tween must not reach it.
    auto bystander = Tweens::To<float>(std::make_shared<LifeFlag>(), [&] { return other; },
                                       [&](float v) { other = v; }, 1, 1);
    f.Step(0.5f);
    c.stop(f, h);
    EXPECT_FLOAT_EQ(f.value, c.value);
    EXPECT_EQ(completions, c.completions);
    EXPECT_FALSE(h.IsActive());
    EXPECT_TRUE(bystander.IsActive());
    // Counting setter calls also catches a stopped tween that keeps writing the same value.
    const int setsAfterStop = f.sets;
    f.Step(0.25f, 4);
    EXPECT_EQ(f.sets, setsAfterStop);
    // The one update comes from the half-second step; completing by hand adds none.
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(completions, c.completions);
    EXPECT_EQ(other, 1);
  }
}

TEST(TweenStop, CompleteBeforeTheStartStillResolvesTheRelativeEnd) {
  ManualTweens f;
  f.value = 3;
  auto h = f.Value(2, 1).SetRelative().SetDelay(5);
  // Still inside the delay, so the start value is read here: 3 + 2 = 5.
  h.Complete();
  EXPECT_EQ(f.value, 5);
}

TEST(TweenTime, RealTimeTweenRunsWhileTheGameIsPausedAndAGameTimeTweenWaits) {
  EngineTweens f;
  auto life = std::make_shared<LifeFlag>();
  float real = 0, game = 0;
  auto r = Tweens::To<float>(life, [&] { return real; }, [&](float v) { real = v; }, 1, 0.5f).SetUpdate(true);
  auto g = Tweens::To<float>(life, [&] { return game; }, [&](float v) { game = v; }, 1, 0.5f);
  // The time scale is global, so it is set back to 1 below, which also lets the game-time tween
  // run.
  Time::SetTimeScale(0);
  // Fifteen frames are 0.25 s, half of the real-time tween. The default curve, OutQuad, is at 0.75
  // there.
  f.Frames(15);
  EXPECT_GT(real, 0.5f);
  EXPECT_LT(real, 1);
  f.Frames(20);
  EXPECT_EQ(real, 1);
  EXPECT_FALSE(r.IsActive());
  EXPECT_EQ(game, 0);
  EXPECT_TRUE(g.IsActive());
  Time::SetTimeScale(1);
  f.Frames(35);
  EXPECT_EQ(game, 1);
}

TEST(TweenTarget, DestroyedTargetEndsSilently) {
  EngineTweens f;
  SceneObject* obj = f.scene().CreateObject("Note");
  std::shared_ptr<LifeFlag> life = obj->Life();
  Transform* t = &obj->transform;
  int sets = 0, completions = 0;
  auto first = Tweens::To<float>(
      life, t, [t] { return t->localPosition.y; },
      [t, &sets](float v) {
        t->localPosition.y = v;
        ++sets;
      },
      10, 1);
  first.OnComplete([&] { ++completions; });
  // A second tween of the same life and target, sharing the counters, so both must end with the
  // object.
  Tweens::To<float>(life, t, [] { return 0.f; }, [&](float) { ++sets; }, 1, 1).OnComplete([&] { ++completions; });
  f.Frames(10);
  Destroy(obj);
  f.Frames(1);  // the destroy lands at the end of this frame, after the tweens ran
  ASSERT_FALSE(life->alive);
  const int setsAtDestroy = sets;
  // Two tweens set once a frame for ten frames, plus the frame in which the object is destroyed: 2
  // * 11 = 22.
  EXPECT_EQ(setsAtDestroy, 22);
  EXPECT_FALSE(first.IsActive());
  EXPECT_EQ(Tweens::KillTweensOf(t, true), 0);  // nothing left to complete
  first.Complete(true);
  f.Frames(90);
  EXPECT_EQ(sets, setsAtDestroy);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(f.manager.ActiveCount(), 0u);
}

TEST(TweenCallbacks, ChainedSegmentsRestartFromTheirOwnCompletion) {
  // Each segment's completion stops the tweens of its key and starts the next, as a turning target does.
  ManualTweens f;
  int segments = 0;
  // Held in a named variable because the completion callback calls it again by reference; it must
  // outlive the tweens it starts.
  std::function<void()> next = [&] {
    Tweens::KillTweensOf(&f.value);
    f.Value(90, 0.5f).SetRelative().SetEase(Ease::Linear).OnComplete([&] {
      ++segments;
      next();
    });
  };
  next();
  // A segment started from a callback first moves in the next update: two steps per segment, no idle step.
  f.Step(0.25f, 7);
  EXPECT_EQ(segments, 3);
  // Six steps finish three segments of 90, and the seventh is halfway through the fourth.
  EXPECT_FLOAT_EQ(f.value, 270 + 45);
  EXPECT_EQ(f.manager.ActiveCount(), 1u);
  // A plain kill does not call OnComplete, so nothing starts another segment.
  Tweens::KillTweensOf(&f.value);
  f.Step(0.25f, 4);
  EXPECT_EQ(segments, 3);
}

TEST(TweenCallbacks, CallbacksMayKillOthersAndThemselvesMidUpdate) {
  ManualTweens f;
  float b = 0, c = 0;
  int cSets = 0;
  TweenHandle hb, hc;
  auto ha = f.Value(1, 1).OnUpdate([&] {
    hb.Kill();  // b comes later in this very update and must not move
    hc = Tweens::To<float>(f.life, [&] { return c; },
                           [&](float v) {
                             c = v;
                             ++cSets;
                           },
                           1, 1);
  });
  // Made after ha, so its turn in the update comes after the callback that kills it.
  hb = Tweens::To<float>(f.life, [&] { return b; }, [&](float v) { b = v; }, 1, 1);
  int selfUpdates = 0;
  // Declared before it is assigned so that the callback can capture it by reference; the callback
  // first runs in Step, when the handle is filled.
  TweenHandle self;
  self = Tweens::To<float>(f.life, [] { return 0.f; }, [](float) {}, 1, 1).OnUpdate([&] {
    ++selfUpdates;
    self.Kill();
  });
  f.Step(0.25f);
  // Otherwise each later update would start one more tween of c.
  ha.Kill();
  EXPECT_EQ(b, 0);
  EXPECT_EQ(cSets, 0);  // added during the update: first moved by the next one
  EXPECT_TRUE(hc.IsActive());
  f.Step(0.25f, 2);
  EXPECT_EQ(cSets, 2);
  EXPECT_EQ(selfUpdates, 1);
  EXPECT_EQ(f.manager.ActiveCount(), 1u);
}

TEST(TweenCallbacks, ThrowingCallbackIsLoggedAndThrowingSetterEndsTheTween) {
  ManualTweens f;
  LogCapture log;
  int completions = 0;
  auto noisy = f.Value(1, 0.5f).OnUpdate([] { throw std::runtime_error("step failed"); }).OnComplete([&] {
    ++completions;
  });
  // Fails on its first set, which ends it, so later steps log nothing more for it. The noisy tween
  // goes on in spite of its callback and completes.
  auto broken = Tweens::To<float>(f.life, [] { return 0.f; }, [](float) { throw std::runtime_error("no"); }, 1, 1);
  f.Step(0.25f, 3);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(f.value, 1);
  EXPECT_FALSE(broken.IsActive());
  // Two steps of the noisy tween and the one failed set.
  EXPECT_EQ(log.Texts(LogLevel::Exception).size(), 3u) << log.All();
}

TEST(TweenInput, BadArgumentsAreHandled) {
  ManualTweens f;
  // Without a getter there is no start value to read, so no tween is made.
  auto none = Tweens::To<float>(f.life, nullptr, [](float) {}, 1, 1);
  EXPECT_FALSE(none);
  none.SetEase(Ease::InBack).Kill();  // an empty handle ignores every call
  auto instant = f.Value(4, -2).SetLoops(-1);  // negative duration: a jump, and endless loops play once
  // A step of no length is enough for a jump.
  f.Step(0.f);
  EXPECT_EQ(f.value, 4);
  EXPECT_FALSE(instant.IsActive());
  auto stuck = f.Value(9, 0).SetSpeedBased();  // no speed: it cannot arrive, so it jumps
  f.Step(0.1f);
  EXPECT_EQ(f.value, 9);
  EXPECT_FALSE(stuck.IsActive());
  // With no current manager, even good arguments give an empty handle.
  TweenManager::SetCurrent(nullptr);
  EXPECT_FALSE(f.Value(1, 1));
}
