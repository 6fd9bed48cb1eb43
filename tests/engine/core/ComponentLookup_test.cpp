/*
 * Asks an object for components by base type and by exact type, changes its components, then asks
 * again, so an answer kept from before the change would show as a wrong pointer. Shape is the base
 * shared by Square and Circle, which lets one query match either of them. A destroyed component
 * keeps answering until a frame has run.
 */
#include <gtest/gtest.h>

#include "CoreFixture.h"

namespace {
struct Shape : Component {};
struct Square : Shape {};
struct Circle : Shape {};
struct Other : Component {};
}  // namespace

// Lookups are remembered per object and type; each case changes the components after a first lookup.
TEST(ComponentLookup, AnswersFollowAddedAndDestroyedComponents) {
  CoreFixture f;
  SceneObject* o = f.scene.CreateObject("O");
  EXPECT_EQ(o->GetComponent<Shape>(), nullptr);  // remembered as none

  auto* square = o->AddComponent<Square>();
  EXPECT_EQ(o->GetComponent<Shape>(), square) << "a component added after a miss is found";
  EXPECT_EQ(o->GetComponent<Square>(), square);
  EXPECT_EQ(o->GetComponent<Circle>(), nullptr);

  auto* circle = o->AddComponent<Circle>();
  EXPECT_EQ(o->GetComponent<Shape>(), square) << "the first of a type stays the answer";
  EXPECT_EQ(o->GetComponent<Circle>(), circle);

  ::Destroy(square);
  EXPECT_EQ(o->GetComponent<Shape>(), square) << "destroying waits for the end of the frame";
  f.Frames(1);
  EXPECT_EQ(o->GetComponent<Shape>(), circle) << "the next one answers once the first is gone";
  EXPECT_EQ(o->GetComponent<Square>(), nullptr);
  EXPECT_EQ(o->Components().size(), 1u);

  ::Destroy(circle);
  f.Frames(1);
  EXPECT_EQ(o->GetComponent<Shape>(), nullptr);
  // The miss just above is asked for on purpose: this addition has to replace a remembered none
  // that itself followed earlier hits.
  auto* again = o->AddComponent<Square>();
  EXPECT_EQ(o->GetComponent<Shape>(), again);
  EXPECT_EQ(again->GetComponent<Other>(), nullptr);
}

// Two objects with the same types keep separate answers.
TEST(ComponentLookup, EachObjectAnswersForItself) {
  CoreFixture f;
  SceneObject* a = f.scene.CreateObject("A");
  SceneObject* b = f.scene.CreateObject("B");
  auto* sa = a->AddComponent<Square>();
  EXPECT_EQ(a->GetComponent<Shape>(), sa);
  EXPECT_EQ(b->GetComponent<Shape>(), nullptr);
  // By now a has a hit and b a miss for the same type, so answers remembered by type alone would
  // mix the two.
  auto* cb = b->AddComponent<Circle>();
  EXPECT_EQ(b->GetComponent<Shape>(), cb);
  EXPECT_EQ(a->GetComponent<Shape>(), sa);
}
