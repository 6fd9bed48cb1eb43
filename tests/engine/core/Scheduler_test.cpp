/*
 * Runs delayed calls and coroutine routines on the scene's scheduler, frame by frame. Invoke
 * queues a member function by its pointer; StartRoutine runs a routine up to its first wait and
 * leaves the rest to later frames. Both die with their component, and a PendingCount of zero shows
 * that nothing stayed queued.
 */
#include <gtest/gtest.h>

#include "CoreFixture.h"

namespace {
struct Caller : Component {
  int calls = 0;
  void Hit() { ++calls; }
};

// Adds an entry after each wait, so the length of steps tells how far the routine has come.
struct Waiter : Component {
  std::vector<std::string> steps;
  bool flag = false;
  Routine Run(bool real) {
    steps.push_back("begin");
    if (real)
      co_await WaitForSecondsRealtime(1);
    else
      co_await WaitForSeconds(1);
    steps.push_back("after-1s");
    Wait raised = WaitUntil([this] { return flag; });
    co_await raised;
    steps.push_back("after-flag");
  }
};
}  // namespace

TEST(Scheduler, DelayedCallRunsOnceWhenDueAndDiesWithComponent) {
  CoreFixture f;
  auto* a = f.scene.CreateObject("A")->AddComponent<Caller>();
  auto* b = f.scene.CreateObject("B")->AddComponent<Caller>();
  a->Invoke(&Caller::Hit, 0.5f);
  b->Invoke(&Caller::Hit, 0.5f);
  EXPECT_TRUE(a->IsInvoking(&Caller::Hit));
  // Half a second is 30 frames, so after 29 neither call is due. Destroying the other object now
  // catches its call while it is still queued.
  f.Frames(29);
  EXPECT_EQ(a->calls, 0);
  Destroy(&b->Object());
  f.Frames(2);
  EXPECT_EQ(a->calls, 1);
  EXPECT_FALSE(a->IsInvoking(&Caller::Hit));
  EXPECT_EQ(f.scene.scheduler.PendingCount(), 0u);
}

TEST(Scheduler, CancelInvokeByMethod) {
  CoreFixture f;
  auto* a = f.scene.CreateObject("A")->AddComponent<Caller>();
  a->Invoke(&Caller::Hit, 0.1f);
  a->CancelInvoke(&Caller::Hit);
  f.Frames(20);
  EXPECT_EQ(a->calls, 0);
}

TEST(Scheduler, RoutinesOnGameTimeStallWithTimeScaleZeroButRealTimeOnesGoOn) {
  struct Case {
    bool real;
    bool expectAfterWait;
  };
  for (Case c : {Case{false, false}, Case{true, true}}) {
    CoreFixture f;
    auto* w = f.scene.CreateObject("W")->AddComponent<Waiter>();
    w->StartRoutine(w->Run(c.real));
    EXPECT_EQ(w->steps, std::vector<std::string>{"begin"});  // runs at once up to its first wait
    // At scale 0 the next 90 frames add 1.5 s of real time but no game time, so only the
    // one-second real-time wait ends. After the scale is restored, 90 more frames bring the
    // game-time routine to the same point.
    Time::SetTimeScale(0);
    f.Frames(90);
    EXPECT_EQ(w->steps.size() == 2, c.expectAfterWait) << "real=" << c.real;
    Time::SetTimeScale(1);
    f.Frames(90);
    ASSERT_EQ(w->steps.size(), 2u);
    w->flag = true;
    f.Frames(1);
    EXPECT_EQ(w->steps.back(), "after-flag");
  }
}

TEST(Scheduler, RoutineDiesWithItsComponent) {
  CoreFixture f;
  auto* w = f.scene.CreateObject("W")->AddComponent<Waiter>();
  w->StartRoutine(w->Run(false));
  Destroy(&w->Object());
  f.Frames(120);
  EXPECT_EQ(f.scene.scheduler.PendingCount(), 0u);
}

TEST(Scheduler, RoutineMayStartAnotherAndEnd) {
  // The loader's retry: a routine starts a fresh copy of itself and ends.
  struct Retrier : Component {
    int attempts = 0;
    Routine Attempt() {
      ++attempts;
      co_await WaitForSecondsRealtime(2);
      // The new copy runs up to its own wait inside this call, so attempts has already risen when
      // the old routine ends.
      if (attempts < 3) StartRoutine(Attempt());
    }
  };
  CoreFixture f;
  auto* r = f.scene.CreateObject("R")->AddComponent<Retrier>();
  r->StartRoutine(r->Attempt());
  // Two seconds are 120 frames, so frame 121 is past the first retry. The 240 after it start the
  // third attempt and let its wait run out, and that one starts no other.
  f.Frames(121);
  EXPECT_EQ(r->attempts, 2);
  f.Frames(240);
  EXPECT_EQ(r->attempts, 3);
  EXPECT_EQ(f.scene.scheduler.PendingCount(), 0u);
}

TEST(Scheduler, ConditionWaitKeepsCapturedHandlesBalanced) {
  // A condition that holds a shared handle must release it exactly once.
  struct Holder : Component {
    Routine Run(std::shared_ptr<int> token) {
      // The condition holds its own copy of the handle besides the routine's parameter, so a copy
      // released twice or not at all would show in use_count.
      Wait ready = WaitUntil([token] { return *token == 1; });
      co_await ready;
      co_await WaitForSeconds(0.1);
    }
  };
  CoreFixture f;
  auto token = std::make_shared<int>(0);
  auto* h = f.scene.CreateObject("H")->AddComponent<Holder>();
  h->StartRoutine(h->Run(token));
  f.Frames(3);
  // One handle belongs to the test and at least one more to the suspended routine.
  EXPECT_GE(token.use_count(), 2);
  *token = 1;
  f.Frames(20);
  EXPECT_EQ(f.scene.scheduler.PendingCount(), 0u);
  // Once the routine has ended, only the test's own handle is left.
  EXPECT_EQ(token.use_count(), 1);
}
