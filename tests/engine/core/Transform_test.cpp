#include <gtest/gtest.h>

#include <cstring>

#include "CoreFixture.h"

static void ExpectNear(Vec3 a, Vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4);
  EXPECT_NEAR(a.y, b.y, 1e-4);
}

TEST(Transform, ChildFollowsTurningParent) {
  CoreFixture f;
  SceneObject* parent = f.scene.CreateObject("P");
  parent->transform.localPosition = {1, 2, 0};
  SceneObject* child = parent->CreateChild("C");
  child->transform.localPosition = {0, 1, 0};
  parent->transform.localRotation = 90;
  ExpectNear(child->transform.Position(), {0, 2, 0});
  EXPECT_FLOAT_EQ(child->transform.Rotation(), 90);
  child->transform.SetPosition({5, 5, 0});
  ExpectNear(child->transform.Position(), {5, 5, 0});
}

TEST(Transform, ReparentKeepsOrResetsWorldPose) {
  CoreFixture f;
  SceneObject* a = f.scene.CreateObject("A");
  SceneObject* b = f.scene.CreateObject("B");
  b->transform.localPosition = {3, 0, 0};
  b->transform.localRotation = 45;
  b->transform.localScale = {2, 2, 1};
  SceneObject* o = a->CreateChild("O");
  o->transform.localPosition = {1, 1, 0};

  o->SetParent(b, true);
  ExpectNear(o->transform.Position(), {1, 1, 0});
  EXPECT_NEAR(o->transform.Rotation(), 0, 1e-4);
  EXPECT_NEAR(o->transform.LossyScale().x, 1, 1e-4);
  EXPECT_EQ(o->Path(), "B/O");

  o->SetParent(a, false);
  ExpectNear(o->transform.localPosition, o->transform.Position());
  EXPECT_EQ(a->Child(0), o);
}

TEST(Transform, ReparentUnderInactiveParentDisables) {
  std::vector<std::string> log;
  CoreFixture f;
  SceneObject* hidden = f.scene.CreateObject("Hidden");
  hidden->SetActive(false);
  SceneObject* o = f.scene.CreateObject("O");
  o->AddComponent<Recorder>(&log, "o");
  o->SetParent(hidden);
  EXPECT_EQ(log.back(), "o:OnDisable");
  EXPECT_EQ(f.scene.Find("Hidden/O"), o);
  EXPECT_EQ(f.scene.Find("Hidden/Nope"), nullptr);
}

// The remembered local matrix follows every field it is made from, each changed after a first use.
TEST(Transform, LocalMatrixFollowsEachFieldItIsMadeFrom) {
  CoreFixture f;
  Transform& t = f.scene.CreateObject("T")->transform;
  struct Case {
    const char* name;
    void (*change)(Transform&);
  };
  const Case cases[] = {
      {"x", [](Transform& x) { x.localPosition.x = 3; }},
      {"y", [](Transform& x) { x.localPosition.y = -2; }},
      {"turn", [](Transform& x) { x.localRotation = 30; }},
      {"scale x", [](Transform& x) { x.localScale.x = 2; }},
      {"scale y", [](Transform& x) { x.localScale.y = 0.5f; }},
      {"back to unturned", [](Transform& x) { x.localRotation = 0; }},
      {"a negative zero turn", [](Transform& x) { x.localRotation = -0.f; }},
      {"rotated through Rotate", [](Transform& x) { x.Rotate(15); }},
      {"placed through SetPosition", [](Transform& x) { x.SetPosition({7, 8, 0}); }},
  };
  for (const Case& c : cases) {
    (void)t.LocalMatrix();
    c.change(t);
    Affine2 want = Affine2::TRS(t.localPosition.XY(), t.localRotation, {t.localScale.x, t.localScale.y});
    Affine2 got = t.LocalMatrix();
    EXPECT_EQ(std::memcmp(&got, &want, sizeof got), 0) << c.name;
  }
}
