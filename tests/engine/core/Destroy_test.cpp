/*
 * Checks that destroying takes effect when the frame ends and that Ref handles then read as null.
 * Removing an object takes its children and their components along, while removing one component
 * leaves the object and its other components running.
 */
#include <gtest/gtest.h>

#include "CoreFixture.h"

TEST(Destroy, IsDeferredToEndOfFrameAndRefsGoNull) {
  // Destroys its victim in the middle of a frame, then clears the raw pointer so that later frames
  // do not touch a freed object.
  struct Killer : Component {
    SceneObject* victim = nullptr;
    bool sawAliveAfterDestroy = false;
    void Update() override {
      if (!victim) return;
      Ref<SceneObject> r(victim);
      ::Destroy(victim);
      sawAliveAfterDestroy = bool(r);  // still there until the frame ends
      victim = nullptr;
    }
  };
  // Declared before the fixture so that it outlives the scene and the recorders that write to it.
  std::vector<std::string> log;
  CoreFixture f;
  SceneObject* target = f.scene.CreateObject("Target");
  SceneObject* child = target->CreateChild("Child");
  auto* rec = child->AddComponent<Recorder>(&log, "child");
  Ref<SceneObject> targetRef(target), childRef(child);
  Ref<Recorder> recRef(rec);
  auto* k = f.scene.CreateObject("Killer")->AddComponent<Killer>();
  k->victim = target;
  f.Frames(1);
  EXPECT_TRUE(k->sawAliveAfterDestroy);
  EXPECT_FALSE(targetRef);
  EXPECT_FALSE(childRef);
  EXPECT_TRUE(recRef == nullptr);
  EXPECT_EQ(log.back(), "child:OnDestroy");
  EXPECT_EQ(f.scene.Find("Target"), nullptr);
  EXPECT_EQ(f.scene.ObjectCount(), 1u);
}

TEST(Destroy, OneComponentLeavesItsObject) {
  std::vector<std::string> log;
  CoreFixture f;
  SceneObject* o = f.scene.CreateObject("O");
  auto* a = o->AddComponent<Recorder>(&log, "a");
  o->AddComponent<Recorder>(&log, "b");
  f.Frames(1);
  Ref<Recorder> ra(a);
  Destroy(a);
  f.Frames(1);
  EXPECT_FALSE(ra);
  EXPECT_FALSE(o->IsDestroyed());
  EXPECT_EQ(o->Components().size(), 1u);
  EXPECT_EQ(std::count(log.begin(), log.end(), "a:Update"), 1);
  EXPECT_EQ(std::count(log.begin(), log.end(), "b:Update"), 2);
}

TEST(Destroy, DelayedDestroyWaitsGameSeconds) {
  CoreFixture f;
  SceneObject* o = f.scene.CreateObject("Temp");
  Ref<SceneObject> r(o);
  f.scene.Destroy(o, 3.f);
  // At 1/60 s a frame, 3 seconds take 180 frames: 179 fall short, and two more pass the mark with
  // a frame to spare for rounding.
  f.Frames(179);
  EXPECT_TRUE(r);
  f.Frames(2);
  EXPECT_FALSE(r);
}
